// Texts of the base as they go into an HTML document.
#pragma once

#include <string>
#include <string_view>

namespace menu::documents {

// The text as stored, except "&", "<" and ">", written as entities so that a name such as
// «Салат <Весна>» shows as typed instead of breaking the table. Everything else is kept byte
// for byte, so documents of ordinary names stay as they always were.
std::string html_text(std::string_view text);

}  // namespace menu::documents
