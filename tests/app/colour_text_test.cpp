#include "app/colour_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace menu::app {
namespace {

TEST(ColourText, NamedColoursAreWrittenByNameOthersAsEightUpperCaseDigits)
{
    const struct
    {
        Rgb colour;
        const char* text;
    } cases[] = {
        {Rgb{0x000000}, "clBlack"},   {Rgb{0x800000}, "clMaroon"},     {Rgb{0x008000}, "clGreen"},
        {Rgb{0x808000}, "clOlive"},   {Rgb{0x000080}, "clNavy"},       {Rgb{0x800080}, "clPurple"},
        {Rgb{0x008080}, "clTeal"},    {Rgb{0x808080}, "clGray"},       {Rgb{0xC0C0C0}, "clSilver"},
        {Rgb{0xFF0000}, "clRed"},     {Rgb{0x00FF00}, "clLime"},       {Rgb{0xFFFF00}, "clYellow"},
        {Rgb{0x0000FF}, "clBlue"},    {Rgb{0xFF00FF}, "clFuchsia"},    {Rgb{0x00FFFF}, "clAqua"},
        {Rgb{0xFFFFFF}, "clWhite"},   {Rgb{0xC0DCC0}, "clMoneyGreen"}, {Rgb{0xA6CAF0}, "clSkyBlue"},
        {Rgb{0xFFFBF0}, "clCream"},   {Rgb{0xA0A0A4}, "clMedGray"},    {Rgb{0x0061B0}, "$00B06100"},
        {Rgb{0x010000}, "$00000001"}, {Rgb{0xA0A0A0}, "$00A0A0A0"},    {Rgb{0xefcdab}, "$00ABCDEF"},
        {Rgb{0xFEFFFF}, "$00FFFFFE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colour_text(c.colour), c.text) << c.colour;
        EXPECT_EQ(read_colour_text(c.text), c.colour) << c.text;
    }
}

TEST(ColourText, TheGreySchemeIsWrittenAsTheBaseKeepsIt)
{
    const Rgb grey[] = {Rgb{0xFFFFFF}, Rgb{0xA0A0A0}, Rgb{0x0061B0}, Rgb{0x000000},
                        Rgb{0x999999}, Rgb{0xFFFFFF}, Rgb{0x5D5D5D}};
    const char* texts[] = {"clWhite",   "$00A0A0A0", "$00B06100", "clBlack",
                           "$00999999", "clWhite",   "$005D5D5D"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(colour_text(grey[i]), texts[i]);
}

TEST(ColourText, ReadingTakesNamesInAnyCaseAndShortOrLowerCaseHex)
{
    const struct
    {
        const char* text;
        Rgb colour;
    } cases[] = {
        {"CLWHITE", Rgb{0xFFFFFF}},
        {"clmedgray", Rgb{0xA0A0A4}},
        {"ClRed", Rgb{0xFF0000}},
        {"$b06100", Rgb{0x0061B0}},
        {"$FF", Rgb{0xFF0000}},
        {"$0", Rgb{0x000000}},
        {"$FFFFFFFF", Rgb::from_bgr(0xFFFFFFFF)},
    };
    for (const auto& c : cases) EXPECT_EQ(read_colour_text(c.text), c.colour) << c.text;
}

TEST(ColourText, AnythingElseIsNotAColour)
{
    for (const char* text : {"", "$", "white", "clWhite ", " clWhite", "$00B0610G", "$100000000", "12345",
                             "0x00B06100", "$-1", "clWhiteX", "cl"})
        EXPECT_EQ(read_colour_text(text), std::nullopt) << '"' << text << '"';
}

// What a settings cell holds comes back as the same text through the RGB colour the window is
// given: named colours, plain numbers and the desktop's system colours, which the window paints in
// their usual values while the base keeps their index.
TEST(ColourText, StoredTextsComeBackUnchangedThroughTheColourTheWindowPaints)
{
    const struct
    {
        const char* stored;
        std::uint32_t painted;  // 0x00RRGGBB
        int red, green, blue;
        const char* written;  // the text written back
    } cases[] = {
        {"clRed", 0xFF0000, 255, 0, 0, "clRed"},
        {"clNavy", 0x000080, 0, 0, 128, "clNavy"},
        {"clSkyBlue", 0xA6CAF0, 166, 202, 240, "clSkyBlue"},
        {"clwhite", 0xFFFFFF, 255, 255, 255, "clWhite"},
        {"$00B06100", 0x0061B0, 0x00, 0x61, 0xB0, "$00B06100"},
        {"$00123456", 0x563412, 0x56, 0x34, 0x12, "$00123456"},
        {"$000000FF", 0xFF0000, 255, 0, 0, "clRed"},  // a number that has a name is written by the name
        {"$FF000005", 0xFFFFFF, 255, 255, 255, "$FF000005"},  // the window background
        {"$FF000008", 0x000000, 0, 0, 0, "$FF000008"},        // the window text
        {"$ff000005", 0xFFFFFF, 255, 255, 255, "$FF000005"},
        {"$12345678", 0x785634, 0x78, 0x56, 0x34, "$12345678"},  // no colour of ours, but kept as it is
    };
    for (const auto& c : cases) {
        const auto colour = read_colour_text(c.stored);
        ASSERT_TRUE(colour) << c.stored;
        EXPECT_EQ(colour->value(), c.painted) << c.stored;
        EXPECT_EQ(colour->red(), c.red) << c.stored;
        EXPECT_EQ(colour->green(), c.green) << c.stored;
        EXPECT_EQ(colour->blue(), c.blue) << c.stored;
        EXPECT_EQ(colour_text(*colour), c.written) << c.stored;
    }
}

TEST(ColourText, ASystemColourIsNotThePlainColourItPaintsIn)
{
    const Rgb window = *read_colour_text("$FF000005");
    EXPECT_NE(window, Rgb{0xFFFFFF});  // a white header raises the list headers; the window colour does not
    EXPECT_EQ(window.bgr(), 0xFF000005u);
    EXPECT_EQ(Rgb{0xFFFFFF}.bgr(), 0x00FFFFFFu);
    EXPECT_EQ(Rgb{0xFF0061B0}, Rgb{0x0061B0});  // a high byte given to a plain colour is dropped

    std::ostringstream shown;
    shown << Rgb{0x0061B0} << ' ' << window;
    EXPECT_EQ(shown.str(), "#0061B0 #FFFFFF ($FF000005)");
}

}  // namespace
}  // namespace menu::app
