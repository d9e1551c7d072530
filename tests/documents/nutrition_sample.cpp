// Writes the hand-worked nutrition day of nutrition_day.h into the data folder named on the
// command line: 01.09.2026 as it is, 02.09.2026 with the breakfast below its range, so that
// menu-tool norms can be checked against the figures worked out by hand.
#include <exception>
#include <filesystem>
#include <iostream>

#include "nutrition_day.h"

int main(int argc, char** argv)
{
    using namespace menu;
    if (argc != 2) {
        std::cerr << "usage: nutrition_sample DATA_FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path data = argv[1];
        const std::filesystem::path key = data / "key" / "secret.key";
        documents::testing::nutrition_day().save(data, key);
        documents::testing::nutrition_day().save(data, key, "01.09.2026");
        documents::testing::nutrition_day(/*breakfast_below*/ true).save(data, key, "02.09.2026");
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
