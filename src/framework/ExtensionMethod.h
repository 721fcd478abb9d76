#pragma once
// Tells whether a texture is the decoder's error image (what bytes that are no picture leave,
// e.g. an HTML page a download returned instead of one).
#include <string>
#include <vector>

#include "framework/TextureCustom.h"

namespace Morva {

class ExtensionMethod {
public:
    static inline bool ready = false;
    static inline Texture2DPtr bogusTexture;
    // Where the sample comes from: the setting "texture.errorSampleUrl" (any address whose answer
    // is an HTML page); none set fails at once.
    static inline const char* SampleUrlSetting = "texture.errorSampleUrl";
    // The longest the sample download may block (real time).
    static inline double downloadTimeoutSeconds = 10;

    // The fixed error-image PNG: 122 bytes.
    static const std::string& ErrorImagePng();

    static bool isBogus(const Platform::Texture* texture);
    static bool isBogus(const Texture2DPtr& texture) { return isBogus(texture.get()); }
    static bool Equivalent(const std::string* a, const std::string* b);
    static void Init();
    static bool obtainExampleBogusTexture();
    static bool matchesCurrentErrorImage(const Platform::Texture* texture);
    static bool matchesCurrentErrorImage(const Texture2DPtr& texture) { return matchesCurrentErrorImage(texture.get()); }
    static std::string asPNGDeclaration(const Platform::Texture& texture);
};

} // namespace Morva
