#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

// Collects output in one large buffer and hands it to a file descriptor with write(2), so that
// millions of short lines cost few system calls and the memory stays the buffer's size.
class OutputBuffer {
public:
    static constexpr std::size_t kCapacity = 64 * 1024;

    explicit OutputBuffer(int fd);

    void Append(std::string_view text);
    void AppendLine(std::string_view text) {
        Append(text);
        Append(std::string_view("\n", 1));
    }
    // The first length characters of a line buffer and a line feed. The whole buffer is moved at
    // once: a copy of fixed size is far cheaper than one of the exact length, and this runs once
    // for every generated line.
    template <std::size_t N> void AppendLine(const std::array<char, N>& line, std::size_t length) {
        if (N + 1 > buffer_.size() - used_) Flush();
        std::memcpy(buffer_.data() + used_, line.data(), N);
        buffer_[used_ + length] = '\n';
        used_ += length + 1;
    }
    // Writes out what is buffered; false once any write has failed.
    bool Flush();
    bool Failed() const { return error_ != 0; }
    // The errno of the first failed write, 0 while none has failed.
    int Error() const { return error_; }

private:
    void Write(const char* data, std::size_t size);

    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    int error_ = 0;
};
