#pragma once
// The one way a private file is replaced: a new temporary file with a unique name in the same
// folder (created exclusively, never through a link, owner-only whatever the umask), written
// and flushed to the disk, renamed over the target, and the folder flushed so the rename
// itself survives a power loss. A failure at any step leaves the previous file whole.
#include <string>

namespace Platform {

class AtomicFile {
public:
    // Replaces `path` with `bytes`; mode 0600, or 0644 when `ownerOnly` is false. Logs and
    // returns false on failure.
    static bool Write(const std::string& path, const std::string& bytes, bool ownerOnly = true);
    // Flushes a folder's entries (after a rename or a create in it).
    static bool SyncFolder(const std::string& dir);
    // Removes the temporary files an interrupted write left in `dir`; returns how many.
    static int RemoveStale(const std::string& dir);
    // Whether a file name is one of this writer's temporary names.
    static bool IsTemporaryName(const std::string& fileName);
    // The part every temporary name carries: ".<target name>.vqtmp-<6 letters>".
    static constexpr const char* Marker = ".vqtmp-";
};

} // namespace Platform
