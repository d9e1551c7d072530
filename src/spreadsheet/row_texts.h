// The texts of one row of a sheet, in one block: a slot per cell that holds a text (its column,
// and the place and size of its text), ordered by column, from the front of the block, and the
// bytes of the texts from its back, with the free room between them. A cell costs 12 bytes
// besides its text, and a row 24 bytes and one allocation whatever its number of cells. The
// largest base, 400 000 rows of 4.4 million cells, loads in 112 MB where a string per cell (40
// bytes with its column) took 216 MB.
//
// A changed text that fits in its old place stays there, a longer one goes into the free room;
// when there is none, the block is rebuilt with the texts in use only and room to spare.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace menu::spreadsheet {

class RowTexts
{
  public:
    // One cell handed over with a whole row.
    struct Cell
    {
        int col;
        std::string_view text;
    };

    RowTexts() = default;
    RowTexts(const RowTexts& other);
    RowTexts& operator=(const RowTexts& other);
    RowTexts(RowTexts&& other) noexcept;
    RowTexts& operator=(RowTexts&& other) noexcept;
    ~RowTexts() = default;

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    // The bytes of the block: the slots, the texts and the room left.
    std::size_t block_bytes() const { return capacity_ * sizeof(Slot); }

    // The text at `col`: empty when the cell holds none. The view stays valid until the next
    // change to the row.
    std::string_view text(int col) const;
    bool has(int col) const;
    // Sets the text at `col`; an empty text removes the cell. The text may be a view of this row.
    void set(int col, std::string_view text);
    // Replaces every cell with `cells`, in one block of the exact size. Cells with an empty text,
    // a column outside [0, col_count) or a column not past the one before are skipped.
    void assign(std::span<const Cell> cells, int col_count);
    // Removes the cells of the columns [first, last).
    void erase(int first, int last);
    // Moves the cells of the columns from `first` on `shift` columns to the left; the columns
    // they land on must hold no cell.
    void shift_left(int first, int shift);
    // Removes every cell and gives the block back.
    void clear();
    // The same cells with the same texts.
    bool operator==(const RowTexts& other) const;

    // Visits every cell in column order: fn(col, text).
    template <class Fn>
    void for_each(Fn&& fn) const
    {
        for (const Slot& slot : used()) fn(static_cast<int>(slot.col), text_of(slot));
    }

  private:
    struct Slot
    {
        std::int32_t col;
        std::uint32_t offset;  // of the text, in bytes from the start of the block
        std::uint32_t size;
    };

    std::span<const Slot> used() const { return {block_.get(), count_}; }
    // The first slot whose column is not before `col`.
    Slot* lower_bound(int col);
    const Slot* lower_bound(int col) const;
    char* bytes() { return reinterpret_cast<char*>(block_.get()); }
    const char* bytes() const { return reinterpret_cast<const char*>(block_.get()); }
    std::string_view text_of(const Slot& slot) const { return {bytes() + slot.offset, slot.size}; }
    std::size_t free_room() const { return texts_ - count_ * sizeof(Slot); }
    // A change to one slot, made while the block is rebuilt: the slot at index `at` takes `text`,
    // and is a new one for `col` when `inserted`.
    struct Change
    {
        std::size_t at;
        bool inserted;
        int col;
        std::string_view text;
    };
    // Replaces the block with an empty one of at least `bytes` bytes, in whole slots.
    void allocate(std::size_t bytes);
    // This row in a new block that holds the texts in use only, after `change` if there is one.
    // With `spare`, the block has half as much room again for the texts and slots to come.
    RowTexts packed(const Change* change, bool spare) const;

    std::unique_ptr<Slot[]> block_;
    std::uint32_t capacity_ = 0;  // the block's size in slots
    std::uint32_t count_ = 0;     // slots in use, at the front of the block
    std::uint32_t texts_ = 0;     // where the texts start, in bytes from the start of the block
};

}  // namespace menu::spreadsheet
