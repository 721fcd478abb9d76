#include "platform/FileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace Platform {
namespace {
std::string& DataRootRef() {
    static std::string root = FileSystem::DefaultDataRoot();
    return root;
}
std::string& AssetRootRef() {
    static std::string root = [] {
        if (const char* env = std::getenv("VQ_ASSET_DIR"); env && *env) return std::string(env);
        return std::string(VQ_DEFAULT_ASSET_DIR);
    }();
    return root;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
} // namespace

const std::string& FileSystem::DataRoot() { return DataRootRef(); }
void FileSystem::SetDataRoot(const std::string& dir) { DataRootRef() = dir; }
const std::string& FileSystem::AssetRoot() { return AssetRootRef(); }
void FileSystem::SetAssetRoot(const std::string& dir) { AssetRootRef() = dir; }

std::string FileSystem::DefaultDataRoot() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return Join(x, "velloquin");
    if (const char* h = std::getenv("HOME"); h && *h) return Join(Join(h, ".local/share"), "velloquin");
    return "velloquin-data";
}

std::string FileSystem::Parent(const std::string& path) { return fs::path(path).parent_path().string(); }

std::string FileSystem::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return (fs::path(a) / b).string();
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileSystem::CreateDirectories(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

std::optional<std::string> FileSystem::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool FileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes, bool ownerOnly) {
    fs::path p(path);
    if (p.has_parent_path()) CreateDirectories(p.parent_path().string());
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ownerOnly ? 0600 : 0644);
    if (fd < 0) {
        Log::Error("file: cannot write " + tmp);
        return false;
    }
    if (ownerOnly) ::fchmod(fd, 0600);
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        Log::Error("file: cannot replace " + path);
        return false;
    }
    return true;
}

bool FileSystem::CopyFileAtomic(const std::string& from, const std::string& to, bool ownerOnly) {
    auto bytes = ReadFile(from);
    if (!bytes) {
        Log::Error("file: cannot read " + from);
        return false;
    }
    return WriteFileAtomic(to, *bytes, ownerOnly);
}

bool FileSystem::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileSystem::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

std::int64_t FileSystem::Size(const std::string& path) {
    std::error_code ec;
    auto s = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(s);
}

std::string FileSystem::KeepAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".damaged-" + std::to_string(n);
        if (Exists(aside)) continue;
        if (Rename(path, aside)) return aside;
        return "";
    }
    return "";
}

std::vector<std::string> FileSystem::List(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
    return out;
}

} // namespace Platform
