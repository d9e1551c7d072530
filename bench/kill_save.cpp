// The save under a kill: `loop` keeps saving a large base with an increasing mark and says
// "saved N" after each save; `verify` loads the container and prints its mark and its size.
// kill_save.sh kills the loop at random moments and checks that the container on disk is
// always complete and holds either the old or the new content.
//
// The moments that matter are those while the temporary file exists, between its creation and
// the rename over the base. `window` watches the folder and prints how long that lasts for the
// next COUNT saves; `kill` waits for the next temporary file to appear, lets a random part of
// MAX_MICROSECONDS pass and kills the saving process, so the kills land inside the write.
//
//   kill_save loop FILE FIRST_MARK
//   kill_save verify FILE
//   kill_save window FILE COUNT
//   kill_save kill FILE PID MAX_MICROSECONDS
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"
#include "synthetic_base.h"

namespace {

constexpr int kMarkCol = 20;
constexpr int kMarkRow = 41;

// Waits for the next change of `kind` (IN_CREATE or IN_MOVED_FROM) to the temporary file of
// `file`, on a watch already set up.
void wait_for(int watch_fd, const std::filesystem::path& file, std::uint32_t kind)
{
    std::string prefix = ".";
    prefix += file.filename().string();
    prefix += ".tmp-";
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(watch_fd, buffer, sizeof buffer);
        if (got <= 0) throw std::runtime_error("inotify read failed");
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if ((event->mask & kind) != 0 && event->len > 0 && std::string(event->name).starts_with(prefix))
                return;
            at += sizeof(inotify_event) + event->len;
        }
    }
}

int watch_folder(const std::filesystem::path& file, std::uint32_t kinds)
{
    const int fd = inotify_init1(IN_CLOEXEC);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (fd < 0 || inotify_add_watch(fd, folder.c_str(), kinds) < 0)
        throw std::runtime_error("inotify failed");
    return fd;
}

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
        auto& settings = *book->sheets.sheet(menu::base::kSettingsSheet);
        std::cout << "ready" << std::endl;
        for (long mark = std::stol(argv[3]);; ++mark) {
            settings.set_cell_text(kMarkCol, kMarkRow, std::to_string(mark));
            menu::base::save_base(*book, argv[2], secrets);
            std::cout << "saved " << mark << std::endl;
        }
    }
    if (mode == "verify" && argc == 3) {
        try {
            const auto book = menu::base::load_base_container(argv[2], secrets);
            std::size_t cells = 0;
            for (int i = 0; i < book->sheets.count(); ++i)
                cells += book->sheets.sheet(i)->stored_cell_count();
            std::cout << book->sheets.sheet(menu::base::kSettingsSheet)->cell_text(kMarkCol, kMarkRow) << ' '
                      << book->sheets.count() << ' ' << cells << '\n';
            return 0;
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
            return 1;
        }
    }
    if (mode == "window" && argc == 4) {
        const int fd = watch_folder(argv[2], IN_CREATE | IN_MOVED_FROM);
        for (int i = 0; i < std::stoi(argv[3]); ++i) {
            wait_for(fd, argv[2], IN_CREATE);
            const auto start = std::chrono::steady_clock::now();
            wait_for(fd, argv[2], IN_MOVED_FROM);
            std::cout << std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count()
                      << std::endl;
        }
        return 0;
    }
    if (mode == "kill" && argc == 5) {
        const int fd = watch_folder(argv[2], IN_CREATE);
        std::random_device random;
        const long delay = std::uniform_int_distribution<long>(0, std::max(0L, std::stol(argv[4])))(random);
        wait_for(fd, argv[2], IN_CREATE);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(static_cast<pid_t>(std::stol(argv[3])), SIGKILL);
        std::cout << delay << std::endl;
        return 0;
    }
    std::cerr << "usage: kill_save loop FILE FIRST_MARK | verify FILE | window FILE COUNT | "
                 "kill FILE PID MAX_MICROSECONDS\n";
    return 2;
}
