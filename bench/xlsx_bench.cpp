// Writing one sheet of 2000 rows x 50 columns of short Cyrillic texts to a finished .xlsx file:
// our writer (from the cell texts to the file on disk) beside libxlsxwriter in constant-memory
// mode writing the same cells. The last line is "xlsx ratio <ours/libxlsxwriter>" on the mean
// real times (a line before it gives the ratio of the CPU times).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "spreadsheet/xlsx_package.h"
#include "spreadsheet/xlsx_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace menu::spreadsheet;

constexpr int kRows = 2000;
constexpr int kCols = 50;

// Short Cyrillic texts, varied so that compression has some work to do.
std::vector<std::string> make_texts()
{
    // The number of words must match the remainder by 10 taken below.
    const char* words[] = {"Каша", "Суп", "Чай", "Хлеб", "Котлета", "Компот", "Салат", "Пюре", "Рис", "Сыр"};
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(kRows) * kCols);
    // A fixed seed gives the same texts on every run, which keeps the timings comparable.
    unsigned seed = 12345;
    for (int i = 0; i < kRows * kCols; ++i) {
        // Unsigned arithmetic wraps on overflow by definition. With 32 bits the first step gives
        // 3554416254, whose shifted values pick word 6 and number 438: "Салат 438".
        seed = seed * 1103515245u + 12345u;
        texts.push_back(std::string(words[(seed >> 16) % 10]) + " " + std::to_string((seed >> 8) % 1000));
    }
    return texts;
}

// Built on the first call and kept, so both writers are fed the very same strings.
const std::vector<std::string>& texts()
{
    static const std::vector<std::string> all = make_texts();
    return all;
}

// Creates one folder per process on the first call. A run that selects no benchmark creates it
// only when main comes to delete it.
fs::path scratch_folder()
{
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "xlsx_bench_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string ending in them.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return fs::path(pattern);
    }();
    return folder;
}

// Texts are laid out row by row: row 2, column 3 is text 2 * 50 + 3 = 103. The libxlsxwriter loop
// uses the same index, so the cells match.
void fill(Workbook& book)
{
    Sheet& sheet = book.sheets.add();
    sheet.set_row_count(kRows);
    sheet.set_col_count(kCols);
    const auto& all = texts();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            sheet.set_cell_text(c, r, all[static_cast<std::size_t>(r) * kCols + c]);
}

void write_ours(const Workbook& book, const fs::path& target)
{
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    // The flush is checked because buffered bytes may fail to reach the disk only then, and the
    // stream's destructor would not report it.
    if (save_xlsx_stream(book, &out) != XlsxResult::written || !out.flush())
        throw std::runtime_error("write failed");
}

// From the cell texts to the file: fill the model, write the package.
void BM_Ours(benchmark::State& state)
{
    const fs::path target = scratch_folder() / "ours.xlsx";
    for (auto _ : state) {
        // The model is built and destroyed inside the loop, so both are part of the measured time.
        Workbook book;
        fill(book);
        write_ours(book, target);
    }
    // The size of the last file written, to show beside the times how large each writer's output
    // is.
    state.counters["bytes"] = static_cast<double>(fs::file_size(target));
}

// The package writer alone, on a filled model.
void BM_OursWriteOnly(benchmark::State& state)
{
    const fs::path target = scratch_folder() / "ours_write_only.xlsx";
    // Filled once before the loop, so the time covers only the writing.
    Workbook book;
    fill(book);
    for (auto _ : state) write_ours(book, target);
}

// The daily-menu route: the parts into a folder, the folder packed into one file.
void BM_OursViaFolder(benchmark::State& state)
{
    const fs::path target = scratch_folder() / "ours_folder.xlsx";
    const fs::path staging = scratch_folder() / "parts";
    for (auto _ : state) {
        Workbook book;
        fill(book);
        // Parts left from an earlier round would otherwise be packed as well. Clearing the folder
        // counts towards the time.
        fs::remove_all(staging);
        fs::create_directories(staging);
        save_xlsx_file(book, staging);
        const std::string bytes = pack_xlsx_folder(staging);
        std::ofstream(target, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        fs::remove_all(staging);
    }
}

void BM_LibXlsxWriter(benchmark::State& state)
{
    const std::string target = (scratch_folder() / "libxlsxwriter.xlsx").string();
    const auto& all = texts();
    for (auto _ : state) {
        lxw_workbook_options options{};
        // In this mode the library writes rows out as it goes and keeps only the current one, so
        // cells must come in row order, with the rows in the outer loop.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* workbook = workbook_new_opt(target.c_str(), &options);
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, nullptr);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                worksheet_write_string(worksheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       all[static_cast<std::size_t>(r) * kCols + c].c_str(), nullptr);
        // Closing assembles the file and frees the workbook, so it belongs inside the timed loop.
        // A failed run is left out of the recorded times.
        if (workbook_close(workbook) != LXW_NO_ERROR) state.SkipWithError("libxlsxwriter failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(target));
}

// Keeps the real and CPU times of every benchmark while printing as usual.
class RecordingReporter : public benchmark::ConsoleReporter
{
  public:
    // Colour codes are used only on a terminal; redirected output stays plain columns.
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Repetitions also produce summary rows such as mean and deviation, which would
            // distort the averages if recorded as runs.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            // The function name is the registered one, without the repetition suffix of the
            // printed name, so main can look it up. The adjusted time is per iteration.
            real_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            cpu_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double mean_real(const std::string& name) const { return mean(real_, name); }
    double mean_cpu(const std::string& name) const { return mean(cpu_, name); }

  private:
    using Times = std::map<std::string, std::vector<double>>;
    static double mean(const Times& times, const std::string& name)
    {
        // A name without recorded runs gives 0, which main takes as no result.
        const auto it = times.find(name);
        if (it == times.end() || it->second.empty()) return 0;
        double sum = 0;
        for (const double t : it->second) sum += t;
        return sum / static_cast<double>(it->second.size());
    }

    Times real_;
    Times cpu_;
};

// Below 1 means ours is faster: 30 ms against 40 ms gives "0.750".
std::string ratio_text(double ours, double reference)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ours / reference);
    return text;
}

}  // namespace

// Only the first two benchmarks feed the ratios; the others are just printed. Initialize reads the
// library's own options, so a filter can leave out either of the two.
int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("xlsx_ours", BM_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5);
    benchmark::RegisterBenchmark("xlsx_libxlsxwriter", BM_LibXlsxWriter)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("xlsx_ours_write_only", BM_OursWriteOnly)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("xlsx_ours_via_folder", BM_OursViaFolder)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Removed before the ratios are worked out, so the early return below leaves no files behind
    // either.
    fs::remove_all(scratch_folder());

    const double ours = reporter.mean_real("xlsx_ours");
    const double reference = reporter.mean_real("xlsx_libxlsxwriter");
    // Also keeps the real-time ratio from dividing by zero.
    if (ours <= 0 || reference <= 0) {
        std::cout << "xlsx ratio n/a\n";
        return 1;
    }
    std::cout << "xlsx cpu ratio "
              << ratio_text(reporter.mean_cpu("xlsx_ours"), reporter.mean_cpu("xlsx_libxlsxwriter")) << "\n";
    std::cout << "xlsx ratio " << ratio_text(ours, reference) << "\n";
    return 0;
}
