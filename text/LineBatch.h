#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

// Lines gathered to be handed to a list in one call. Their texts lie end to end in one block,
// which the list takes over whole instead of copying line by line.
class LineBatch {
public:
    // Room for lines lines of up to longest characters each, taken at once so that filling the
    // batch allocates nothing. Throws std::bad_alloc, leaving the batch empty.
    void Reserve(std::size_t lines, std::size_t longest);

    // Room for the next line and its terminator; Commit takes the line written there. Both need
    // room left of what Reserve took.
    std::span<char> Room();
    void Commit();
    // Copies one line in, cut at its first zero byte or at the reserved length.
    void Append(std::string_view text);

    std::size_t Count() const { return lines_.size(); }
    std::span<const std::string_view> Lines() const { return lines_; }

    // The block the lines' texts lie in; the batch is empty afterwards.
    struct FreeBlock {
        void operator()(char* block) const { std::free(block); }
    };
    using Block = std::unique_ptr<char[], FreeBlock>;
    Block TakeBlock();

private:
    Block block_;
    std::size_t used_ = 0;
    std::size_t longest_ = 0;
    std::size_t lineRoom_ = 0;
    std::vector<std::string_view> lines_;
};
