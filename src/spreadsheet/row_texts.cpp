/*
 * Stores a row's texts in one allocated block, slots growing from the front and text bytes growing
 * down from the back, with the slots sorted by column so that look-ups are binary searches. set
 * works in place while it can and otherwise goes through packed, which also serves copying; assign
 * measures its input and then fills a fresh block. Removing or relocating a text leaves its old
 * bytes unused until the block is rebuilt or given back.
 */
#include "spreadsheet/row_texts.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace menu::spreadsheet {

RowTexts::RowTexts(const RowTexts& other) : RowTexts(other.packed(nullptr, false)) {}

RowTexts& RowTexts::operator=(const RowTexts& other)
{
    if (&other != this) *this = other.packed(nullptr, false);
    return *this;
}

// The counts are zeroed along with the block, because a source left with a count and no block
// would make its next look-up read through null.
RowTexts::RowTexts(RowTexts&& other) noexcept
    : block_(std::move(other.block_)),
      capacity_(std::exchange(other.capacity_, 0)),
      count_(std::exchange(other.count_, 0)),
      texts_(std::exchange(other.texts_, 0))
{
}

RowTexts& RowTexts::operator=(RowTexts&& other) noexcept
{
    block_ = std::move(other.block_);
    capacity_ = std::exchange(other.capacity_, 0);
    count_ = std::exchange(other.count_, 0);
    texts_ = std::exchange(other.texts_, 0);
    return *this;
}

namespace {

template <class SlotPointer>
SlotPointer first_not_before(SlotPointer begin, SlotPointer end, int col)
{
    return std::lower_bound(begin, end, col, [](const auto& s, int c) { return s.col < c; });
}

}  // namespace

RowTexts::Slot* RowTexts::lower_bound(int col)
{
    return first_not_before(block_.get(), block_.get() + count_, col);
}

const RowTexts::Slot* RowTexts::lower_bound(int col) const
{
    const Slot* begin = block_.get();
    return first_not_before(begin, begin + count_, col);
}

std::string_view RowTexts::text(int col) const
{
    const Slot* slot = lower_bound(col);
    // The end is tested first: when no column matches, the search may stop one past the last slot,
    // or at null in an empty row.
    return slot != block_.get() + count_ && slot->col == col ? text_of(*slot) : std::string_view();
}

bool RowTexts::has(int col) const
{
    const Slot* slot = lower_bound(col);
    return slot != block_.get() + count_ && slot->col == col;
}

void RowTexts::set(int col, std::string_view text)
{
    Slot* slot = lower_bound(col);
    const auto at = static_cast<std::size_t>(slot - block_.get());
    const bool present = at < count_ && slot->col == col;
    if (text.empty()) {
        if (present) erase(col, col + 1);
        return;
    }
    if (present && text.size() <= slot->size) {
        // memmove: the text may be a view of this very row.
        std::memmove(bytes() + slot->offset, text.data(), text.size());
        slot->size = static_cast<std::uint32_t>(text.size());
        return;
    }
    // A new cell also needs a slot of 12 bytes: with 20 bytes free, a replacement may have 20
    // bytes of text, a new cell 8.
    if (text.size() + (present ? 0 : sizeof(Slot)) <= free_room()) {
        // The free room holds no text, so a view of this row cannot overlap it.
        texts_ -= static_cast<std::uint32_t>(text.size());
        std::memcpy(bytes() + texts_, text.data(), text.size());
        if (!present) {
            std::memmove(slot + 1, slot, (count_ - at) * sizeof(Slot));
            ++count_;
            slot->col = col;
        }
        slot->offset = texts_;
        slot->size = static_cast<std::uint32_t>(text.size());
        return;
    }
    const Change change{at, !present, col, text};
    *this = packed(&change, true);  // `text` is copied before the old block goes
}

