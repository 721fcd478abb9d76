/*
 * Recognises the picture that the texture decoder leaves for bytes it cannot read, by comparing
 * PNG encodings. One check compares with a fixed image built into the code, the other with a
 * sample made at run time from a downloaded page. Init fetches that sample and shares it through
 * the static bogusTexture and ready, and matchesCurrentErrorImage calls Init itself while ready is
 * false.
 */
#include "framework/ExtensionMethod.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "framework/Debug.h"
#include "platform/Config.h"
#include "platform/Http.h"

namespace Morva {

const std::string& ExtensionMethod::ErrorImagePng() {
    static const unsigned char bytes[122] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x08, 0x02, 0x00, 0x00, 0x00, 0x4b, 0x6d, 0x29,
        0xdc, 0x00, 0x00, 0x00, 0x41, 0x49, 0x44, 0x41, 0x54, 0x08, 0x1d, 0x55, 0x8e, 0x51, 0x0a, 0x00,
        0x30, 0x08, 0x42, 0x6b, 0xec, 0xfe, 0x57, 0x6e, 0x6a, 0x23, 0xac, 0x8f, 0x4a, 0xf3, 0x41, 0x59,
        0x55, 0x81, 0xca, 0x64, 0xef, 0x92, 0x73, 0xb8, 0xb7, 0x0b, 0x6d, 0x21, 0x1d, 0x7e, 0x72, 0x8d,
        0x4b, 0xd5, 0x41, 0x2c, 0x83, 0x46, 0x18, 0x61, 0x2e, 0x32, 0x22, 0x48, 0x19, 0x27, 0xb5, 0x09,
        0xfb, 0xcd, 0x0e, 0x0a, 0x4e, 0x7b, 0x2b, 0x23, 0x11, 0x11, 0xe4, 0x6d, 0xa4, 0xdb, 0x00, 0x00,
        0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed because the data holds zero bytes; without it the string would end
    // after the first 8 bytes.
    static const std::string s(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return s;
}

// A missing texture counts as bogus here, whereas matchesCurrentErrorImage answers false for null.
bool ExtensionMethod::isBogus(const Platform::Texture* texture) {
    if (!texture) return true;
    return texture->EncodeToPNG() == ErrorImagePng();
}

bool ExtensionMethod::Equivalent(const std::string* a, const std::string* b) {
    // Null equals nothing, not even another null.
    if (!a || !b) return false;
    if (a->size() != b->size()) return false;
    return *a == *b;
}

// A failed attempt leaves ready false, so the next matchesCurrentErrorImage with a texture tries
// again and can block again.
void ExtensionMethod::Init() { ready = obtainExampleBogusTexture(); }

bool ExtensionMethod::obtainExampleBogusTexture() {
    Debug::Log("obtaining an example bogus texture by trying to load an HTML page as a texture");
    // Starts with an empty sample of width 0, so the early returns leave one that matches nothing,
    // even if an earlier call had succeeded.
    bogusTexture = std::make_shared<Platform::Texture>(0, 0);
    const std::string url = Platform::Config::GetString(SampleUrlSetting);
    if (url.empty()) {
        Debug::LogWarning("bogusTexture: no sample address set (" + std::string(SampleUrlSetting) + ")");
        return false;
    }
    auto req = Platform::HttpRequest::Get(url);
    // Blocks the main loop, as the caller asked, but never beyond the timeout.
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(downloadTimeoutSeconds));
    while (!req->IsDone()) {
        Platform::Http::Poll();
        // Poll may have just finished the request; testing again here keeps a finished download
        // from being aborted at the deadline.
        if (req->IsDone()) break;
        if (std::chrono::steady_clock::now() >= until) {
            req->Abort();
            Debug::LogWarning("bogusTexture: the sample download took too long and was stopped");
            return false;
        }
        // The short pause keeps the wait from spinning at full processor load.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!req->Error().empty()) return false;
    const std::string& body = req->Text();
    auto t = std::make_shared<Platform::Texture>(0, 0);
    t->LoadImage(body);  // an HTML page: the error image
    bogusTexture = t;
    std::ostringstream line;
    line << "bogusTexture " << t->name << "," << t->Height() << "," << t->Width() << ","
         << Platform::FilterModeName(t->filterMode) << "," << t->anisoLevel << ","
         << Platform::WrapModeName(t->wrapMode) << "," << t->mipMapBias;
    Debug::Log(line.str());
    return true;
}

bool ExtensionMethod::matchesCurrentErrorImage(const Platform::Texture* texture) {
    if (!texture) return false;
    if (!ready) {
        Debug::LogWarning(
            "TextureBogusExtensions matchesCurrentErrorImage was called before the error image had been cached. To "
            "avoid this, call TextureBogusExtensions.Init() earlier in your code. If the error texture has been "
            "successfully cached, TextureBogusExtensions.ready will be true. We will now block for a moment while "
            "caching the error image.");
        Init();
    }
    // An empty sample (a failed download) matches nothing.
    if (!bogusTexture || bogusTexture->Width() == 0) return false;
    const std::string a = texture->EncodeToPNG(), b = bogusTexture->EncodeToPNG();
    return Equivalent(&a, &b);
}

std::string ExtensionMethod::asPNGDeclaration(const Platform::Texture& texture) {
    std::string out = "new byte[] {";
    // The unsigned type keeps bytes in 0 to 255: 0x89 gives 137, where a signed char would give
    // -119. The bytes 0x89, 0x50 yield "new byte[] {137,80,};".
    for (unsigned char c : texture.EncodeToPNG()) out += std::to_string(static_cast<int>(c)) + ",";
    return out + "};";
}

} // namespace Morva
