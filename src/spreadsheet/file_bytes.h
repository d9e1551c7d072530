// Whole files read and written as bytes, with the system's reason in every refusal. Reading
// takes only regular files: a folder, a FIFO or a device in a file's place is refused at once,
// so nothing waits on a FIFO or believes the size a folder reports.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace menu::spreadsheet {

// What stands at `file` when it is not a regular file: "папка", "именованный канал (FIFO)",
// "устройство", "сокет"; empty for a regular file and when nothing (or nothing readable) is there.
std::string not_a_file_kind(const std::filesystem::path& file);

// Reads the whole regular file. Throws menu::Error naming the file and saying why: the system's
// reason, what stands there instead of a file, or a size beyond `max_bytes`.
std::string read_file_bytes(const std::filesystem::path& file,
                            std::uint64_t max_bytes = std::uint64_t{2} << 30);

// Creates (or truncates) the file and writes the bytes. Throws menu::Error naming the file and
// giving the system's reason (a full disk, no permission, ...).
void write_file_bytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace menu::spreadsheet
