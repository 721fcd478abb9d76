/*
 * Gives path, folder and whole-file operations over std::filesystem and POSIX calls, reporting
 * failure mostly through return values. The two root folders are process-wide state, worked out at
 * first use and kept until a setter replaces them. Writes and copies end in AtomicFile::Write,
 * while KeepAside relies on Rename to flush the folders. PrepareDataRoot readies the folder it is
 * given but does not make it the data root; that takes SetDataRoot.
 */
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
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
        // A variable that is set but empty counts as unset, so the built-in folder is used.
        if (const char* env = std::getenv("VQ_ASSET_DIR"); env && *env) return std::string(env);
        return std::string(VQ_DEFAULT_ASSET_DIR);
    }();
    return root;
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
    // An absolute b replaces a: joining "/data" and "/tmp/x" gives "/tmp/x".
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

// Every folder made here is the owner's only.
bool FileSystem::CreateDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    fs::path built;
    for (const auto& part : fs::path(dir)) {
        built /= part;
        // For "/home/u/new/" this passes over the root, the folders already there, whose mode
        // stays as it is, and the empty part after the last slash; only "new" is made.
        if (part.empty() || part == "/" || fs::is_directory(built, ec)) continue;
        // EEXIST is let through because another process may have made the folder since the check.
        // If the name belongs to a plain file instead, the closing is_directory test returns
        // false.
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return fs::is_directory(dir, ec);
}

bool FileSystem::PrepareDataRoot(const std::string& dir) {
    if (!CreateDirectories(dir)) return false;
    // CreateDirectories leaves the mode of an existing folder alone, so it is set here. A failure
    // is logged but does not stop the start.
    if (::chmod(dir.c_str(), 0700) != 0) Log::Warning("file: cannot make " + dir + " private");
    int removed = AtomicFile::RemoveStale(dir);
    std::error_code ec;
    // Goes one level down only, and skips symbolic links so that the clean-up stays inside this
    // folder.
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_directory(ec) && !e.is_symlink(ec)) removed += AtomicFile::RemoveStale(e.path().string());
    if (removed > 0) Log::Message("file: " + std::to_string(removed) + " unfinished temporary files removed");
    return true;
}

std::optional<std::string> FileSystem::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, not on in, so it comes back as an empty text and not
    // as nullopt.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool FileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes, bool ownerOnly) {
    fs::path p(path);
    if (p.has_parent_path()) CreateDirectories(p.parent_path().string());
    return AtomicFile::Write(path, bytes, ownerOnly);
}

bool FileSystem::CopyFileAtomic(const std::string& from, const std::string& to, bool ownerOnly) {
    auto bytes = ReadFile(from);
    if (!bytes) {
        Log::Error("file: cannot read " + from);
        return false;
    }
    return WriteFileAtomic(to, *bytes, ownerOnly);
}

// The folders are flushed, so the new name is what the disk holds after a power loss.
bool FileSystem::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    // A bare file name has no parent part; it lies in the working folder, so "." is flushed.
    const std::string toFolder = Parent(to).empty() ? "." : Parent(to);
    const std::string fromFolder = Parent(from).empty() ? "." : Parent(from);
    AtomicFile::SyncFolder(toFolder);
    if (fromFolder != toFolder) AtomicFile::SyncFolder(fromFolder);
    return true;
}

bool FileSystem::Remove(const std::string& path) {
    std::error_code ec;
    // Also false when nothing was there to remove. A folder goes only if it is empty.
    return fs::remove(path, ec);
}

std::int64_t FileSystem::Size(const std::string& path) {
    std::error_code ec;
    auto s = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(s);
}

std::string FileSystem::KeepAside(const std::string& path) {
    // Takes the lowest free number, so earlier kept copies are not overwritten: with ".damaged-1"
    // present the file becomes ".damaged-2". A failed rename ends the search, and so does having
    // all 999 names taken.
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
    // Bare names of files and folders alike, in no set order; a folder that cannot be opened gives
    // an empty list.
    for (auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
    return out;
}

} // namespace Platform
