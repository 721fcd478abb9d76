/*
 * Wraps OpenSSL's key derivation, AES-256-CBC, Base64 and random bytes behind functions that take
 * and return whole buffers. No state is kept between calls, and failures are thrown as exceptions,
 * with separate types for padding, cipher length and Base64 form so that callers can tell them
 * apart. Encryption and decryption share Run, which checks the key and IV sizes.
 */
#include "platform/Crypto.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Platform::Crypto {

Bytes Pbkdf2Sha1(const std::string& password, const std::string& salt, int iterations, size_t length) {
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(length), out.data()) != 1)
        throw CryptoError("key derivation failed");
    return out;
}

namespace {

// Lets unique_ptr free the context on every way out of Run, including the throws.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

Bytes Run(const Bytes& key, const Bytes& iv, const Bytes& in, bool encrypt) {
    if (key.size() != 32 || iv.size() != 16) throw CryptoError("AES-256-CBC needs a 32-byte key and a 16-byte IV");
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw CryptoError("cipher set-up failed");
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes encrypt to 32, and 32 to
    // 48.
    Bytes out(in.size() + 16);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1)
        throw CryptoError("cipher failed");
    // The last block is written behind the n bytes already produced. When decrypting, this is
    // where the padding is tested; a wrong key usually fails here but can pass by chance, so
    // success does not prove the data genuine.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) throw PaddingError("the padding does not check out");
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

} // namespace

Bytes Aes256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) { return Run(key, iv, plain, true); }

Bytes Aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
    // Padding gives even an empty plain text one full block, so an empty cipher text cannot be
    // valid.
    if (cipher.empty() || cipher.size() % 16 != 0) throw CipherLengthError("cipher text is not a whole number of blocks");
    return Run(key, iv, cipher, false);
}

std::string Base64Encode(const Bytes& data) {
    // Four characters for each started group of three bytes: 4 bytes need 8. EVP_EncodeBlock also
    // writes a closing zero, which falls on the string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

Bytes Base64Decode(const std::string& text) {
    // EVP_DecodeBlock is lenient about what it skips; check the strict form first.
    if (text.size() % 4 != 0) throw Base64Error("not Base64: its length is no multiple of 4");
    size_t pad = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            // Padding may stand only in the last two places. The pad test below also rejects a
            // letter after it, as in "QQ=A".
            if (i + 2 < text.size()) throw Base64Error("not Base64: padding inside the text");
            ++pad;
        } else if (!letter || pad > 0) {
            throw Base64Error("not Base64: a character outside the alphabet");
        }
    }
    Bytes out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) throw Base64Error("not Base64");
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" returns 3, and taking off the 2 pads
    // leaves the one real byte.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

Bytes RandomBytes(size_t n) {
    Bytes out(n);
    // A failing random source throws, so the zero-filled buffer is never handed out as random
    // data.
    if (n > 0 && RAND_bytes(out.data(), static_cast<int>(n)) != 1) throw CryptoError("no secure random source");
    return out;
}

} // namespace Platform::Crypto
