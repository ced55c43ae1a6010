/*
 * Keeps list lines in sorted blocks beside a parallel vector of their sizes; Locate turns an index
 * into block and offset by walking those sizes from the last position found. Add places one line
 * by binary search and splits a block grown too long, while AddBatch merges a sorted batch with
 * the old lines into fresh blocks and swaps them in. The blocks, sizes, counts and cursor have to
 * change together, and the cursor is reset when blocks are renumbered. A text has its own
 * allocation or lies in a shared pool, and Release handles both.
 */
#include "LineStore.h"

#include "LineOrder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>

LineStore::~LineStore() { Clear(); }

bool LineStore::Less(std::uint64_t key, std::string_view text, const Line& line) {
    return LineOrder::Less(key, text, line.key, line.View());
}

void LineStore::Release(const Line& line) {
    if (!line.pooled) {
        delete[] line.text;
        return;
    }
    // Pools are keyed by the address their block starts at, so the pool holding a text has the
    // greatest start not above it. With blocks at 1000 and 5000, a text at 1200 finds 5000 here,
    // and one step back gives 1000.
    auto pool = pools_.upper_bound(line.text);
    --pool;
    if (--pool->second.lines == 0) pools_.erase(pool);
}

// Block 0 starting at index 0 holds for every layout, so the cursor can fall back on it after any
// change.
void LineStore::ForgetCursor() const {
    cursorBlock_ = 0;
    cursorStart_ = 0;
}

int LineStore::StartOf(std::size_t block) const {
    return std::accumulate(sizes_.begin(), sizes_.begin() + static_cast<std::ptrdiff_t>(block), 0);
}

std::pair<std::size_t, std::size_t> LineStore::Locate(int index) const {
    if (cursorBlock_ >= blocks_.size()) ForgetCursor();
    // cursorStart_ is the sum of the sizes before cursorBlock_. With sizes 100, 50 and 80 and the
    // cursor on block 1 at start 100, index 160 moves on to start 150 and gives block 2, offset
    // 10.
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
    const std::uint64_t key = LineOrder::Key(text);
    // The first block whose last line sorts after the text takes it; past all of them, the last.
    auto after = std::upper_bound(
        blocks_.begin(), blocks_.end(), text,
        [key](std::string_view t, const Block& b) { return !b.empty() && Less(key, t, b.back()); });
    // With blocks ending in "c" and "g", "d" goes into the second, and "x", past both, also goes
    // into the last, so order holds across blocks.
    const std::size_t block = after == blocks_.end()
                                  ? blocks_.size() - 1
                                  : static_cast<std::size_t>(after - blocks_.begin());
    Block& lines = blocks_[block];
    auto at =
        std::upper_bound(lines.begin(), lines.end(), text,
                         [key](std::string_view t, const Line& l) { return Less(key, t, l); });
    const std::size_t offset = static_cast<std::size_t>(at - lines.begin());

    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    lines.insert(at, Line{key, copy.get(), static_cast<std::uint32_t>(text.size()), false, false});
    // The store owns the text only from here; had insert thrown, copy would have freed it.
    copy.release();
    ++sizes_[block];
    ++count_;
    const int index = StartOf(block) + static_cast<int>(offset);

    // At 257 lines the lower block keeps 128 and the new one takes 129. The lower block is cut
    // last, so a failed allocation before that loses no line.
    if (lines.size() > kBlockLimit) {
        // A failed split leaves one block over its limit, which is harmless.
        try {
            Block upper(lines.begin() + kBlockLimit / 2, lines.end());
            blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1,
                           std::move(upper));
            sizes_.insert(sizes_.begin() + static_cast<std::ptrdiff_t>(block) + 1,
                          static_cast<int>(blocks_[block + 1].size()));
            Block& lower = blocks_[block];
            lower.erase(lower.begin() + kBlockLimit / 2, lower.end());
            sizes_[block] = static_cast<int>(lower.size());
        } catch (const std::bad_alloc&) {
            // One block more than sizes means that the second insert failed. The extra block holds
            // only copies of entries still in the lower one, so erasing it frees no text.
            if (blocks_.size() > sizes_.size())
                blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1);
        }
        ForgetCursor();
    } else if (block < cursorBlock_) {
        // A line added before the cursor's block moves that block's start up by one; one added
        // inside it or after it does not.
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
    Release(line);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(offset));
    // Locate has just put the cursor on this block, and its start does not depend on its own size,
    // so the cursor stays right.
    --sizes_[block];
    --count_;
    // A lone block stays even when empty, which is why Add tests for an empty block before reading
    // its last line.
    if (lines.empty() && blocks_.size() > 1) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
        sizes_.erase(sizes_.begin() + static_cast<std::ptrdiff_t>(block));
        ForgetCursor();
    }
    return true;
}

