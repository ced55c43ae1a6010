#pragma once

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
    // Room for size characters (at most kCapacity) at the end of what is buffered, to be built
    // in place and then taken by Commit. Flushes first when the room is short.
    char* Reserve(std::size_t size) {
        if (size > buffer_.size() - used_) Flush();
        return buffer_.data() + used_;
    }
    void Commit(std::size_t size) { used_ += size; }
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
