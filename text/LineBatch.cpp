/*
 * Packs lines into one malloc block: Reserve sets the capacity and must come first, Room with
 * Commit or Append alone adds each line, and TakeBlock gives the block away, after which Reserve
 * is needed again.
 */
#include "LineBatch.h"

#include <cstring>
#include <new>

void LineBatch::Reserve(std::size_t lines, std::size_t longest) {
    block_.reset();
    lines_.clear();
    used_ = 0;
    longest_ = longest;
    lineRoom_ = 0;
    // Room that no line is written into costs address space only.
    const std::size_t bytes = lines * (longest + 1) + 1;
    block_.reset(static_cast<char*>(std::malloc(bytes)));
    if (!block_) throw std::bad_alloc();
    lines_.reserve(lines);
    lineRoom_ = lines;
}

std::span<char> LineBatch::Room() { return {block_.get() + used_, longest_ + 1}; }

void LineBatch::Commit() {
    char* text = block_.get() + used_;
    const std::size_t size = strnlen(text, longest_);
    lines_.emplace_back(text, size);
    // The terminator is not counted, so the next line starts on top of it: "ab" and "cde" end up
    // as "abcde".
    used_ += size;
}

void LineBatch::Append(std::string_view text) {
    const std::span<char> room = Room();
    const std::size_t size = std::min(text.size(), longest_);
    std::memcpy(room.data(), text.data(), size);
    room[size] = '\0';
    Commit();
}

LineBatch::Block LineBatch::TakeBlock() {
    lines_.clear();
    lineRoom_ = 0;
    used_ = 0;
    return std::move(block_);
}
