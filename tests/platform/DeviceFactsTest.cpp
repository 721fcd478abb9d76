// The desktop's device facts: the system's pretty name and the pictures folder.
#include <gtest/gtest.h>

#include "platform/Config.h"
#include "platform/DeviceFacts.h"

using Platform::DeviceFacts;

// The value is taken with or without quotes. NAME is no substitute: without PRETTY_NAME the result
// is empty.
TEST(DeviceFacts, PrettyNameComesFromOsRelease) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME=Plain\n", "Plain"},
        {"NAME=x\n", ""},
        {"", ""}};
    for (const auto& [text, name] : cases) EXPECT_EQ(DeviceFacts::PrettyName(text), name);
    EXPECT_FALSE(DeviceFacts::OsDescription().empty());
}

// "$HOME/Bilder" with the home folder "/home/p" becomes "/home/p/Bilder". An absolute path is
// kept, while a relative one counts as no entry.
TEST(DeviceFacts, ThePicturesFolderIsTheSettingThenTheXdgEntry) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
        {"XDG_PICTURES_DIR=\"/data/pics\"\n", "/data/pics"},
        {"XDG_PICTURES_DIR=\"relative\"\n", ""},
        {"# nothing\n", ""}};
    for (const auto& [text, dir] : cases) EXPECT_EQ(DeviceFacts::PicturesDirOf(text, "/home/p"), dir);
    // A configured folder is returned as it stands, ahead of the desktop's own entry.
    Platform::Config::Set("device.picturesDir", "/tmp/elsewhere");
    EXPECT_EQ(DeviceFacts::PicturesFolder(), "/tmp/elsewhere");
    // The configuration is shared, so the setting is removed again for later tests.
    Platform::Config::Clear();
}
