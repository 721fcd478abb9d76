/*
 * Builds two descriptive strings from the running system: the OS name with its kernel release, and
 * the pictures folder. Each lookup reads small text files, passes the text to a parser that
 * touches no files itself, and falls back step by step when a source is missing or empty. Nothing
 * is cached, so a later call sees changed files.
 */
#include "platform/DeviceFacts.h"

#include <cstdlib>
#include <sstream>

#include <sys/utsname.h>

#include "platform/Config.h"
#include "platform/FileSystem.h"

namespace Platform {
namespace {

std::string Unquote(std::string v) {
    // The size check keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

std::string DeviceFacts::PrettyName(const std::string& osRelease) {
    std::istringstream in(osRelease);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("PRETTY_NAME=", 0) == 0) return Unquote(line.substr(12));
    return "";
}

std::string DeviceFacts::PicturesDirOf(const std::string& userDirs, const std::string& home) {
    std::istringstream in(userDirs);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("XDG_PICTURES_DIR=", 0) != 0) continue;
        std::string v = Unquote(line.substr(17));
        // With home /home/u, $HOME/Pics becomes /home/u/Pics.
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        // The first matching line decides: a relative path gives "" and later lines are not tried.
        return v.empty() || v[0] != '/' ? std::string() : v;
    }
    return "";
}

std::string DeviceFacts::OsDescription() {
    std::string name;
    // The first file that yields a name wins.
    for (const char* f : {"/etc/os-release", "/usr/lib/os-release"})
        if (auto text = FileSystem::ReadFile(f); text && name.empty()) name = PrettyName(*text);
    struct utsname u {};
    const std::string release = ::uname(&u) == 0 ? std::string(u.release) : std::string();
    if (name.empty()) name = "Linux";
    return release.empty() ? name : name + " " + release;
}

std::string DeviceFacts::PicturesFolder() {
    const std::string setting = Config::GetString("device.picturesDir");
    if (!setting.empty()) return setting;
    const std::string home = Env("HOME");
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = FileSystem::Join(home, ".config");
    if (!config.empty())
        if (auto text = FileSystem::ReadFile(FileSystem::Join(config, "user-dirs.dirs")))
            if (std::string dir = PicturesDirOf(*text, home); !dir.empty()) return dir;
    return home.empty() ? std::string() : FileSystem::Join(home, "Pictures");
}

} // namespace Platform
