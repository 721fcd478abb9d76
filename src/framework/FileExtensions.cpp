/*
 * Writes and reads text files below one base folder, and opens file streams at given paths,
 * creating missing folders on the way. BasePath finds the base folder once and caches it; FilePath
 * puts it in front of the relative names that WriteTextFile and ReadTextFile take. CreateFile and
 * WriteTextFile log file failures and return, while FileCustom::Create and a failed read throw.
 */
#include "framework/FileExtensions.h"

#include <stdexcept>

#include "framework/Debug.h"
#include "platform/DesktopDevice.h"
#include "platform/FileSystem.h"
#include "platform/Plugins.h"
#include "platform/UserData.h"

namespace VQ {

namespace {

// "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives "", which callers take as no folder to
// create.
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void LogFailure(const std::string& title, const std::string& path, const std::string& error) {
    Debug::LogError(title + "\nPath : " + path + "\nException : " + error +
                    "\nストレージへの書き込み権限が許可されていない可能性があります。"
                    "\nビルド設定の書き込み先が外部ストレージになっていない可能性があります。");
}

// The shared storage folder; "" when the device has none.
std::string ExternalStorageDirectory() {
    auto environment = Platform::PluginClass::Load("android.os.Environment");
    if (!environment) return "";  // no shared storage on this device
    auto path = environment->CallStatic<std::string>("getExternalStorageDirectory");
    if (!path) throw std::runtime_error("android.os.Environment.getExternalStorageDirectory failed");
    return *path;
}

std::string PackageId() {
    std::string id = Morva::Android::UserData::PackageName();
    // An empty package name falls back to the desktop one, so the base path never ends in an empty
    // folder name.
    return id.empty() ? std::string(Morva::Android::DesktopPackageName) : id;
}

} // namespace

// An empty _basePath means not yet worked out, so a throw from ExternalStorageDirectory caches
// nothing and the next call tries again.
const std::string& FileExtensions::BasePath() {
    if (!_basePath.empty()) return _basePath;
    const std::string external = ExternalStorageDirectory();
    if (external.empty()) _basePath = Platform::FileSystem::DataRoot();
    else _basePath = external + "/" + CompanyName + "/" + PackageId();
    return _basePath;
}

// With force an existing file is deleted and made anew; without it the file is opened as it
// stands. A missing file is created either way.
std::unique_ptr<Platform::FileStream> FileExtensions::CreateFile(const std::string& path, bool force) {
    if (path.empty()) return nullptr;
    const std::string dir = DirectoryOf(path);
    if (!dir.empty() && !Platform::FileSystem::IsDirectory(dir) && !Platform::FileSystem::CreateDirectories(dir)) {
        LogFailure("フォルダ作成失敗", dir, "cannot create the folder");
        return nullptr;
    }
    if (Platform::FileSystem::Exists(path)) {
        if (!force) {
            auto f = Platform::FileStream::Open(path, Platform::FileStream::Mode::OpenExisting);
            if (!f) Debug::LogError("ファイルオープン");
            return f;
        }
        if (!Platform::FileSystem::Remove(path)) {
            LogFailure("ファイル削除失敗", path, "cannot delete the file");
            return nullptr;
        }
    }
    auto f = Platform::FileStream::Open(path, Platform::FileStream::Mode::Create);
    if (!f) LogFailure("ファイル作成失敗", path, "cannot create the file");
    return f;
}

std::string FileExtensions::FilePath(const std::string& path) {
    std::string file = BasePath() + "/" + path;
    // With base "/d", "GenerateId" becomes "/d/GenerateId.txt", and "GenerateId.txt" is not
    // extended again.
    if (file.find(".txt") == std::string::npos) file += ".txt";
    return file;
}

void FileExtensions::WriteTextFile(const std::string& path, const std::string& text) {
    const std::string file = FilePath(path);
    Debug::Log("FileExtensions.WriteTextFile(string path, string text) Path : " + file);
    const std::string dir = DirectoryOf(file);
    if (!dir.empty() && !Platform::FileSystem::IsDirectory(dir) && !Platform::FileSystem::CreateDirectories(dir)) {
        LogFailure("フォルダ作成失敗", dir, "cannot create the folder");
        return;
    }
    // Written beside and renamed into place, owner-only: an interrupted write never leaves the
    // id file half written.
    if (!Platform::FileSystem::WriteFileAtomic(file, text, true)) LogFailure("ファイル作成失敗", file, "cannot write the file");
}

std::string FileExtensions::ReadTextFile(const std::string& path) {
    const std::string file = FilePath(path);
    Debug::Log("FileExtensions.ReadTextFile(string path) Path : " + file);
    if (!Platform::FileSystem::Exists(file)) return "";
    auto bytes = Platform::FileSystem::ReadFile(file);
    // A missing file is an ordinary empty result, but one that exists and cannot be read throws,
    // so callers do not mistake it for empty.
    if (!bytes) throw std::runtime_error("cannot read " + file);
    // Drops a UTF-8 byte order mark; rfind from position 0 tests only the start of the text.
    if (bytes->rfind("\xEF\xBB\xBF", 0) == 0) bytes->erase(0, 3);
    return *bytes;
}

} // namespace VQ

namespace Morva {

std::unique_ptr<Platform::FileStream> FileCustom::Create(const std::string& path, bool force) {
    if (path.empty()) return nullptr;
    const size_t slash = path.find_last_of('/');
    // A slash at position 0 means the file sits in the root, which needs no folder made.
    if (slash != std::string::npos && slash > 0) {
        const std::string dir = path.substr(0, slash);
        if (!Platform::FileSystem::IsDirectory(dir) && !Platform::FileSystem::CreateDirectories(dir))
            throw std::runtime_error("cannot create the folder " + dir);
    }
    // A missing file needs Create even without force, since there is nothing to open.
    const bool fresh = force || !Platform::FileSystem::Exists(path);
    auto f = Platform::FileStream::Open(
        path, fresh ? Platform::FileStream::Mode::Create : Platform::FileStream::Mode::OpenExisting);
    if (!f) throw std::runtime_error("cannot open " + path);
    return f;
}

} // namespace Morva
