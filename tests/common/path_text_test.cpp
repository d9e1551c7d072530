/*
 * Checks that UTF-8 text survives the way into a path and back, Cyrillic, spaces and the empty
 * text included.
 */
#include "common/path_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace menu {
namespace {

TEST(PathText, NamesAndTextsGoBothWaysAsUtf8)
{
    const char* texts[] = {"base/data.mnx", "menu/01.09.2026/Льготное 7-11 лет/Меню.html",
                           "Суп «Харчо» (2).html", "/srv/столовая", ""};
    for (const char* text : texts) {
        EXPECT_EQ(path_text(path_from_text(text)), text);
        // The stored bytes are compared as well, so two conversions cannot hide each other's
        // error.
        EXPECT_EQ(path_from_text(text).native(), text);
    }
    EXPECT_EQ(path_text(std::filesystem::path("/data") / path_from_text("Обед") / "Суп.html"),
              "/data/Обед/Суп.html");
}

}  // namespace
}  // namespace menu
