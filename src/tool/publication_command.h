// `menu-tool publish` and `menu-tool withdraw`: the day's menu of a kind put on the school's
// server, or taken off it, as "Опубликовать" and "Отменить публикацию" do in the window.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace menu::tool {

// args: DD.MM.YYYY KIND. Uses the server settings of that day's base and the figures of the kind
// recomputed as its page shows them; waits for the server's answer a few seconds at most and
// prints it. 0 when the server answered with its message, 1 on a refusal, silence or any failure.
int publish(const std::filesystem::path& root, const std::vector<std::string>& args);
int withdraw(const std::filesystem::path& root, const std::vector<std::string>& args);

}  // namespace menu::tool
