/*
 * Checks a request to open a folder or start a mail, turns it into an argument vector and hands
 * that to the one installed backend. The backend is static state shared by all callers: the
 * desktop one is made on first use, and a recorder can take its place. With the desktop backend,
 * true means the program was started, not that it finished or succeeded.
 */
#include "platform/ShareSheet.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/FileSystem.h"
#include "platform/Log.h"

extern char** environ;

namespace Platform {
namespace {

class DesktopShareBackend : public ShareBackend {
public:
    bool Launch(const std::vector<std::string>& argv) override {
        // waitpid gives 0 only while the child still runs; an exited child, or one that cannot be
        // waited for, leaves the list. Without this, finished programs would stay behind as
        // zombies.
        std::erase_if(started_, [](pid_t p) {
            int status = 0;
            return waitpid(p, &status, WNOHANG) != 0;
        });
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
        started_.push_back(pid);
        return true;
    }

private:
    std::vector<pid_t> started_;
};

std::unique_ptr<ShareBackend>& Installed() {
    static std::unique_ptr<ShareBackend> b;
    return b;
}

// Reading each byte as unsigned lets UTF-8 bytes from 0x80 up pass. Tab and carriage return are
// refused, newline is not.
bool Plain(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 && c != '\n') return false;
    return true;
}

} // namespace

ShareBackend& ShareSheet::Backend() {
    if (!Installed()) Installed() = std::make_unique<DesktopShareBackend>();
    return *Installed();
}

void ShareSheet::UseBackend(std::unique_ptr<ShareBackend> backend) { Installed() = std::move(backend); }

// The returned pointer is borrowed: it dies when another backend is installed.
RecordingShareBackend* ShareSheet::UseRecordingBackend() {
    auto b = std::make_unique<RecordingShareBackend>();
    auto* raw = b.get();
    Installed() = std::move(b);
    return raw;
}

bool ShareSheet::OpenFolder(const std::string& folder) {
    // The leading slash also keeps the path from being read as an option by the started program.
    if (folder.empty() || folder[0] != '/' || !FileSystem::IsDirectory(folder)) {
        Log::Warning("share: no picture folder to open");
        return false;
    }
    if (!Backend().Launch({"xdg-open", folder})) {
        Log::Warning("share: the file manager could not be started");
        return false;
    }
    Log::Message("share: the picture folder was handed to the file manager");
    return true;
}

bool ShareSheet::Mail(const std::string& subject, const std::string& body, const std::string& picture) {
    if (!Plain(subject) || !Plain(body) || picture.empty() || picture[0] != '/' || !FileSystem::Exists(picture)) {
        Log::Warning("share: the mail was not opened (no picture, or a text with control characters)");
        return false;
    }
    if (!Backend().Launch({"xdg-email", "--utf8", "--subject", subject, "--body", body, "--attach", picture})) {
        Log::Warning("share: the mail client could not be started");
        return false;
    }
    Log::Message("share: a new mail was handed to the mail client");
    return true;
}

} // namespace Platform
