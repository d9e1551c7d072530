// Writes the two hand-worked days of ration_days.h into the data folder named on the command
// line, as 01.09.2026 and 02.09.2026, so that menu-tool ration can be checked against them.
#include <exception>
#include <filesystem>
#include <iostream>

#include "ration_days.h"

int main(int argc, char** argv)
{
    using namespace menu;
    if (argc != 2) {
        std::cerr << "usage: ration_sample DATA_FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path data = argv[1];
        const std::filesystem::path key = data / "key" / "secret.key";
        documents::testing::ration_day(1).save(data, key);
        documents::testing::ration_day(1).save(data, key, "01.09.2026");
        documents::testing::ration_day(2).save(data, key, "02.09.2026");
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
