// The base file on the largest base the tables allow: load against `unzip -p` of the same
// container, both as whole processes and by the CPU time they take; save against `zip -6` of the
// same sheet texts; the peak memory of a load; and the cells loaded against the cells saved.
//
//   base_bench [WORK_FOLDER]          run everything and print the figures
//   base_bench --load-only FILE       load FILE once (used to measure the peak memory)
//   base_bench --generate FILE        write the largest synthetic base to FILE
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/environment.h"
#include "base/secret_box.h"
#include "common/path_text.h"
#include "spreadsheet/zip_archive.h"
#include "synthetic_base.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;

// The best of a few runs, in seconds.
double best_of(const std::function<void()>& run)
{
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void shell(const std::string& command)
{
    if (std::system(command.c_str()) != 0) {
        std::cerr << "failed: " << command << '\n';
        std::exit(1);
    }
}

std::string quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// The CPU time (user and system) of the processes `command` starts, in seconds: the best of a
// few runs.
double best_cpu_of(const std::string& command)
{
    const auto children_cpu = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    };
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        const double before = children_cpu();
        shell(command);
        best = std::min(best, children_cpu() - before);
    }
    return best;
}

// True when both workbooks hold the same tables with the same titles, counts and cell texts.
bool same_cells(const menu::spreadsheet::Workbook& a, const menu::spreadsheet::Workbook& b)
{
    if (a.sheets.count() != b.sheets.count()) return false;
    using Cells = std::vector<std::tuple<int, int, std::string>>;
    const auto cells = [](const menu::spreadsheet::Sheet& sheet) {
        Cells all;
        sheet.for_each_stored_cell(
            [&](int col, int row, std::string_view text) { all.emplace_back(col, row, text); });
        return all;
    };
    for (int i = 0; i < a.sheets.count(); ++i) {
        const auto& x = *a.sheets.sheet(i);
        const auto& y = *b.sheets.sheet(i);
        if (x.title != y.title || x.row_count() != y.row_count() || x.col_count() != y.col_count() ||
            cells(x) != cells(y)) {
            std::fprintf(stderr, "differs: %s %dx%d vs %s %dx%d, %zu vs %zu cells\n", x.title.c_str(),
                         x.row_count(), x.col_count(), y.title.c_str(), y.row_count(), y.col_count(),
                         cells(x).size(), cells(y).size());
            return false;
        }
    }
    return true;
}

// The high-water mark of this process's resident memory, in megabytes. Read from the process's
// own memory map, so that a parent's pages copied at fork time do not count.
double own_peak_mb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Peak resident memory of a separate process that loads the container, in megabytes.
double load_peak_mb(const fs::path& file)
{
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --load-only " + quoted(file);
    FILE* child = popen(command.c_str(), "r");
    double peak = 0;
    if (!child || std::fscanf(child, "%lf", &peak) != 1 || pclose(child) != 0) {
        std::cerr << "the load process failed\n";
        std::exit(1);
    }
    return peak;
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path key = fs::temp_directory_path() / "menu-bench-key" / "secret.key";
    menu::base::SecretBox secrets(key);
    if (argc == 3 && std::string(argv[1]) == "--load-only") {
        const auto book = menu::base::load_base_container(argv[2], secrets);
        std::printf("%.1f\n", own_peak_mb());
        return book->sheets.count() > 2 ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--generate") {
        menu::base::save_base(*menu::bench::make_synthetic_base(menu::bench::largest_base()), argv[2],
                              secrets);
        return 0;
    }
    const fs::path work = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "menu-base-bench";
    fs::remove_all(work);
    fs::create_directories(work / "texts");
    const fs::path container = work / "data.mnx";

    const auto book = menu::bench::make_synthetic_base(menu::bench::largest_base());
    const double save = best_of([&] { menu::base::save_base(*book, container, secrets); });

    std::size_t text_bytes = 0;
    const auto entries = menu::spreadsheet::read_zip(container);
    for (const auto& entry : entries) {
        text_bytes += entry.bytes.size();
        std::ofstream(work / "texts" / menu::path_from_text(entry.name), std::ios::binary) << entry.bytes;
    }
    const double zip = best_of([&] {
        fs::remove(work / "reference.zip");
        shell("cd " + quoted(work / "texts") + " && zip -6 -q -r -X ../reference.zip .");
    });

    const double load = best_of([&] { menu::base::load_base_container(container, secrets); });
    const double unzip = best_of([&] { shell("unzip -p " + quoted(container) + " > /dev/null"); });
    const std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
    const double load_cpu = best_cpu_of(self + " --load-only " + quoted(container) + " > /dev/null");
    const double unzip_cpu = best_cpu_of("unzip -p " + quoted(container) + " > /dev/null");
    const double peak = load_peak_mb(container);
    // A load gives a base saved without a colour scheme the first one; every other cell comes back
    // as it was saved.
    menu::spreadsheet::Sheet& settings = *book->sheets.sheet(menu::base::kSettingsSheet);
    if (settings.cell_text(menu::base::kSchemeCol, menu::base::kSchemeRow).empty())
        settings.set_cell_text(menu::base::kSchemeCol, menu::base::kSchemeRow, "1");
    const bool same = same_cells(*book, *menu::base::load_base_container(container, secrets));

    std::printf("base: %zu tables, %.1f MB of sheet text, container %.1f MB\n", entries.size(),
                static_cast<double>(text_bytes) / 1e6, static_cast<double>(fs::file_size(container)) / 1e6);
    std::printf("load  ours %7.3f s   unzip -p %7.3f s   ratio %.2f (goal <= 3)\n", load, unzip,
                load / unzip);
    std::printf("load as a whole process, CPU: ours %7.3f s   unzip -p %7.3f s   ratio %.2f (goal <= 2)\n",
                load_cpu, unzip_cpu, load_cpu / unzip_cpu);
    std::printf("save  ours %7.3f s   zip -6   %7.3f s   ratio %.2f (goal <= 3)\n", save, zip, save / zip);
    std::printf("peak memory of the load %.0f MB (goal <= 250)\n", peak);
    std::printf("cells loaded %s the cells saved\n", same ? "are" : "ARE NOT");
    fs::remove_all(work);
    return same ? 0 : 1;
}
