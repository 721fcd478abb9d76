#pragma once
// The game's own text files (the user-server id file "GenerateId.txt") below one base folder.
#include <memory>
#include <string>

#include "platform/FileStream.h"

namespace VQ {

class FileExtensions {
public:
    // The company folder below shared storage; the application folder is the package id.
    static inline const std::string CompanyName = "Talvern";

    // Shared storage + "/" + company + "/" + package id, or the app's data folder when the device
    // reports no shared storage (the desktop). Worked out once and kept for the run.
    static const std::string& BasePath();

    // An open read-write stream, or null (empty path, or a logged failure). force: start empty.
    static std::unique_ptr<Platform::FileStream> CreateFile(const std::string& path, bool force = true);

    // path is relative to BasePath; ".txt" is added when the name has none.
    static void WriteTextFile(const std::string& path, const std::string& text);
    // The whole text, "" when the file does not exist.
    static std::string ReadTextFile(const std::string& path);

    // Forgets the cached base path (a new data folder in tests).
    static void ResetBasePath() { _basePath.clear(); }

private:
    static std::string FilePath(const std::string& path);
    static inline std::string _basePath;
};

} // namespace VQ

namespace Morva {

class FileCustom {
public:
    // Like VQ::FileExtensions::CreateFile without logging: null only for an empty path;
    // other failures throw std::runtime_error.
    static std::unique_ptr<Platform::FileStream> Create(const std::string& path, bool force = true);
};

} // namespace Morva
