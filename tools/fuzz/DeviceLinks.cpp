// The link check and the contact mail builder under random texts: a refused link stays refused,
// and a mail link built from any typed address and topic is one plain argument or none.
#include <stdexcept>

#include "fuzz/FuzzReplies.h"
#include "platform/LinkOpener.h"
#include "ui/ContactManager.h"

namespace {

const VQFuzz::Registrar deviceLinks({[](const std::string& text) {
    const std::string resolved = Platform::LinkOpener::Resolve(text);
    for (unsigned char c : resolved)
        if (c <= 0x20 || c == 0x7f) throw std::logic_error("a resolved link holds a space or control character");
    if (const auto address = ContactManager::FixAddress(text, "example.net")) {
        const std::string body = ContactManager::Body(text, {*address, text, text, text, text, text, text});
        const std::string url = ContactManager::MailTo("support@example.com", text, body);
        const std::string opened = Platform::LinkOpener::Resolve(url);
        if (!opened.empty() && opened != url) throw std::logic_error("a mail link was changed on its way out");
    }
}});

} // namespace
