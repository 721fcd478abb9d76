/*
 * Encrypts text to Base64 and back, deriving key and IV afresh from a password on every call. The
 * result carries nothing but the cipher text: decryption repeats the derivation, so password, salt
 * and iteration count must be those used to encrypt. The one-argument forms read the default
 * password from the settings and pass it on.
 */
#include "framework/SecurityCustom.h"

#include "platform/Config.h"

namespace Morva {

std::string SecurityCustom::Password() {
    const std::string p = Platform::Config::GetString("security.password");
    // Counted in bytes and tested by ranges, so the locale has no say and a byte of a multi-byte
    // character fails.
    bool ok = p.size() == 16;
    for (char c : p)
        ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    if (!ok) throw SettingError("security.password is not 16 ASCII letters and digits");
    return p;
}

std::string SecurityCustom::Salt() {
    const std::string s = Platform::Config::GetString("security.salt");
    if (s.size() < 8) throw SettingError("security.salt is shorter than 8 bytes");
    return s;
}

void SecurityCustom::GenerateKeyFromPassword(const std::string& password, int keySize, std::vector<std::uint8_t>& key,
                                             int blockSize, std::vector<std::uint8_t>& iv) {
    // Sizes come in bits: 256 and 128 give k = 32 and b = 16, so 48 bytes are drawn, the first 32
    // for the key and the last 16 for the IV. Another split would leave existing cipher texts
    // undecryptable.
    const size_t k = static_cast<size_t>(keySize / 8), b = static_cast<size_t>(blockSize / 8);
    const auto stream = Platform::Crypto::Pbkdf2Sha1(password, Salt(), Iterations, k + b);
    key.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(k));
    iv.assign(stream.begin() + static_cast<std::ptrdiff_t>(k), stream.end());
}

std::string SecurityCustom::EncryptString(const std::string& source, const std::string& password) {
    std::vector<std::uint8_t> key, iv;
    GenerateKeyFromPassword(password, 256, key, 128, iv);
    return Platform::Crypto::Base64Encode(
        Platform::Crypto::Aes256CbcEncrypt(key, iv, std::vector<std::uint8_t>(source.begin(), source.end())));
}

std::string SecurityCustom::EncryptString(const std::string& source) { return EncryptString(source, Password()); }

std::string SecurityCustom::DecryptString(const std::string& source, const std::string& password) {
    // Decoded first, so malformed Base64 throws before the derivation is run.
    const auto cipher = Platform::Crypto::Base64Decode(source);
    std::vector<std::uint8_t> key, iv;
    GenerateKeyFromPassword(password, 256, key, 128, iv);
    const auto plain = Platform::Crypto::Aes256CbcDecrypt(key, iv, cipher);
    return std::string(plain.begin(), plain.end());
}

std::string SecurityCustom::DecryptString(const std::string& source) { return DecryptString(source, Password()); }

} // namespace Morva
