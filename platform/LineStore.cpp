/*
 * Keeps lines of text sorted in a row of blocks, while callers address them by one flat index
 * across all blocks. Add finds a line's place by binary search and splits a block that grows past
 * its limit, so an insertion shifts entries of one block rather than of the whole list.
 * Index-based calls go through Locate, which walks from a remembered block, the cursor. The block
 * sizes, the two counts and the cursor must change together with the blocks. Each line's text is
 * its own heap array, freed by Remove or Clear.
 */
#include "platform/LineStore.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

LineStore::~LineStore() { Clear(); }

// Packs the first eight bytes with the first one highest, so that comparing two keys as numbers
// orders them as unsigned bytes; "AB" gives 0x4142000000000000.
std::uint64_t LineStore::KeyOf(std::string_view text) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const auto byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
        key = (key << 8) | byte;
    }
    return key;
}

// Texts hold no zero bytes, so equal keys mean equal first eight bytes and, if either text is
// shorter than eight, equal texts.
bool LineStore::Less(std::uint64_t key, std::string_view text, const Line& line) {
    if (key != line.key) return key < line.key;
    // With equal keys the shorter text sorts first: "ABCDEFGH" (8) comes before "ABCDEFGHI" (9).
    if (text.size() <= 8 || line.size <= 8) return text.size() < line.size;
    return text.substr(8) < line.View().substr(8);
}

void LineStore::ForgetCursor() const {
    cursorBlock_ = 0;
    cursorStart_ = 0;
}

int LineStore::StartOf(std::size_t block) const {
    return std::accumulate(sizes_.begin(), sizes_.begin() + static_cast<std::ptrdiff_t>(block), 0);
}

// The index must be valid, since neither walk checks for the end of the blocks. With sizes 3, 4, 2
// and the cursor at the start, index 5 passes the first block and gives block 1, offset 2.
// Neighbouring indexes then cost hardly a step.
std::pair<std::size_t, std::size_t> LineStore::Locate(int index) const {
    if (cursorBlock_ >= blocks_.size()) ForgetCursor();
    std::size_t block = cursorBlock_;
    int start = cursorStart_;
    while (index < start) {
        --block;
        start -= sizes_[block];
    }
    while (index >= start + sizes_[block]) {
        start += sizes_[block];
        ++block;
    }
    cursorBlock_ = block;
    cursorStart_ = start;
    return {block, static_cast<std::size_t>(index - start)};
}

int LineStore::Add(std::string_view text) {
    if (blocks_.empty()) {
        blocks_.emplace_back();
        sizes_.push_back(0);
    }
    const std::uint64_t key = KeyOf(text);
    // The first block whose last line sorts after the text takes it; past all of them, the last.
    auto after = std::upper_bound(
        blocks_.begin(), blocks_.end(), text,
        [key](std::string_view t, const Block& b) { return !b.empty() && Less(key, t, b.back()); });
    const std::size_t block = after == blocks_.end()
                                  ? blocks_.size() - 1
                                  : static_cast<std::size_t>(after - blocks_.begin());
    Block& lines = blocks_[block];
    // The upper bound puts a duplicate after its equals, so equal texts stay in order of arrival.
    auto at =
        std::upper_bound(lines.begin(), lines.end(), text,
                         [key](std::string_view t, const Line& l) { return Less(key, t, l); });
    const std::size_t offset = static_cast<std::size_t>(at - lines.begin());

    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    lines.insert(at, Line{key, copy.get(), static_cast<std::uint32_t>(text.size()), false});
    // Given up only once the insert has succeeded; if that throws, the copy is still freed here.
    copy.release();
    ++sizes_[block];
    ++count_;
    // Taken before the split, which moves lines between blocks but leaves their flat indexes
    // alone.
    const int index = StartOf(block) + static_cast<int>(offset);

    if (lines.size() > kBlockLimit) {
        // A failed split leaves one block over its limit, which is harmless.
        try {
            Block upper(lines.begin() + kBlockLimit / 2, lines.end());
            blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1,
                           std::move(upper));
            sizes_.insert(sizes_.begin() + static_cast<std::ptrdiff_t>(block) + 1,
                          static_cast<int>(blocks_[block + 1].size()));
            // Looked up again because the insertion into blocks_ can move the blocks and leave the
            // earlier reference dangling.
            Block& lower = blocks_[block];
            lower.erase(lower.begin() + kBlockLimit / 2, lower.end());
            sizes_[block] = static_cast<int>(lower.size());
        } catch (const std::bad_alloc&) {
            // If only the new size failed to go in, the upper block goes out again; the lower one
            // still holds all its lines.
            if (blocks_.size() > sizes_.size())
                blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1);
        }
        ForgetCursor();
    } else if (block < cursorBlock_) {
        // One more line ahead of the cursor's block moves its start up by one.
        ++cursorStart_;
    }
    return index;
}

bool LineStore::Remove(int index) {
    if (!Valid(index)) return false;
    const auto [block, offset] = Locate(index);
    Block& lines = blocks_[block];
    const Line line = lines[offset];
    if (line.selected) --selectedCount_;
    delete[] line.text;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(offset));
    --sizes_[block];
    --count_;
    // The last block stays even when empty, which is why Add tests for an empty block before it
    // looks at its back.
    if (lines.empty() && blocks_.size() > 1) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
        sizes_.erase(sizes_.begin() + static_cast<std::ptrdiff_t>(block));
        ForgetCursor();
    }
    return true;
}

void LineStore::Clear() {
    for (Block& lines : blocks_)
        for (Line& line : lines) delete[] line.text;
    blocks_.clear();
    sizes_.clear();
    count_ = 0;
    selectedCount_ = 0;
    ForgetCursor();
}

std::string_view LineStore::Text(int index) const {
    const auto [block, offset] = Locate(index);
    return blocks_[block][offset].View();
}

bool LineStore::Selected(int index) const {
    const auto [block, offset] = Locate(index);
    return blocks_[block][offset].selected;
}

void LineStore::Select(int index, bool selected) {
    const auto [block, offset] = Locate(index);
    Line& line = blocks_[block][offset];
    // Counts only a real change, so selecting a line twice leaves the count right.
    if (line.selected != selected) selectedCount_ += selected ? 1 : -1;
    line.selected = selected;
}

void LineStore::SelectAll(bool selected) {
    for (Block& lines : blocks_)
        for (Line& line : lines) line.selected = selected;
    selectedCount_ = selected ? count_ : 0;
}

// Writes the indexes in ascending order and stops at max, leaving out the rest.
int LineStore::SelectedIndexes(int* out, int max) const {
    int written = 0;
    int index = 0;
    for (const Block& lines : blocks_) {
        for (const Line& line : lines) {
            if (written >= max) return written;
            if (line.selected) out[written++] = index;
            ++index;
        }
    }
    return written;
}
