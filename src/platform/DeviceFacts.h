#pragma once
// What the desktop tells about itself for the game's device facts: the operating system's pretty
// name with the kernel release, and the player's pictures folder. Nothing that identifies the
// machine or the player (no host name, machine id or serial).
#include <string>

namespace Platform {

class DeviceFacts {
public:
    // "Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64"; "Linux <release>" without os-release.
    static std::string OsDescription();
    // The setting device.picturesDir, else the XDG pictures folder (user-dirs.dirs), else ~/Pictures.
    static std::string PicturesFolder();
    // PRETTY_NAME of an os-release text ("" when none).
    static std::string PrettyName(const std::string& osRelease);
    // XDG_PICTURES_DIR of a user-dirs.dirs text, $HOME expanded ("" when none).
    static std::string PicturesDirOf(const std::string& userDirs, const std::string& home);
};

} // namespace Platform
