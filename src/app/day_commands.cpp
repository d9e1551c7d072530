#include "app/day_commands.h"

namespace menu::app {
}  // namespace menu::app
