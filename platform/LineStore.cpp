#include "platform/LineStore.h"

#include <algorithm>
#include <numeric>

void LineStore::ForgetCursor() const {
    cursorBlock_ = 0;
    cursorStart_ = 0;
}

int LineStore::StartOf(std::size_t block) const {
    return std::accumulate(sizes_.begin(), sizes_.begin() + static_cast<std::ptrdiff_t>(block), 0);
}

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

int LineStore::Add(std::string text) {
    if (blocks_.empty()) {
        blocks_.emplace_back();
        sizes_.push_back(0);
    }
    // The first block whose last line sorts after the text takes it; past all of them, the last.
    auto after = std::upper_bound(
        blocks_.begin(), blocks_.end(), text,
        [](const std::string& t, const Block& b) { return !b.empty() && t < b.back().text; });
    const std::size_t block = after == blocks_.end()
                                  ? blocks_.size() - 1
                                  : static_cast<std::size_t>(after - blocks_.begin());
    Block& lines = blocks_[block];
    auto at = std::upper_bound(lines.begin(), lines.end(), text,
                               [](const std::string& t, const Line& l) { return t < l.text; });
    const std::size_t offset = static_cast<std::size_t>(at - lines.begin());
    lines.insert(at, Line{std::move(text), false});
    ++sizes_[block];
    ++count_;
    const int index = StartOf(block) + static_cast<int>(offset);

    if (lines.size() > kBlockLimit) {
        Block upper(std::make_move_iterator(lines.begin() + kBlockLimit / 2),
                    std::make_move_iterator(lines.end()));
        lines.erase(lines.begin() + kBlockLimit / 2, lines.end());
        sizes_[block] = static_cast<int>(lines.size());
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(upper));
        sizes_.insert(sizes_.begin() + static_cast<std::ptrdiff_t>(block) + 1,
                      static_cast<int>(blocks_[block + 1].size()));
        ForgetCursor();
    } else if (block < cursorBlock_) {
        ++cursorStart_;
    }
    return index;
}

bool LineStore::Remove(int index) {
    if (!Valid(index)) return false;
    const auto [block, offset] = Locate(index);
    Block& lines = blocks_[block];
    if (lines[offset].selected) --selectedCount_;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(offset));
    --sizes_[block];
    --count_;
    if (lines.empty() && blocks_.size() > 1) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
        sizes_.erase(sizes_.begin() + static_cast<std::ptrdiff_t>(block));
        ForgetCursor();
    }
    return true;
}

void LineStore::Clear() {
    blocks_.clear();
    sizes_.clear();
    count_ = 0;
    selectedCount_ = 0;
    ForgetCursor();
}

const std::string& LineStore::Text(int index) const {
    const auto [block, offset] = Locate(index);
    return blocks_[block][offset].text;
}

bool LineStore::Selected(int index) const {
    const auto [block, offset] = Locate(index);
    return blocks_[block][offset].selected;
}

void LineStore::Select(int index, bool selected) {
    const auto [block, offset] = Locate(index);
    Line& line = blocks_[block][offset];
    if (line.selected != selected) selectedCount_ += selected ? 1 : -1;
    line.selected = selected;
}

void LineStore::SelectAll(bool selected) {
    for (Block& lines : blocks_)
        for (Line& line : lines) line.selected = selected;
    selectedCount_ = selected ? count_ : 0;
}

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
