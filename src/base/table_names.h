// Kind and section names become parts of file and folder names: the tables of the base file,
// the output folder of a kind, the document and the card folder of a section. A name that some
// file system cannot take would make every later save or print fail, so it is refused where it
// comes in: typed on the kinds page, or read from the settings of an old base.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace menu::base {

inline constexpr std::size_t kMaxNameLength = 100;  // characters

// Why the kind or section name cannot be part of a table's file name ("Имя не может содержать
// знак /"); empty when it can.
std::string table_name_refusal(std::string_view name);

}  // namespace menu::base
