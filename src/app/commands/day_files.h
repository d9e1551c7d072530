// What the days keep on disk: a day's base is a complete copy of the general base file, in
// base/<day>/data.mnx; once made, the day and the general base never exchange data. These are the
// copies the day commands and the plan make.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/calendar.h"
#include "base/secret_box.h"
#include "spreadsheet/workbook.h"

namespace menu::app {

// The bytes of a base file that loads, for a copy: a damaged base is refused with the load's
// message before anything is copied, so it never replaces a good day. The copy itself goes to a
// temporary file beside its target and replaces it only when complete. A server password the
// source keeps in clear comes out sealed; every other byte is the source's.
std::string checked_base_bytes(const std::filesystem::path& from, base::SecretBox& secrets);

// The day's base made a copy of the general base file as it was last saved. Without a general base
// nothing is made, and a day that exists keeps its menu. Throws menu::Error.
void copy_general_base_to_day(const std::filesystem::path& data_folder, Date day, base::SecretBox& secrets);

// The "to" day's folder holding only a copy of the "from" day's base: refused with a message when
// the days are the same, "from" has no base, or something that is no file stands in the way.
// Throws menu::Error.
void copy_day_base(const std::filesystem::path& data_folder, Date from, Date to, base::SecretBox& secrets);

// What is asked before the day's base is made from the general base: whether to make it, or
// whether to replace the menu the day has.
std::string new_day_question(const std::filesystem::path& data_folder, Date day);
// What is asked before a copy replaces the menu of day `to`.
std::string replace_day_question(Date to);

// The days from `first` on that have a base, in order.
std::vector<Date> days_from(const std::filesystem::path& data_folder, Date first);

// The settings of `general` carried into the base of `day`: the organisation's codes, the server
// and the logo switch, and the signatures of each kind the day has by the kind's name. The day's
// menus, products and prices stay as they are; the day's base is replaced atomically. Throws
// menu::Error.
void carry_settings_to_day(const spreadsheet::Workbook& general, const std::filesystem::path& data_folder,
                           Date day, base::SecretBox& secrets);

// The day's folder as a folder of its own. A link there is removed, never followed: the folder
// it points to lies outside the data folder and is none of a day command's business. A `base`
// folder that is a link is refused (menu::Error): the day would be made outside.
void make_day_folder(const std::filesystem::path& folder);

}  // namespace menu::app
