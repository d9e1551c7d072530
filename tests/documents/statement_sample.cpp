// Writes the three days of statement_days.h into the data folder named on the command line
// (base/<day>/data.mnx and organisation.txt), so that menu-tool can make their statement and an
// independent reader can check it (tests/tool/statement_check.py).
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "statement_days.h"

int main(int argc, char** argv)
{
    using namespace menu;
    if (argc != 2) {
        std::cerr << "usage: statement_sample DATA_FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path data = argv[1];
        std::filesystem::create_directories(data / "base");
        for (const char* day : documents::testing::kStatementDays)
            documents::testing::statement_day(day).save(data, data / "key" / "secret.key", day);
        std::ofstream(data / "organisation.txt", std::ios::binary) << "МБОУ «СОШ № 5»";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
