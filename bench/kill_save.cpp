// The save under a kill: `loop` keeps saving a large base with an increasing mark and says
// "saved N" after each save; `verify` loads the container and prints its mark and its size.
// kill_save.sh kills the loop at random moments and checks that the container on disk is
// always complete and holds either the old or the new content.
//
//   kill_save loop FILE FIRST_MARK
//   kill_save verify FILE
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"
#include "synthetic_base.h"

namespace {

constexpr int kMarkCol = 20;
constexpr int kMarkRow = 41;

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path key = std::filesystem::temp_directory_path() / "menu-kill-key" / "secret.key";
    menu::base::SecretBox secrets(key);
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "loop" && argc == 4) {
        menu::bench::SyntheticBaseParams params;
        params.kinds = 4;
        params.sections = 5;
        auto book = menu::bench::make_synthetic_base(params);
        auto& settings = *book->Sheets.Sheet(menu::base::kSettingsSheet);
        std::cout << "ready" << std::endl;
        for (long mark = std::stol(argv[3]);; ++mark) {
            settings.SetCellText(kMarkCol, kMarkRow, std::to_string(mark));
            menu::base::XlSaveBase(*book, argv[2], secrets);
            std::cout << "saved " << mark << std::endl;
        }
    }
    if (mode == "verify" && argc == 3) {
        try {
            const auto book = menu::base::load_base_container(argv[2], secrets);
            std::size_t cells = 0;
            for (int i = 0; i < book->Sheets.Count(); ++i) cells += book->Sheets.Sheet(i)->StoredCellCount();
            std::cout << book->Sheets.Sheet(menu::base::kSettingsSheet)->CellText(kMarkCol, kMarkRow) << ' '
                      << book->Sheets.Count() << ' ' << cells << '\n';
            return 0;
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
            return 1;
        }
    }
    std::cerr << "usage: kill_save loop FILE FIRST_MARK | kill_save verify FILE\n";
    return 2;
}
