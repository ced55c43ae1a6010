#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of a sorted, multiple-selection list: kept in ascending byte order of their text,
// each with its selection flag. Lines live in blocks of a bounded size, so that inserting or
// removing one moves at most a block's worth of lines and finding a line by index walks the
// block sizes only; reads in ascending order reuse the last position found.
class LineStore {
public:
    // Inserts after any equal lines; returns the new line's index.
    int Add(std::string text);
    // False for an index out of range.
    bool Remove(int index);
    void Clear();

    int Count() const { return count_; }
    int SelectedCount() const { return selectedCount_; }
    bool Valid(int index) const { return index >= 0 && index < count_; }

    const std::string& Text(int index) const;
    bool Selected(int index) const;
    void Select(int index, bool selected);
    void SelectAll(bool selected);

    // Writes up to max selected indexes in ascending order; returns how many were written.
    int SelectedIndexes(int* out, int max) const;

private:
    struct Line {
        std::string text;
        bool selected = false;
    };
    using Block = std::vector<Line>;

    static constexpr std::size_t kBlockLimit = 256;

    // Block and offset of index, which must be valid.
    std::pair<std::size_t, std::size_t> Locate(int index) const;
    int StartOf(std::size_t block) const;
    void ForgetCursor() const;

    std::vector<Block> blocks_;
    std::vector<int> sizes_;
    int count_ = 0;
    int selectedCount_ = 0;
    mutable std::size_t cursorBlock_ = 0;
    mutable int cursorStart_ = 0;
};