// Two passes apply the same test, so the size measured by the first is what the second fills. With
// col_count 6, texts at columns 0, 2, 2, 5 keep 0, the first 2 and 5. The texts must not be views
// of this row: clear() frees its block before they are copied.
void RowTexts::assign(std::span<const Cell> cells, int col_count)
{
    const auto kept = [&](const Cell& c, int previous) {
        return !c.text.empty() && c.col >= 0 && c.col < col_count && c.col > previous;
    };
    std::size_t count = 0;
    std::size_t total = 0;
    int previous = -1;
    for (const Cell& c : cells)
        if (kept(c, previous)) {
            ++count;
            total += sizeof(Slot) + c.text.size();
            previous = c.col;
        }
    clear();
    if (count == 0) return;
    allocate(total);
    previous = -1;
    for (const Cell& c : cells)
        if (kept(c, previous)) {
            texts_ -= static_cast<std::uint32_t>(c.text.size());
            std::memcpy(bytes() + texts_, c.text.data(), c.text.size());
            block_[count_++] = Slot{c.col, texts_, static_cast<std::uint32_t>(c.text.size())};
            previous = c.col;
        }
}

void RowTexts::erase(int first, int last)
{
    Slot* from = lower_bound(first);
    Slot* to = lower_bound(last);
    if (from >= to) return;
    const Slot* end = block_.get() + count_;
    // Only slots move; the space they give up joins the free room, while the bytes of the removed
    // texts stay taken.
    std::memmove(from, to, static_cast<std::size_t>(end - to) * sizeof(Slot));
    count_ -= static_cast<std::uint32_t>(to - from);
    if (count_ == 0) clear();  // the texts left behind go with the block
}

// The order of the slots survives as long as the landing columns are empty: after erase(2, 4),
// shift_left(4, 2) turns column 5 into 3.
void RowTexts::shift_left(int first, int shift)
{
    for (Slot* slot = lower_bound(first); slot != block_.get() + count_; ++slot) slot->col -= shift;
}

void RowTexts::clear()
{
    *this = RowTexts();
}

void RowTexts::allocate(std::size_t bytes)
{
    // Offsets have 32 bits; the limit leaves one slot of margin for the rounding up below, where
    // 25 bytes become 3 slots, or 36 bytes.
    if (bytes > std::numeric_limits<std::uint32_t>::max() - sizeof(Slot))
        throw std::length_error("the texts of a row exceed 4 GB");
    capacity_ = static_cast<std::uint32_t>((bytes + sizeof(Slot) - 1) / sizeof(Slot));
    block_ = std::make_unique_for_overwrite<Slot[]>(capacity_);
    count_ = 0;
    texts_ = static_cast<std::uint32_t>(capacity_ * sizeof(Slot));
}

RowTexts RowTexts::packed(const Change* change, bool spare) const
{
    const std::size_t count = count_ + (change && change->inserted ? 1 : 0);
    std::size_t total = count * sizeof(Slot) + (change ? change->text.size() : 0);
    for (std::size_t i = 0; i < count_; ++i)
        if (!change || change->inserted || i != change->at) total += block_[i].size;
    // 100 bytes become 150, so a series of growing edits does not rebuild the block each time.
    if (spare) total += total / 2;
    RowTexts out;
    if (count == 0) return out;
    out.allocate(total);
    std::size_t from = 0;  // the next slot of this row to copy
    for (std::size_t i = 0; i < count; ++i) {
        Slot slot{};
        std::string_view text;
        if (change && i == change->at) {
            slot.col = change->col;
            text = change->text;
            if (!change->inserted) ++from;
        } else {
            slot = block_[from++];
            // Read before slot.offset is changed: the copied slot still holds the text's place in
            // the old block.
            text = text_of(slot);
        }
        out.texts_ -= static_cast<std::uint32_t>(text.size());
        std::memcpy(out.bytes() + out.texts_, text.data(), text.size());
        slot.offset = out.texts_;
        slot.size = static_cast<std::uint32_t>(text.size());
        out.block_[i] = slot;
        out.count_ = static_cast<std::uint32_t>(i + 1);
    }
    return out;
}

bool RowTexts::operator==(const RowTexts& other) const
{
    if (count_ != other.count_) return false;
    const std::span<const Slot> mine = used();
    const std::span<const Slot> theirs = other.used();
    // Cells are compared rather than blocks, since equal rows may differ in the order of their
    // texts, unused bytes and capacity.
    for (std::size_t i = 0; i < count_; ++i)
        if (mine[i].col != theirs[i].col || text_of(mine[i]) != other.text_of(theirs[i])) return false;
    return true;
}

}  // namespace menu::spreadsheet
