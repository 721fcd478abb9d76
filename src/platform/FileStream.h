#pragma once
// An open file for reading and writing, for the few callers that hold a file open.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

class FileStream {
public:
    enum class Mode {
        Create,        // made anew (an existing file is emptied)
        OpenExisting,  // opened as it is, not emptied; fails when missing
    };
    // Null when the file cannot be opened that way.
    static std::unique_ptr<FileStream> Open(const std::string& path, Mode mode);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    const std::string& Path() const { return path_; }
    bool IsOpen() const { return file_ != nullptr; }
    bool Write(const std::string& bytes);
    // Everything from the current position to the end.
    std::optional<std::string> ReadToEnd();
    bool Seek(long offset);
    long Length();
    void Close();

private:
    FileStream(std::string path, std::FILE* f) : path_(std::move(path)), file_(f) {}
    std::string path_;
    std::FILE* file_ = nullptr;
};

} // namespace Platform
