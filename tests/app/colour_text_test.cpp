#include "app/colour_text.h"

#include <gtest/gtest.h>

namespace menu::app {
namespace {

TEST(ColourText, NamedColoursAreWrittenByNameOthersAsEightUpperCaseDigits)
{
    const struct
    {
        std::uint32_t colour;
        const char* text;
    } cases[] = {
        {0x000000, "clBlack"},      {0x000080, "clMaroon"},  {0x008000, "clGreen"},   {0x008080, "clOlive"},
        {0x800000, "clNavy"},       {0x800080, "clPurple"},  {0x808000, "clTeal"},    {0x808080, "clGray"},
        {0xC0C0C0, "clSilver"},     {0x0000FF, "clRed"},     {0x00FF00, "clLime"},    {0x00FFFF, "clYellow"},
        {0xFF0000, "clBlue"},       {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"},    {0xFFFFFF, "clWhite"},
        {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"},   {0xA4A0A0, "clMedGray"},
        {0xB06100, "$00B06100"},    {0x000001, "$00000001"}, {0xA0A0A0, "$00A0A0A0"}, {0xabcdef, "$00ABCDEF"},
        {0xFFFFFE, "$00FFFFFE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colour_text(c.colour), c.text) << std::hex << c.colour;
        EXPECT_EQ(read_colour_text(c.text), c.colour) << c.text;
    }
}

TEST(ColourText, TheGreySchemeIsWrittenAsTheBaseKeepsIt)
{
    const std::uint32_t grey[] = {0xFFFFFF, 0xA0A0A0, 0xB06100, 0x000000, 0x999999, 0xFFFFFF, 0x5D5D5D};
    const char* texts[] = {"clWhite",   "$00A0A0A0", "$00B06100", "clBlack",
                           "$00999999", "clWhite",   "$005D5D5D"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(colour_text(grey[i]), texts[i]);
}

TEST(ColourText, ReadingTakesNamesInAnyCaseAndShortOrLowerCaseHex)
{
    const struct
    {
        const char* text;
        std::uint32_t colour;
    } cases[] = {
        {"CLWHITE", 0xFFFFFF},     {"clmedgray", 0xA4A0A0}, {"ClRed", 0x0000FF},
        {"$b06100", 0xB06100},     {"$FF", 0xFF},           {"$0", 0},
        {"$FFFFFFFF", 0xFFFFFFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(read_colour_text(c.text), c.colour) << c.text;
}

TEST(ColourText, AnythingElseIsNotAColour)
{
    for (const char* text : {"", "$", "white", "clWhite ", " clWhite", "$00B0610G", "$100000000", "12345",
                             "0x00B06100", "$-1", "clWhiteX", "cl"})
        EXPECT_EQ(read_colour_text(text), std::nullopt) << '"' << text << '"';
}

}  // namespace
}  // namespace menu::app
