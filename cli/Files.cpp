// SPDX-License-Identifier: GPL-3.0-or-later
// Standard input, standard output and a script file as stream buffers over
// their file descriptors, each keeping why its first read or write failed,
// so the tool can stop there and name the reason on standard error. A
// descriptor the caller made non-blocking is waited for with poll, so it
// reads and writes as a blocking one does.

#include "CliTool.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace skillcalc::cli {

namespace {

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Waits until `fd` is ready for `events`; false (with errno set) when poll fails.
bool WaitUntilReady(int fd, short events) {
    pollfd wanted{fd, events, 0};
    for (;;) {
        if (poll(&wanted, 1, -1) >= 0) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace

// Moves bytes between one array and a descriptor, and keeps the first failure's text in failure_
// so that later reads and writes stop at once. underflow refills the array, while overflow and
// sync both empty it through Flush. The read and write areas share that array, so one buffer
// serves one direction. OpenScriptFile turns a failed open into a buffer whose first read ends,
// and FailureOf gives the reason once the stream has stopped.
FileBuffer::FileBuffer(int fd, bool owned) : fd_(fd), owned_(owned) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FileBuffer::~FileBuffer() {
    // Pending bytes must go out before the descriptor is closed.
    Flush();
    if (owned_ && fd_ >= 0) close(fd_);
}

std::unique_ptr<FileBuffer> FileBuffer::Failed(int error) {
    auto buffer = std::make_unique<FileBuffer>(-1, false);
    buffer->failure_ = std::strerror(error);
    return buffer;
}

FileBuffer::int_type FileBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!failure_.empty()) return traits_type::eof();
    ssize_t got = 0;
    for (;;) {
        got = read(fd_, buffer_.data(), buffer_.size());
        if (got >= 0) break;
        if (errno == EINTR) continue;
        if (!WouldBlock(errno) || !WaitUntilReady(fd_, POLLIN)) break;
    }
    if (got < 0) failure_ = std::strerror(errno);
    if (got <= 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(*gptr());
}

FileBuffer::int_type FileBuffer::overflow(int_type c) {
    if (!Flush()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int FileBuffer::sync() { return Flush() ? 0 : -1; }

bool FileBuffer::Flush() {
    if (!failure_.empty()) return false;
    const char* next = pbase();
    while (next < pptr()) {
        const ssize_t written = write(fd_, next, static_cast<std::size_t>(pptr() - next));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && WouldBlock(errno) && WaitUntilReady(fd_, POLLOUT)) continue;
        if (written <= 0) {
            failure_ = written < 0 ? std::strerror(errno) : "nothing was written";
            break;
        }
        next += written;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return failure_.empty();
}

std::unique_ptr<std::streambuf> OpenScriptFile(const std::string& path) {
    int fd = -1;
    do {
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return FileBuffer::Failed(errno);
    return std::make_unique<FileBuffer>(fd, true);
}

std::string FailureOf(const std::streambuf* buffer) {
    const auto* file = dynamic_cast<const FileBuffer*>(buffer);
    return file ? file->Failure() : std::string();
}

}  // namespace skillcalc::cli
