/*
 * Replaces a file's content in one step, so a reader finds the old bytes or the new ones, never a
 * part. Write fills a temporary file beside the target and flushes it before the rename; the other
 * way round, a power loss could leave a cut file under the real name. A crash before the rename
 * leaves the temporary behind. RemoveStale finds it by the name that CreateTemporary builds and
 * IsTemporaryName checks, so these must agree.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"

namespace Platform {
namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
        // broken off by a signal is tried again.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string Suffix() {
    static std::mt19937 gen{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // sizeof counts the closing zero byte, so the last letter is at 63 - 2 = 61.
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    std::string s(6, 'x');
    for (char& c : s) c = letters[pick(gen)];
    return s;
}

// Creates a new temporary file beside the target; -1 when none can be made.
int CreateTemporary(const std::string& path, std::string& tmp) {
    const std::string folder = FolderOf(path);
    for (int attempt = 0; attempt < 64; ++attempt) {
        // Same folder as the target, because rename cannot cross file systems. "data/save" gives
        // "data/.save.vqtmp-" plus six characters.
        tmp = folder + "/." + NameOf(path) + AtomicFile::Marker + Suffix();
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

} // namespace

bool AtomicFile::Write(const std::string& path, const std::string& bytes, bool ownerOnly) {
    std::string tmp;
    const int fd = CreateTemporary(path, tmp);
    if (fd < 0) {
        Log::Error("file: cannot create a temporary file for " + path + ": " + std::strerror(errno));
        return false;
    }
    // The umask may have taken bits off the creation mode; the mode is exactly this.
    bool ok = ::fchmod(fd, ownerOnly ? 0600 : 0644) == 0;
    ok = ok && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved before close and unlink, which may change errno.
    const int err = errno;
    // close stands first in the expression so the descriptor is released even when an earlier step
    // failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("file: cannot write " + path + ": " + std::strerror(err));
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int renameErr = errno;
        ::unlink(tmp.c_str());
        Log::Error("file: cannot replace " + path + ": " + std::strerror(renameErr));
        return false;
    }
    // The new content is already in place, so a failed folder flush is only a warning and Write
    // still returns true.
    if (!SyncFolder(FolderOf(path))) Log::Warning("file: the folder of " + path + " could not be flushed");
    return true;
}

bool AtomicFile::SyncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool AtomicFile::IsTemporaryName(const std::string& fileName) {
    const auto at = fileName.rfind(Marker);
    // A bare ".vqtmp-abcdef" is turned away because its marker sits at 0, with no target name
    // before it. rfind takes the last marker, so a target whose own name holds one is still
    // recognised.
    return !fileName.empty() && fileName[0] == '.' && at != std::string::npos && at > 0 &&
           fileName.size() == at + std::strlen(Marker) + 6;
}

int AtomicFile::RemoveStale(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // The temporary of a Write still under way matches too, so nothing may be writing to the
        // folder while this runs.
        if (!IsTemporaryName(name)) continue;
        const std::string full = dir + "/" + name;
        struct stat st {};
        // lstat looks at the entry itself, so links and folders with a matching name are left
        // alone.
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(full.c_str()) == 0) {
            ++removed;
            Log::Message("file: removed the unfinished temporary file " + full);
        }
    }
    ::closedir(d);
    return removed;
}

} // namespace Platform
