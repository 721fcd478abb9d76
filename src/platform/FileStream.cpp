/*
 * Holds one C stdio stream, open for binary reading and writing, that Open creates and Close or
 * the destructor releases. Every other call works at the stream's single shared position, so a
 * Seek must come between a Write and a ReadToEnd, as C requires when an update stream changes
 * direction.
 */
#include "platform/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

std::unique_ptr<FileStream> FileStream::Open(const std::string& path, Mode mode) {
    std::FILE* f = nullptr;
    if (mode == Mode::Create) {
        // A file the game creates is its owner's only, whatever the umask.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return nullptr;
        ::fchmod(fd, 0600);
        f = ::fdopen(fd, "w+b");
        // Until fdopen succeeds the descriptor is still ours to close; afterwards fclose closes it
        // with the stream.
        if (!f) {
            ::close(fd);
            return nullptr;
        }
    } else {
        f = std::fopen(path.c_str(), "r+b");
    }
    if (!f) return nullptr;
    return std::unique_ptr<FileStream>(new FileStream(path, f));
}

FileStream::~FileStream() { Close(); }

bool FileStream::Write(const std::string& bytes) {
    if (!file_) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

std::optional<std::string> FileStream::ReadToEnd() {
    if (!file_) return std::nullopt;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) out.append(buf, n);
    // fread gives 0 both at the end and on an error, so partly read bytes are dropped here instead
    // of passing for the whole file.
    if (std::ferror(file_)) return std::nullopt;
    return out;
}

bool FileStream::Seek(long offset) { return file_ && std::fseek(file_, offset, SEEK_SET) == 0; }

long FileStream::Length() {
    if (!file_) return -1;
    // The position is put back afterwards: at byte 10 of a 50-byte file this returns 50 and the
    // next read still starts at 10.
    const long here = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    const long end = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return end;
}

void FileStream::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

} // namespace Platform
