// Import of a base kept by the previous version of the program: plain Windows-1251 text files
// instead of the data.mnx container. The files are read once into a new base workbook, which
// the caller then saves as data.mnx; the old files can be deleted afterwards.
//
//   setting.ini        (program folder)  organisation, kinds and sections, signatures, codes,
//                                        server, logo switch
//   nakladnaya.ini     (base folder)     the products
//   <n>nacenka.ini     (base folder)     the mark-ups of kind n, one line per product
//   <n>cena.ini        (base folder)     the prices of kind n, one line per product
//   <n>$<s>.ini        (base folder)     the dishes of section s of kind n
//
// n and s are 1-based, decimal. Lines end with CR LF (LF alone is accepted too). A list line is
// a sequence of fields, each followed by ";" (setting.ini) or "$" (products, dishes); a last
// field without its terminator is taken as it stands.
//
// The readers are total: any bytes give some base. Whatever lies past the limits of the tables
// (20 kinds, 20 sections, 1000 products, 200 dishes) is ignored, missing files and missing lines
// read as empty values, and no more than kMaxOldFileBytes of a file are read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_tables.h"

namespace menu::base {

// Far more than the previous version ever wrote (its largest file, a section of 200 dishes over
// 1000 products, stays within a few megabytes); the rest of a larger file is ignored, so that a
// damaged file cannot eat the memory.
inline constexpr std::size_t kMaxOldFileBytes = std::size_t{64} << 20;

// A menu kind read from setting.ini.
struct OldKind
{
    std::string name;
    int file_number = 0;  // n of its files: the position of its line in setting.ini, from 1
};

// What setting.ini gives besides the cells it fills.
struct OldSettings
{
    std::string organisation;    // line 1; the organisation is not kept in the base
    std::vector<OldKind> kinds;  // in display order, at most kMaxKinds
};

// The imported base and what the window shows of it.
struct OldBase
{
    std::unique_ptr<Workbook> book;
    std::string organisation;
    int products = 0;                // P, the products read (settings (0,0) holds at least 1)
    std::vector<std::string> kinds;  // the kinds list, which is also the copy-target list
};

// Reads the old files into a new base workbook. setting_ini may be missing (no kinds, no
// settings); so may any file of the base folder. `pump` is called after every line of a dish
// file, to let a window service its events during a long import. Throws menu::Error when a
// file that exists cannot be read, and before reading the base folder when a kind or section
// name of setting.ini cannot be a table's file name (the message names it and its line).
OldBase import_old_base(const std::filesystem::path& setting_ini, const std::filesystem::path& folder,
                        const std::function<void()>& pump = {});

// The readers of one file each (setting.ini, nakladnaya.ini, a nacenka or cena file, a dish
// file), over its bytes as they lie on disk. They write into `book` as import_old_base does.

// Fills the kinds and their sections, the signatures, the codes, the server fields and the logo
// switch into the settings sheet, and adds a requisition block per kind.
OldSettings read_old_settings(std::string_view text, Workbook& book);
// Fills the products into the requisition sheet (account, name, unit) and the product count
// into settings (0,0). Returns P.
int read_old_products(std::string_view text, Workbook& book);
// Reads `products` lines into column `col` of the requisition sheet, rows 1 … products.
void read_old_product_column(std::string_view text, Workbook& book, int col, int products);
// Reads a dish file of `products` products into a menu sheet.
void read_old_dishes(std::string_view text, Sheet& sheet, int products,
                     const std::function<void()>& pump = {});

// Deletes every file lying directly in `folder` whose name does not contain ".mnx": what is left
// of an imported old base. Folders, and the files inside them, are kept. Returns the names
// deleted, in the order of the listing. Throws menu::Error naming the files that could not be
// deleted (after deleting all the others), or when the folder cannot be listed.
std::vector<std::filesystem::path> delete_old_base_files(const std::filesystem::path& folder);

}  // namespace menu::base
