// libFuzzer target: random reply texts through the clients' reading path for every registered
// reply type, and through the text parsers that read server and saved data.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "framework/ExtensionMethod.h"
#include "framework/StringCustom.h"
#include "framework/TextureCustom.h"
#include "framework/TimeCustom.h"
#include "framework/XmlReader.h"
#include "fuzz/FuzzReplies.h"
#include "online/JsonController.h"
#include "platform/Http.h"
#include "platform/Log.h"

namespace VQFuzz {
std::vector<Feed>& Feeds() {
    static std::vector<Feed> feeds;
    return feeds;
}
} // namespace VQFuzz

// The reply envelope of the user and purchase server, as the controller checks it.
namespace {
struct EnvelopeCheck : VQ::Json::JsonBase {};
} // namespace
VQ_FUZZ_REPLIES(UserServer, VQ::Json::JsonBase, EnvelopeCheck);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Platform::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& feed : VQFuzz::Feeds()) feed(text);

    VQ::Json::JsonBase envelope;
    if (Morva::JsonOperation::IsJason(text) && Platform::Json::Read(text, envelope))
        (void)(envelope.error.empty() && envelope.eof);

    (void)Morva::StringCustom::SubstringLeft(text, 1);
    (void)Morva::StringCustom::SubstringRight(text, 1);
    (void)Morva::StringCustom::SubstringMiddle(text, 2, 3);
    (void)Morva::StringCustom::Utf16Length(text);
    (void)Morva::TimeCustom::ParseDefaultTimeText(text);
    (void)Morva::TimeCustom::ParseDbTimeStamp(text);
    (void)Platform::DecodeForm(text);
    // Downloads and raw files through the texture builders: garbage, truncated pictures, pages.
    if (auto t = Morva::TextureCustom::BytesToTexture2D(&text, Platform::FilterMode::Bilinear)) {
        (void)Morva::ExtensionMethod::isBogus(t);
        if (t->Width() * t->Height() <= 256 * 256) (void)t->EncodeToPNG();
    }
    try {
        (void)Morva::ParseXml(text);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
