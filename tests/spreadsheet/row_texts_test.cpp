#include "spreadsheet/row_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace menu::spreadsheet {
namespace {

using Model = std::map<int, std::string>;

Model cells_of(const RowTexts& row)
{
    Model cells;
    int previous = -1;
    row.for_each([&](int col, std::string_view text) {
        EXPECT_GT(col, previous) << "columns out of order";
        EXPECT_FALSE(text.empty()) << "an empty text kept at " << col;
        previous = col;
        cells.emplace(col, text);
    });
    return cells;
}

void expect_same(const RowTexts& row, const Model& model)
{
    ASSERT_EQ(cells_of(row), model);
    EXPECT_EQ(row.size(), model.size());
    for (int col = -1; col < 40; ++col) {
        const auto it = model.find(col);
        EXPECT_EQ(row.text(col), it == model.end() ? "" : it->second) << col;
        EXPECT_EQ(row.has(col), it != model.end()) << col;
    }
}

// Random edits of every kind against a plain map: texts of every length, set in place, into the
// free room and through a rebuild, views of the row itself as the new text, removals, shifts,
// copies and moves.
TEST(RowTexts, BehavesAsAMapOfColumnsToTextsThroughRandomEdits)
{
    std::mt19937 random(20261215);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto some_text = [&] {
        const int size = pick(0, 3) == 0 ? pick(0, 200) : pick(0, 12);
        std::string text;
        for (int i = 0; i < size; ++i) text += static_cast<char>('a' + pick(0, 25));
        return text;
    };
    RowTexts row;
    Model model;
    for (int step = 0; step < 20000; ++step) {
        const int col = pick(0, 30);
        switch (pick(0, 9)) {
            case 0: {  // a text of another cell of this very row
                const int from = pick(0, 30);
                const std::string expected(row.text(from));
                row.set(col, row.text(from));
                if (expected.empty())
                    model.erase(col);
                else
                    model[col] = expected;
                break;
            }
            case 1: {  // a part of its own text
                const std::string_view own = row.text(col);
                const std::string expected(own.substr(own.size() / 2));
                row.set(col, own.substr(own.size() / 2));
                if (expected.empty())
                    model.erase(col);
                else
                    model[col] = expected;
                break;
            }
            case 2: {
                const int last = col + pick(0, 5);
                row.erase(col, last);
                model.erase(model.lower_bound(col), model.lower_bound(last));
                break;
            }
            case 3: {  // as the sheet removes columns: drop, then shift the rest left
                const int shift = pick(1, 4);
                row.erase(col, col + shift);
                row.shift_left(col, shift);
                Model shifted;
                for (const auto& [c, text] : model)
                    if (c < col)
                        shifted[c] = text;
                    else if (c >= col + shift)
                        shifted[c - shift] = text;
                model = shifted;
                break;
            }
            case 4: {
                RowTexts copy(row);
                row = std::move(copy);
                RowTexts other;
                other = row;
                expect_same(other, model);
                break;
            }
            default: {
                const std::string text = some_text();
                row.set(col, text);
                if (text.empty())
                    model.erase(col);
                else
                    model[col] = text;
            }
        }
        if (step % 97 == 0) expect_same(row, model);
        if (::testing::Test::HasFailure()) FAIL() << "at step " << step;
    }
    expect_same(row, model);
}

TEST(RowTexts, AssignTakesCellsInColumnOrderAndSkipsTheRest)
{
    RowTexts row;
    row.set(7, "старое");
    const std::vector<RowTexts::Cell> cells = {{0, "a"},    {2, ""},       {3, "c"},       {3, "again"},
                                               {1, "back"}, {5, "молоко"}, {9, "outside"}, {-1, "x"}};
    row.assign(cells, 9);
    expect_same(row, Model{{0, "a"}, {3, "c"}, {5, "молоко"}});
    // One block of the exact size, rounded up to whole slots: 3 slots and 14 bytes of texts.
    EXPECT_EQ(row.block_bytes(), 5 * 12u);

    row.assign({}, 9);
    EXPECT_TRUE(row.empty());
    EXPECT_EQ(row.block_bytes(), 0u);
}

// A cell typed into again and again, one character more each time, as an editor does, keeps the
// block in proportion to the texts in use.
TEST(RowTexts, RepeatedEditsKeepTheBlockInProportionToTheTexts)
{
    RowTexts row;
    for (int col = 0; col < 10; ++col) row.set(col, "0,000");
    std::string typed;
    for (int i = 0; i < 5000; ++i) {
        typed += static_cast<char>('0' + i % 10);
        row.set(3, typed);
        row.set(i % 10 == 3 ? 4 : i % 10, std::to_string(i));
        if (typed.size() > 50) typed.clear();
    }
    std::size_t in_use = 0;
    row.for_each([&](int, std::string_view text) { in_use += 12 + text.size(); });
    EXPECT_LE(row.block_bytes(), 2 * in_use + 12);

    for (int col = 0; col < 10; ++col) row.set(col, "");
    EXPECT_TRUE(row.empty());
    EXPECT_EQ(row.block_bytes(), 0u);  // the last cell gone, the block goes too
}

}  // namespace
}  // namespace menu::spreadsheet
