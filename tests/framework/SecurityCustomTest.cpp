/*
 * Checks key derivation and text encryption against values computed separately with openssl, so a
 * change that would make existing ciphertext unreadable fails here even if encrypting and
 * decrypting still agree with each other. The fixture puts a password and salt into Config, which
 * calls without an explicit password depend on. Failure cases then expect a different exception
 * type for each stage that can reject the input. The last test runs without the fixture, because
 * it needs the settings that Config::Load brings in.
 */
#include <gtest/gtest.h>

#include "framework/SecurityCustom.h"
#include "platform/Config.h"

using Morva::SecurityCustom;

namespace {

// Made with the openssl command line, independently of this code:
//   openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:Test0Pass1Word23
//       -kdfopt salt:"Test塩の味は少し辛い9" -kdfopt iter:1000 PBKDF2   (one line)
//   printf '%s' TEXT | openssl enc -aes-256-cbc -K <first 32 bytes> -iv <next 16 bytes> -base64 -A
constexpr const char* kPassword = "Test0Pass1Word23";
// Lengths here are UTF-8 bytes: 4 for "Test", 8 Japanese characters at 3 bytes each, and 1 for the
// digit give 29.
constexpr const char* kSalt = "Test塩の味は少し辛い9";
constexpr const char* kStream =
    "8CB76BD92DDB4F2A24CFFC437593E8931C99833F5C44B944FF048CEFC16E788F5466E5CBD9149E415CEB5DBFFADA18EF";

class SecurityCustomTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Config::Clear();
        Platform::Config::Set("security.password", kPassword);
        Platform::Config::Set("security.salt", kSalt);
    }
    void TearDown() override { Platform::Config::Clear(); }
};

// Upper-case digits, high half first, so 0x8C becomes "8C" and the result compares directly with
// kStream.
std::string Hex(const std::vector<std::uint8_t>& b) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (auto x : b) {
        s += d[x >> 4];
        s += d[x & 15];
    }
    return s;
}

} // namespace

TEST_F(SecurityCustomTest, MatchesTheVectorMadeWithTheOpensslCommandLine) {
    std::vector<std::uint8_t> key, iv;
    // Sizes are in bits: 256 gives a 32-byte key and 128 a 16-byte IV, together the 96 hex digits
    // of kStream.
    SecurityCustom::GenerateKeyFromPassword(kPassword, 256, key, 128, iv);
    EXPECT_EQ(Hex(key) + Hex(iv), kStream);  // the IV continues the key's stream
    // The plain texts cover no data, exactly one 16-byte block, and 39 bytes of mixed UTF-8.
    const struct {
        const char* plain;
        const char* cipher;
    } vectors[] = {
        {"", "u9QB9j+xCjrIEf473wZqWg=="},
        {"abcdefghijklmnop", "3+DqIXX7Wgqbp0a9yGOj/4ssSrK4ttDgscKbVqjCzJA="},
        {"池の魚とVelloquin、こんにちは", "eL9/9D7zJdHNd6WTeZR4SQqLQdJRF7eRVeeOkKhY2DjFXeImhp12mfc1j6WrDVBQ"},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(SecurityCustom::EncryptString(v.plain), v.cipher);
        EXPECT_EQ(SecurityCustom::DecryptString(v.cipher), v.plain);
    }
    // Padding adds 1 to 16 bytes, so empty text still fills one block: 16 bytes, or 24 Base64
    // characters. A full block gains a second one: 32 bytes, or 44 characters.
    EXPECT_EQ(SecurityCustom::EncryptString("", kPassword).size(), 24u);
    EXPECT_EQ(SecurityCustom::EncryptString("abcdefghijklmnop").size(), 44u);
    // Key and IV both come from the password and salt, so equal text gives equal output.
    EXPECT_EQ(SecurityCustom::EncryptString("x"), SecurityCustom::EncryptString("x"));
}

TEST_F(SecurityCustomTest, BadInputAndAWrongPasswordReachTheCallerAsDistinctErrors) {
    EXPECT_THROW(SecurityCustom::DecryptString("not base64!"), SecurityCustom::Base64Error);
    EXPECT_THROW(SecurityCustom::DecryptString("abc"), SecurityCustom::Base64Error);
    EXPECT_THROW(SecurityCustom::DecryptString("YWJj"), SecurityCustom::CipherLengthError);  // 3 bytes
    // Empty text is valid Base64 for zero bytes, so the length check refuses it, not the decoder.
    EXPECT_THROW(SecurityCustom::DecryptString(""), SecurityCustom::CipherLengthError);
    // Encrypted under another password (openssl, pass OtherPassword999): the padding check fails.
    EXPECT_THROW(SecurityCustom::DecryptString("ZPzkZaIrNP6SPH2vkGLQ0mUVi/d5zwewv8rkTrDgGki3HgWfHkfp4jq/dLYRQIb7"),
                 SecurityCustom::PaddingError);
    // The same ciphertext opens once its own password is passed in, which shows that only the
    // password was wrong above.
    EXPECT_EQ(SecurityCustom::DecryptString("ZPzkZaIrNP6SPH2vkGLQ0mUVi/d5zwewv8rkTrDgGki3HgWfHkfp4jq/dLYRQIb7",
                                            "OtherPassword999"),
              "池の魚とVelloquin、こんにちは");
    // Settings of the wrong form are refused, not used.
    Platform::Config::Set("security.password", "short");
    EXPECT_THROW(SecurityCustom::EncryptString("x"), SecurityCustom::SettingError);
    Platform::Config::Set("security.salt", "1234567");
    // Passing a password does not lift the rule on the salt setting, here 7 bytes long.
    EXPECT_THROW(SecurityCustom::EncryptString("x", kPassword), SecurityCustom::SettingError);
}

TEST(SecurityCustomShipped, TheShippedSettingsHaveTheStatedForm) {
    Platform::Config::Clear();
    ASSERT_TRUE(Platform::Config::Load());
    EXPECT_EQ(SecurityCustom::Password().size(), 16u);
    const std::string salt = SecurityCustom::Salt();
    EXPECT_EQ(salt.size(), 29u);
    EXPECT_EQ(SecurityCustom::DecryptString(SecurityCustom::EncryptString("湖の記録")), "湖の記録");
    Platform::Config::Clear();
}
