#pragma once

#include "LineBatch.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

// The lines of a sorted, multiple-selection list: kept in ascending byte order of their text,
// each with its selection flag. Lines live in blocks of a bounded size, so that inserting or
// removing one moves at most a block's worth of small entries and finding a line by index walks
// the block sizes only; reads in ascending order reuse the last position found. Lines that come
// in a batch are sorted once and laid into the blocks in order, and keep their texts in the
// batch's block, which goes when its last line does.
class LineStore {
public:
    LineStore() = default;
    ~LineStore();
    LineStore(const LineStore&) = delete;
    LineStore& operator=(const LineStore&) = delete;

    // Inserts after any equal lines; returns the new line's index. Throws std::bad_alloc, with
    // nothing changed, when memory is short.
    int Add(std::string_view text);
    // Adds every line of the batch where Add would put it and empties the batch, whose block the
    // store takes over. Returns the new index of the line at follow, or, with follow -1, of the
    // batch's first line. Throws std::bad_alloc, with nothing changed, when memory is short.
    int AddBatch(LineBatch& batch, int follow);
    // False for an index out of range.
    bool Remove(int index);
    // Removes the lines at count indexes, which must be in range and ascending without repeats;
    // false, with nothing removed, when they are not.
    bool RemoveMany(const int* indexes, int count);
    void Clear();

    int Count() const { return count_; }
    int SelectedCount() const { return selectedCount_; }
    bool Valid(int index) const { return index >= 0 && index < count_; }

    std::string_view Text(int index) const;
    bool Selected(int index) const;
    void Select(int index, bool selected);
    void SelectAll(bool selected);

    // Writes up to max selected indexes in ascending order; returns how many were written.
    int SelectedIndexes(int* out, int max) const;

private:
    // The key decides most comparisons without touching the text. Entries are plain values so
    // that a block moves them as bytes.
    struct Line {
        std::uint64_t key = 0;
        const char* text = nullptr;
        std::uint32_t size = 0;
        bool selected = false;
        // The text lies in a batch's block rather than in an allocation of its own.
        bool pooled = false;

        std::string_view View() const { return {text, size}; }
    };
    using Block = std::vector<Line>;

    // A batch's block and how many of the store's lines still lie in it.
    struct Pool {
        LineBatch::Block block;
        std::size_t lines = 0;
    };

    static constexpr std::size_t kBlockLimit = 256;
    // Blocks laid out in order are filled this far, leaving room for lines added one at a time.
    static constexpr std::size_t kBlockFill = kBlockLimit * 3 / 4;

    static bool Less(std::uint64_t key, std::string_view text, const Line& line);
    void Release(const Line& line);
    int AddEach(LineBatch& batch, int follow);

    // Block and offset of index, which must be valid.
    std::pair<std::size_t, std::size_t> Locate(int index) const;
    int StartOf(std::size_t block) const;
    void ForgetCursor() const;

    std::vector<Block> blocks_;
    std::vector<int> sizes_;
    std::map<const char*, Pool> pools_;
    int count_ = 0;
    int selectedCount_ = 0;
    mutable std::size_t cursorBlock_ = 0;
    mutable int cursorStart_ = 0;
};
