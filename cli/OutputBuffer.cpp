/*
 * Gathers text until the next piece does not fit, then empties the buffer; a piece larger than the
 * whole buffer is written directly, after the flush that keeps the order.
 */
#include "OutputBuffer.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

OutputBuffer::OutputBuffer(int fd) : fd_(fd), buffer_(kCapacity) {}

void OutputBuffer::Append(std::string_view text) {
    if (text.empty()) return;
    if (text.size() > buffer_.size() - used_) {
        Flush();
        if (text.size() > buffer_.size()) {
            Write(text.data(), text.size());
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, text.data(), text.size());
    used_ += text.size();
}

bool OutputBuffer::Flush() {
    Write(buffer_.data(), used_);
    used_ = 0;
    return !Failed();
}

void OutputBuffer::Write(const char* data, std::size_t size) {
    while (size > 0 && !Failed()) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            // An interrupted write is tried again with the same bytes; another error is kept and
            // ends the loop.
            if (errno != EINTR) error_ = errno;
            continue;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}
