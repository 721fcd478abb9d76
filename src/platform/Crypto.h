#pragma once
// The few cryptographic primitives the framework needs, over the system's libcrypto.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Crypto {

using Bytes = std::vector<std::uint8_t>;

// Distinct failures, so callers can tell bad input from a wrong key.
struct CryptoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct Base64Error : CryptoError {
    using CryptoError::CryptoError;
};
struct CipherLengthError : CryptoError {
    using CryptoError::CryptoError;
};
struct PaddingError : CryptoError {
    using CryptoError::CryptoError;
};

// PBKDF2 with HMAC-SHA1: `length` bytes of the one output stream.
Bytes Pbkdf2Sha1(const std::string& password, const std::string& salt, int iterations, size_t length);
// AES-256-CBC with PKCS#7 padding. Decrypt throws CipherLengthError for a length that is not a
// whole number of blocks and PaddingError when the padding does not check out.
Bytes Aes256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
Bytes Aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);
// Standard alphabet with "=" padding, no line breaks. Decode throws Base64Error.
std::string Base64Encode(const Bytes& data);
Bytes Base64Decode(const std::string& text);

// `n` bytes from the system's secure random source (throws CryptoError when it has none).
Bytes RandomBytes(size_t n);

} // namespace Platform::Crypto
