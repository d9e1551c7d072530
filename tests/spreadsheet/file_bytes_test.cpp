/*
 * Checks that whole files are read and written byte for byte, and that failures are told in
 * Russian. The file tests work inside a DataFolder and turn a thrown Error into its message with
 * error_of, so a refusal is compared as plain text. The ErrorText tests pass error numbers, error
 * codes and exceptions straight to system_reason and error_text, whose reasons also end the
 * messages of the file calls.
 */
#include "spreadsheet/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <new>

#include "common/error.h"
#include "data_folder.h"

namespace menu::spreadsheet {
namespace {

namespace fs = std::filesystem;

using fixtures::DataFolder;

// Gives "no error" when the action succeeds, so a refusal that did not happen shows up as a
// readable mismatch. Exceptions of types other than Error pass through and fail the test.
std::string error_of(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

TEST(FileBytes, ReadsAndWritesWholeFiles)
{
    DataFolder folder{DataFolder::empty};
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // five single bytes and two Cyrillic letters of two bytes make 9.
    const std::string bytes("a\0b\r\nЩи", 9);
    write_file_bytes(folder / "f", bytes);
    EXPECT_EQ(read_file_bytes(folder / "f"), bytes);
    // Shorter than the 9 bytes already there, so an overwrite that did not truncate would leave a
    // tail.
    write_file_bytes(folder / "f", "short");
    EXPECT_EQ(read_file_bytes(folder / "f"), "short");
    EXPECT_EQ(not_a_file_kind(folder / "f"), "");
    // A missing path has no kind either, which leaves it to the opening step to report it as not
    // found.
    EXPECT_EQ(not_a_file_kind(folder / "missing"), "");
}

// Whatever stands in a file's place is refused at once: a folder is not read as a file of the
// size it reports, and a FIFO without a writer is not waited on.
TEST(FileBytes, WhatIsNotARegularFileIsRefusedAtOnce)
{
    DataFolder folder{DataFolder::empty};
    fs::create_directory(folder / "dir");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    struct Case
    {
        fs::path path;
        std::string kind;
    };
    // Reading /dev/null would succeed with no bytes, so its refusal has to come from the kind and
    // not from a failed read.
    const Case cases[] = {
        {folder / "dir", "папка"},
        {folder / "fifo", "именованный канал (FIFO)"},
        {"/dev/null", "устройство"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(not_a_file_kind(c.path), c.kind);
        const auto start = std::chrono::steady_clock::now();
        const std::string message = error_of([&] { read_file_bytes(c.path); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.path;
        EXPECT_EQ(message,
                  "Не удалось прочитать файл «" + c.path.string() + "»: это " + c.kind + ", а не файл");
    }
}

TEST(FileBytes, RefusalsCarryTheSystemsReasonInRussian)
{
    DataFolder folder{DataFolder::empty};
    write_file_bytes(folder / "big", std::string(100, 'x'));
    struct Case
    {
        std::function<void()> action;
        std::string message;
    };
    // Each action fails at a different step, and the verb of the message tells which. The limit of
    // 99 is one below the file's 100 bytes, and the message names the actual size. On Linux
    // /dev/full opens normally and fails on writing with ENOSPC, so it reaches the writing step
    // without a full disk.
    const Case cases[] = {
        {[&] { read_file_bytes(folder / "missing"); },
         "Не удалось открыть файл «" + (folder / "missing").string() + "»: файл или папка не найдены"},
        {[&] { read_file_bytes(folder / "big", 99); },
         "Не удалось прочитать файл «" + (folder / "big").string() + "»: файл слишком велик (100 байт)"},
        {[&] { write_file_bytes(folder / "no/such", "x"); },
         "Не удалось создать файл «" + (folder / "no/such").string() + "»: файл или папка не найдены"},
        {[] { write_file_bytes("/dev/full", "x"); },
         "Не удалось записать файл «/dev/full»: на диске не осталось места"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(c.action), c.message);
}

TEST(ErrorText, SystemReasonsAreRussianTheRareOnesByTheirNumber)
{
    EXPECT_EQ(system_reason(ENOSPC), "на диске не осталось места");
    EXPECT_EQ(system_reason(EACCES), "нет прав доступа");
    EXPECT_EQ(system_reason(EROFS), "диск доступен только для чтения");
    EXPECT_EQ(system_reason(ENAMETOOLONG), "слишком длинное имя файла или путь");
    EXPECT_EQ(system_reason(EIO), "ошибка ввода-вывода (диск повреждён или отключён)");
    // An error code has to give the same words as the bare number EACCES above.
    EXPECT_EQ(system_reason(std::make_error_code(std::errc::permission_denied)), "нет прав доступа");
    EXPECT_EQ(system_reason(ESTALE), "сетевой диск стал недоступен");
    // The system's own text would be English.
    EXPECT_EQ(system_reason(EOWNERDEAD),
              "непредвиденная ошибка системы (код " + std::to_string(EOWNERDEAD) + ")");
    // This code is 1 in the iostream category, not an errno value, so the message does not call it
    // a system error.
    EXPECT_EQ(system_reason(std::make_error_code(std::io_errc::stream)), "непредвиденная ошибка (код 1)");
}

// No library's own text reaches the user: a command ending with one is told in Russian.
TEST(ErrorText, LibraryExceptionsAreToldInRussian)
{
    EXPECT_EQ(error_text(Error("Своё сообщение")), "Своё сообщение");
    EXPECT_EQ(error_text(std::bad_alloc()),
              "Не хватает памяти, чтобы закончить действие. Закройте другие программы и повторите.");
    // The path is taken from the exception, while its English description is dropped.
    EXPECT_EQ(error_text(fs::filesystem_error("cannot make absolute path", fs::path("a"),
                                              std::make_error_code(std::errc::no_space_on_device))),
              "Ошибка при работе с файлом «a»: на диске не осталось места");
    // Without a path the quoted name is left out instead of showing empty quotes.
    EXPECT_EQ(error_text(fs::filesystem_error("x", std::make_error_code(std::errc::invalid_argument))),
              "Ошибка при работе с файлом: недопустимое имя или действие");
    EXPECT_EQ(error_text(std::length_error("basic_string::_M_create")),
              "Внутренняя ошибка программы, действие не выполнено");
}

}  // namespace
}  // namespace menu::spreadsheet