void LineStore::Clear() {
    for (Block& lines : blocks_)
        for (Line& line : lines)
            if (!line.pooled) delete[] line.text;
    // Pooled texts were passed over above because they have no allocation of their own; they go
    // with their blocks here.
    pools_.clear();
    blocks_.clear();
    sizes_.clear();
    count_ = 0;
    selectedCount_ = 0;
    ForgetCursor();
}

// The index is not checked, so callers test Valid first. The view points at the store's own bytes
// and ends with the line.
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
    // Only a real change of the flag is counted, so selecting a line twice adds one.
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

// A few lines among many are cheaper put in place one by one than by laying out every block anew.
int LineStore::AddEach(LineBatch& batch, int follow) {
    std::vector<int> placed;
    // Reserved ahead so that push_back cannot throw after an Add has succeeded, which would leave
    // a line the rollback does not know of.
    placed.reserve(batch.Count());
    try {
        for (std::string_view text : batch.Lines()) {
            placed.push_back(Add(text));
            // A line placed at or before the followed one pushes it down: with follow 5, a new
            // line at 3 makes it 6, one at 7 leaves it.
            if (placed.back() <= follow) ++follow;
        }
    } catch (const std::bad_alloc&) {
        // Taken out last first, each line is where its Add put it.
        for (auto at = placed.rbegin(); at != placed.rend(); ++at) Remove(*at);
        throw;
    }
    batch.TakeBlock();
    return follow;
}

