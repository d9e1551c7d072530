// The one exception type of the program: a failing platform operation (a file that cannot be
// written, a broken container) carries a readable message up to the command that started it.
#pragma once

#include <stdexcept>
#include <string>

namespace menu {

class Error : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace menu
