#pragma once
// Text encryption with a key derived from a password: AES-256-CBC, PKCS#7, key and IV from one
// PBKDF2-HMAC-SHA1 stream (1000 iterations), Base64 cipher text. The default password and the
// salt are the settings "security.password" and "security.salt"; they are never logged.
#include <string>
#include <vector>

#include "platform/Crypto.h"

namespace Morva {

class SecurityCustom {
public:
    using Base64Error = Platform::Crypto::Base64Error;
    using CipherLengthError = Platform::Crypto::CipherLengthError;
    using PaddingError = Platform::Crypto::PaddingError;
    // A setting that is missing or of the wrong form.
    struct SettingError : Platform::Crypto::CryptoError {
        using CryptoError::CryptoError;
    };

    static constexpr int Iterations = 1000;

    // The default password (16 ASCII letters and digits) and the salt (at least 8 bytes).
    static std::string Password();
    static std::string Salt();

    static std::string EncryptString(const std::string& source, const std::string& password);
    static std::string EncryptString(const std::string& source);
    // Throws Base64Error, CipherLengthError or PaddingError.
    static std::string DecryptString(const std::string& source, const std::string& password);
    static std::string DecryptString(const std::string& source);
    // key gets keySize / 8 bytes and iv the next blockSize / 8 bytes of one PBKDF2 stream.
    static void GenerateKeyFromPassword(const std::string& password, int keySize, std::vector<std::uint8_t>& key,
                                        int blockSize, std::vector<std::uint8_t>& iv);
};

} // namespace Morva