int LineStore::AddBatch(LineBatch& batch, int follow) {
    const std::span<const std::string_view> added = batch.Lines();
    if (added.empty()) {
        batch.TakeBlock();
        return follow;
    }
    // With 1600 lines in the store, 99 new ones go one by one and 100 are merged. A negative
    // follow needs the merge, since AddEach does not note where the batch's first line lands.
    if (follow >= 0 && added.size() * 16 < static_cast<std::size_t>(count_))
        return AddEach(batch, follow);

    const LineOrder::Distinct distinct = LineOrder::Ascending(added);
    // Equal lines share one text, and the texts lie in the order of the list, so that reading
    // the lines in order reads memory in order.
    std::size_t bytes = 1;
    // The spare byte keeps a batch of nothing but empty lines from asking malloc for 0 bytes,
    // where a null result would pass for a failure.
    for (std::uint32_t line : distinct.first) bytes += added[line].size();
    LineBatch::Block texts(static_cast<char*>(std::malloc(bytes)));
    if (!texts) throw std::bad_alloc();

    const std::size_t total = static_cast<std::size_t>(count_) + added.size();
    std::vector<Block> blocks;
    std::vector<int> sizes;
    blocks.reserve((total + kBlockFill - 1) / kBlockFill);
    sizes.reserve(blocks.capacity());
    int followed = follow < 0 || follow >= count_ ? -1 : follow;
    // A follow past the old lines moves by the whole batch: with 10 lines, follow 10 and 3 added,
    // it becomes 13. Otherwise the merge below sets the result.
    int result = follow >= count_ ? follow + static_cast<int>(added.size()) : -1;
    int index = 0;
    auto put = [&](const Line& line) {
        if (blocks.empty() || blocks.back().size() == kBlockFill) {
            blocks.emplace_back();
            blocks.back().reserve(kBlockLimit);
            sizes.push_back(0);
        }
        blocks.back().push_back(line);
        ++sizes.back();
        ++index;
    };

    // Old lines go before new ones equal to them, as they would had the new come one by one.
    std::size_t block = 0;
    std::size_t offset = 0;
    // Keeps block and offset on an existing line, or past the last block, so that the merge never
    // reads from an empty or used-up block.
    auto skipEmpty = [&] {
        while (block < blocks_.size() && offset == blocks_[block].size()) {
            ++block;
            offset = 0;
        }
    };
    skipEmpty();
    int old = 0;
    auto putOld = [&] {
        // index is the place the next put fills, so it has to be read before the line is put.
        if (old == followed) result = index;
        put(blocks_[block][offset]);
        ++old;
        ++offset;
        skipEmpty();
    };
    char* at = texts.get();
    for (std::size_t d = 0; d < distinct.first.size(); ++d) {
        const std::string_view source = added[distinct.first[d]];
        std::memcpy(at, source.data(), source.size());
        const std::string_view text(at, source.size());
        at += source.size();
        const std::uint64_t key = LineOrder::Key(text);
        while (old < count_ && !Less(key, text, blocks_[block][offset])) putOld();
        // The batch's first line is the first of its text.
        if (follow < 0 && distinct.first[d] == 0) result = index;
        const Line line{key, text.data(), static_cast<std::uint32_t>(text.size()), false, true};
        for (std::uint32_t copy = 0; copy < distinct.count[d]; ++copy) put(line);
    }
    while (old < count_) putOld();

    // The last step that can throw; until here only locals have changed, so the store and the
    // batch are still as they were.
    auto pool = pools_.try_emplace(texts.get()).first;
    // Nothing below can fail.
    pool->second.block = std::move(texts);
    // Counts lines, not distinct texts, because Release runs once per line: three "a" and one "b"
    // make 4.
    pool->second.lines = added.size();
    // The returned block is dropped and freed at once, as the new lines point into the copy made
    // above.
    batch.TakeBlock();
    // Old entries were copied as plain values with their text pointers, so the former blocks can
    // go without freeing texts.
    blocks_.swap(blocks);
    sizes_.swap(sizes);
    count_ = static_cast<int>(total);
    ForgetCursor();
    return result;
}

bool LineStore::RemoveMany(const int* indexes, int count) {
    if (count <= 0) return true;
    if (indexes == nullptr) return false;
    // All indexes are checked before anything is removed, and the single sweep below relies on
    // their order.
    for (int i = 0; i < count; ++i)
        if (!Valid(indexes[i]) || (i > 0 && indexes[i] <= indexes[i - 1])) return false;
    // A few lines among many go one by one, the last first, so that the others stay in place.
    if (static_cast<std::size_t>(count) * 16 < static_cast<std::size_t>(count_)) {
        for (int i = count - 1; i >= 0; --i) Remove(indexes[i]);
        return true;
    }

    int index = 0;
    int next = 0;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        Block& lines = blocks_[b];
        std::size_t kept = 0;
        for (Line& line : lines) {
            if (next < count && indexes[next] == index) {
                if (line.selected) --selectedCount_;
                Release(line);
                ++next;
            } else {
                // kept never runs ahead of the line being read, so closing the gaps in place
                // overwrites no unread line.
                lines[kept++] = line;
            }
            ++index;
        }
        lines.resize(kept);
        sizes_[b] = static_cast<int>(kept);
    }
    count_ -= count;
    // Empty blocks go, but one always stays.
    std::size_t kept = 0;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        // Sizes 0, 5, 0 come out as 5 alone; 0, 0 keep the last block, as nothing was kept before
        // it.
        if (blocks_[b].empty() && !(kept == 0 && b + 1 == blocks_.size())) continue;
        if (kept != b) {
            blocks_[kept] = std::move(blocks_[b]);
            sizes_[kept] = sizes_[b];
        }
        ++kept;
    }
    blocks_.resize(kept);
    sizes_.resize(kept);
    ForgetCursor();
    return true;
}
