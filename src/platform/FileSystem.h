#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The only way game code reaches files. Paths are plain UTF-8 texts.
class FileSystem {
public:
    // Where the player's files live (preferences, user database, master copy, id files).
    static const std::string& DataRoot();
    static void SetDataRoot(const std::string& dir);
    // The install's read-only assets (shipped master database, texts, art, sounds, config).
    static const std::string& AssetRoot();
    static void SetAssetRoot(const std::string& dir);
    // The XDG data folder of the user for this game.
    static std::string DefaultDataRoot();

    static std::string Join(const std::string& a, const std::string& b);
    // The folder part of `path` ("" when it has none).
    static std::string Parent(const std::string& path);
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // Missing folders are made with mode 0700.
    static bool CreateDirectories(const std::string& dir);
    // At start: the data root exists with mode 0700, and the temporary files of writes that
    // were cut off (in it and its folders) are gone.
    static bool PrepareDataRoot(const std::string& dir);
    static std::optional<std::string> ReadFile(const std::string& path);
    // Through AtomicFile: a unique temporary file beside `path`, flushed, renamed into place,
    // the folder flushed. Mode 0600, or 0644 when `ownerOnly` is false.
    static bool WriteFileAtomic(const std::string& path, const std::string& bytes, bool ownerOnly = true);
    // Copies through a temporary file and a rename, so `to` is never half written.
    static bool CopyFileAtomic(const std::string& from, const std::string& to, bool ownerOnly = true);
    // Renames and flushes the folders involved.
    static bool Rename(const std::string& from, const std::string& to);
    static bool Remove(const std::string& path);
    static std::int64_t Size(const std::string& path);
    // Moves a damaged file aside under "<path>.damaged-<n>" and returns the new name ("" on failure).
    static std::string KeepAside(const std::string& path);
    static std::vector<std::string> List(const std::string& dir);
};

} // namespace Platform
