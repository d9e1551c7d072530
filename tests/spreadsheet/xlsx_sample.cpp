// Writes the daily-menu shaped workbook as a finished .xlsx file the way the daily-menu command
// does: the parts into a staging folder, then the folder packed into one file. An independent
// reader checks the result (xlsx_openpyxl_check.py).
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "daily_menu_book.h"
#include "spreadsheet/xlsx_package.h"
#include "spreadsheet/xlsx_writer.h"

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    using namespace menu::spreadsheet;
    if (argc != 2) {
        std::cerr << "usage: xlsx_sample OUTPUT.xlsx\n";
        return 2;
    }
    const fs::path target = argv[1];
    const fs::path staging = fs::path(target).concat(".parts");
    fs::remove_all(staging);
    fs::create_directories(staging);

    Workbook book;
    testing::fill_daily_menu_book(book);
    const XlsxResult result = save_xlsx_file(book, staging, {0, 1}, {}, {}, "UTF-8", "");
    if (result != XlsxResult::written) {
        std::cerr << "save_xlsx_file returned " << static_cast<int>(result) << "\n";
        return 1;
    }
    const std::string bytes = pack_xlsx_folder(staging);
    fs::remove_all(staging);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out ? 0 : 1;
}
