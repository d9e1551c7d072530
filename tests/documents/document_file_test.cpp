/*
 * Pins the parts a day's document is made of: the fixed page head, the conversion to bytes, the
 * check of names and the folder layout. Paths are compared as values, and the tests write no file
 * themselves.
 */
#include "documents/document_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/cp1251.h"
#include "common/path_text.h"
#include "common/utf8.h"

namespace menu::documents {
namespace {

namespace fs = std::filesystem;

TEST(DocumentFile, TheHeadIsFiftyTwoLinesOf1315Characters)
{
    EXPECT_EQ(utf8_characters(kDayDocumentHead), 1315u);
    EXPECT_EQ(std::count(kDayDocumentHead.begin(), kDayDocumentHead.end(), '\n'), 52);
    // As many CR as LF: a line ended by LF alone would pass the count above but fail here.
    EXPECT_EQ(std::count(kDayDocumentHead.begin(), kDayDocumentHead.end(), '\r'), 52);
    EXPECT_TRUE(kDayDocumentHead.starts_with("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<style>\r\n"));
    EXPECT_TRUE(kDayDocumentHead.ends_with("</style>\r\n</head>\r\n<body>\r\n"));
}

TEST(DocumentFile, BytesAreWindows1251WithAQuestionMarkForWhatItLacksAndEndWithCrLf)
{
    const std::string bytes = document_bytes("<h>\r\n", "Ёж € ✓ 😀");
    // Windows-1251 has the euro sign but neither of the last two characters. The emoji takes four
    // bytes in UTF-8 and still gives a single question mark.
    EXPECT_EQ(bytes, "<h>\r\n" + base::utf8_to_cp1251("Ёж €") + " ? ?\r\n");
    // Five bytes of head come first, then one byte for each letter.
    EXPECT_EQ(bytes.substr(5, 2), "\xA8\xE6");
}

TEST(DocumentFile, NamesThatCannotBeAFileOfTheKindFolderAreTold)
{
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a\tb"})
        EXPECT_FALSE(file_name_problem(bad).empty()) << bad;
    // An empty answer means the name is usable. Dots are refused only as the whole name, so "..a"
    // passes.
    for (const char* good : {"Обед", "Обед (5-11)", "Салат <Весна>", "..a"})
        EXPECT_TRUE(file_name_problem(good).empty()) << good;
}

TEST(DocumentFile, TheKindFolderLiesUnderMenuAndTheDate)
{
    EXPECT_EQ(kind_folder("/data", "01.09.2026", "Обед"),
              fs::path("/data/menu/01.09.2026") / path_from_text("Обед"));
    EXPECT_EQ(section_folder("/data", "01.09.2026", "Обед", "Первое"),
              fs::path("/data/menu/01.09.2026") / path_from_text("Обед") / path_from_text("Первое"));
}

}  // namespace
}  // namespace menu::documents
