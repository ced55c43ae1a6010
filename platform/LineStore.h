#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// The lines of a sorted, multiple-selection list: kept in ascending byte order of their text,
// each with its selection flag. Lines live in blocks of a bounded size, so that inserting or
// removing one moves at most a block's worth of small entries and finding a line by index walks
// the block sizes only; reads in ascending order reuse the last position found.
class LineStore {
public:
    LineStore() = default;
    ~LineStore();
    LineStore(const LineStore&) = delete;
    LineStore& operator=(const LineStore&) = delete;

    // Inserts after any equal lines; returns the new line's index. Throws std::bad_alloc, with
    // nothing changed, when memory is short.
    int Add(std::string_view text);
    // False for an index out of range.
    bool Remove(int index);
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
    // The first eight bytes, most significant first, decide most comparisons without touching
    // the text. Entries are plain values so that a block moves them as bytes.
    struct Line {
        std::uint64_t key = 0;
        char* text = nullptr;
        std::uint32_t size = 0;
        bool selected = false;

        std::string_view View() const { return {text, size}; }
    };
    using Block = std::vector<Line>;

    static constexpr std::size_t kBlockLimit = 256;

    static std::uint64_t KeyOf(std::string_view text);
    static bool Less(std::uint64_t key, std::string_view text, const Line& line);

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
