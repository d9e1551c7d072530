// `menu-tool cards`: the calculation cards of one section of a day, as the dish page's context
// menu writes them after the page has been shown.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace menu::tool {

// args: DD.MM.YYYY KIND SECTION, then --dish NAME, --chosen or --all. Loads the day, shows the
// section's dish page (its refresh recomputes the section) and makes the cards of that dish, of
// the chosen dishes or of all of them; prints the messages and the folder of the cards. Throws
// menu::Error with the reason when the day, kind, section or dish does not exist or a card could
// not be written.
int make_cards(const std::filesystem::path& root, const std::vector<std::string>& args);

}  // namespace menu::tool
