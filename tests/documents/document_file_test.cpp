/*
 * Checks how a day document becomes bytes and where it is kept: the fixed head, the Windows-1251
 * encoding of the page, the names accepted for files and folders, and the folder paths. The tests
 * share no state; each compares results with literals or with values built on the spot.
 */
#include "documents/document_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/cp1251.h"

namespace menu::documents {
namespace {

namespace fs = std::filesystem;

// Counts code points, not bytes: a UTF-8 continuation byte has the form 10xxxxxx, so masked with
// 0xC0 it gives 0x80 and is skipped.
std::size_t characters(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

TEST(DocumentFile, TheHeadIsFiftyTwoLinesOf1315Characters)
{
    EXPECT_EQ(characters(kDayDocumentHead), 1315u);
    EXPECT_EQ(std::count(kDayDocumentHead.begin(), kDayDocumentHead.end(), '\n'), 52);
    EXPECT_EQ(std::count(kDayDocumentHead.begin(), kDayDocumentHead.end(), '\r'), 52);
    EXPECT_TRUE(kDayDocumentHead.starts_with("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<style>\r\n"));
    EXPECT_TRUE(kDayDocumentHead.ends_with("</style>\r\n</head>\r\n<body>\r\n"));
}

TEST(DocumentFile, BytesAreWindows1251WithAQuestionMarkForWhatItLacksAndEndWithCrLf)
{
    const std::string bytes = document_bytes("<h>\r\n", "Ёж € ✓ 😀");
    // The check mark (three UTF-8 bytes) and the emoji (four) become one question mark apiece, not
    // one per byte.
    EXPECT_EQ(bytes, "<h>\r\n" + base::utf8_to_cp1251("Ёж €") + " ? ?\r\n");
    // Offset 5 skips the five bytes of the head; Ё and ж are then one byte each.
    EXPECT_EQ(bytes.substr(5, 2), "\xA8\xE6");
}

TEST(DocumentFile, NamesThatCannotBeAFileOfTheKindFolderAreTold)
{
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a\tb"}) EXPECT_FALSE(file_name_problem(bad).empty()) << bad;
    for (const char* good : {"Обед", "Обед (5-11)", "Салат <Весна>", "..a"}) EXPECT_TRUE(file_name_problem(good).empty()) << good;
}

TEST(DocumentFile, TheKindFolderLiesUnderMenuAndTheDate)
{
    EXPECT_EQ(kind_folder("/data", "01.09.2026", "Обед"), fs::path("/data/menu/01.09.2026") / utf8_path("Обед"));
    EXPECT_EQ(section_folder("/data", "01.09.2026", "Обед", "Первое"),
              fs::path("/data/menu/01.09.2026") / utf8_path("Обед") / utf8_path("Первое"));
}

}  // namespace
}  // namespace menu::documents
