#pragma once
// The share sheet: our picture folder in the file manager, or a new mail in the player's mail
// client with a text and a picture (the player sends it; the game never does). Programs are
// started from an argument vector, never a shell.
//
// Two backends (the Renderer shape): the desktop one (xdg-open, xdg-email) and a recording one.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class ShareBackend {
public:
    virtual ~ShareBackend() = default;
    // Starts argv[0] with its arguments; false when it could not be started.
    virtual bool Launch(const std::vector<std::string>& argv) = 0;
};

class RecordingShareBackend : public ShareBackend {
public:
    bool Launch(const std::vector<std::string>& argv) override {
        launched.push_back(argv);
        return ok;
    }
    std::vector<std::vector<std::string>> launched;
    bool ok = true;
};

class ShareSheet {
public:
    // Opens a folder of ours (an absolute path that exists) in the file manager.
    static bool OpenFolder(const std::string& folder);
    // A new mail with the subject, the body and the picture attached, no recipient.
    static bool Mail(const std::string& subject, const std::string& body, const std::string& picture);

    static ShareBackend& Backend();
    static void UseBackend(std::unique_ptr<ShareBackend> backend);  // null: the desktop one
    static RecordingShareBackend* UseRecordingBackend();
};

} // namespace Platform
