/*
 * Checks that html_text escapes angle brackets and ampersands, leaves quotes alone, and escapes an
 * already escaped ampersand once more, so that a browser shows the text exactly as it was stored.
 */
#include "documents/html_text.h"

#include <gtest/gtest.h>

namespace menu::documents {
namespace {

TEST(HtmlText, WritesOnlyTheThreeMarkupCharactersAsEntities)
{
    struct Case
    {
        const char* stored;
        const char* written;
    };
    const Case cases[] = {
        {"Салат <Весна>", "Салат &lt;Весна&gt;"},
        {"Хлеб & масло", "Хлеб &amp; масло"},
        {"Чай \"Липтон\" 'с сахаром'", "Чай \"Липтон\" 'с сахаром'"},
        {"&amp;", "&amp;amp;"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(html_text(c.stored), c.written) << c.stored;
}

}  // namespace
}  // namespace menu::documents
