/*
 * Checks that image bytes become textures and that bytes which are no image become one fixed 8 x 8
 * error picture, which other code can recognise. The first group works on local data alone:
 * decoding, PNG encoding, lookup by asset name and byte comparison. The TextureSample group
 * downloads an HTML page from the test server to obtain a sample of the error picture, then
 * compares textures with it. That sample, its ready flag and the timeout are static, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "framework/DataAsset.h"
#include "framework/ExtensionMethod.h"
#include "framework/TextureCustom.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "support/ServerFixture.h"

using namespace Morva;
using Platform::FilterMode;
using Platform::Texture;
using Platform::TextureFormat;

namespace {
// A web page of the kind a server may send where a picture was expected.
std::string Html() { return "<!DOCTYPE html><html><body>404</body></html>"; }

// A 4 x 2 picture with a half-transparent pixel.
std::shared_ptr<Texture> Picture() {
    auto t = std::make_shared<Texture>(4, 2);
    // Red takes the steps 0, 1/3, 2/3 and 1, which are 0, 85, 170 and 255 in 8 bits, so the
    // columns stay distinct after encoding.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, {x / 3.0f, y * 1.0f, 0.5f, 1});
    t->SetPixel(0, 0, {1, 0, 0, 0.5f});
    return t;
}

// Builds a real JPEG in one flat colour. The file is written under /tmp, read back and removed.
// Any failure leaves the result empty, which the caller must check before decoding.
std::string Jpeg() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 30, 120, 200, 255));
    std::string out;
    const char* path = "/tmp/vq-texture-test.jpg";
    // IMG_SaveJPG returns 0 on success.
    if (IMG_SaveJPG(s, path, 90) == 0) {
        if (FILE* f = std::fopen(path, "rb")) {
            char buf[4096];
            while (size_t n = std::fread(buf, 1, sizeof buf, f)) out.append(buf, n);
            std::fclose(f);
        }
        std::remove(path);
    }
    SDL_FreeSurface(s);
    return out;
}

// Gives every test the same start: no sample, not ready, and a 10-second timeout. TearDown repeats
// the reset so that a shortened timeout or a sample does not reach tests outside this fixture.
class TextureSample : public vqtest::ServerTest {
protected:
    void SetUp() override {
        vqtest::ServerTest::SetUp();
        ExtensionMethod::ready = false;
        ExtensionMethod::bogusTexture.reset();
        ExtensionMethod::downloadTimeoutSeconds = 10;
    }
    void TearDown() override {
        // The address points at this test's own server, so it is emptied before the base class
        // tears down.
        Platform::Config::Set(ExtensionMethod::SampleUrlSetting, "");
        ExtensionMethod::ready = false;
        ExtensionMethod::bogusTexture.reset();
        ExtensionMethod::downloadTimeoutSeconds = 10;
        vqtest::ServerTest::TearDown();
    }
};
} // namespace

TEST(TextureBuilders, BytesThatAreNoImageGiveTheOpaqueErrorImageWhoseEncodingIsTheFixedConstant) {
    EXPECT_EQ(ExtensionMethod::ErrorImagePng().size(), 122u);
    // A page, a PNG cut off inside its header, a single byte, and a JPEG cut off after its first
    // marker. Explicit lengths are needed because the PNG text contains zero bytes, where a plain
    // literal would end.
    for (const std::string& bytes : {Html(), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), std::string("x"),
                                     std::string("\xff\xd8\xff\xe0 truncated", 14)}) {
        const std::string* in = &bytes;
        auto t = TextureCustom::BytesToTexture2D(in, FilterMode::Point);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Width(), 8);
        EXPECT_EQ(t->Height(), 8);
        EXPECT_FALSE(t->HasAlpha());
        // The requested filter is applied to the error picture as well.
        EXPECT_EQ(t->filterMode, FilterMode::Point);
        EXPECT_EQ(t->EncodeToPNG(), ExtensionMethod::ErrorImagePng());
        EXPECT_TRUE(ExtensionMethod::isBogus(t));
    }
    // No bytes at all is a different case from bad bytes: the result is null, not the error
    // picture.
    const std::string empty;
    EXPECT_EQ(TextureCustom::BytesToTexture2D(&empty, FilterMode::Bilinear), nullptr);
    EXPECT_EQ(TextureCustom::BytesToTexture2D(static_cast<const std::string*>(nullptr), FilterMode::Bilinear), nullptr);
    EXPECT_EQ(TextureCustom::ToTexture2D(static_cast<const Platform::TextAsset*>(nullptr), FilterMode::Bilinear), nullptr);
    // A null texture counts as bogus, so callers can test the result of a conversion without a
    // null check first.
    EXPECT_TRUE(ExtensionMethod::isBogus(static_cast<const Texture*>(nullptr)));
}

TEST(TextureBuilders, PngAndJpegDecodeAndPngEncodesRgbOrRgba) {
    auto pic = Picture();
    const std::string png = pic->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // Byte 25 follows the 8-byte signature, the chunk length and type (8 bytes), width and height
    // (8 bytes) and the bit depth (1 byte).
    EXPECT_EQ(static_cast<int>(png[25]), 6);  // colour type RGBA
    auto back = TextureCustom::BytesToTexture2D(&png, TextureFormat::RGBA32, FilterMode::Bilinear);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 4);
    EXPECT_EQ(back->Height(), 2);
    // PNG is lossless, so every pixel must match exactly, including the half-transparent one.
    EXPECT_EQ(back->Pixels(), pic->Pixels());
    EXPECT_FALSE(ExtensionMethod::isBogus(back));

    Texture rgb(3, 3, TextureFormat::RGB24);
    rgb.Fill({0.2f, 0.4f, 0.6f, 1});
    const std::string rgbPng = rgb.EncodeToPNG();
    EXPECT_EQ(static_cast<int>(rgbPng[25]), 2);  // colour type RGB
    auto rgbBack = ByteCustom::ToTexture2D(&rgbPng);
    // This overload takes no filter argument and uses Trilinear.
    EXPECT_EQ(rgbBack->filterMode, FilterMode::Trilinear);
    EXPECT_FALSE(rgbBack->HasAlpha());

    const std::string jpeg = Jpeg();
    ASSERT_FALSE(jpeg.empty());
    auto j = TextureCustom::BytesToTexture2D(&jpeg, FilterMode::Bilinear);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->Width(), 16);
    EXPECT_EQ(j->Height(), 8);
    // JPEG is lossy, so the blue value, 200 / 255 or about 0.784, may be off by 0.05, which is
    // about 13 of 255 levels.
    EXPECT_NEAR(j->GetPixel(8, 4).b, 200 / 255.0f, 0.05f);
    EXPECT_FALSE(ExtensionMethod::isBogus(j));

    // 137,80,78,71 is the start of the PNG signature in decimal. Calling rfind with position 0
    // tests only the beginning of the text.
    EXPECT_EQ(ExtensionMethod::asPNGDeclaration(rgb).rfind("new byte[] {137,80,78,71,", 0), 0u);
    // Each number is followed by a comma, the last one included.
    EXPECT_EQ(ExtensionMethod::asPNGDeclaration(rgb).substr(ExtensionMethod::asPNGDeclaration(rgb).size() - 3), ",};");
}

TEST(TextureBuilders, DataAssetsHandOutTexturesByName) {
    DataAsset::ObjectPool pool;
    auto tex = Picture();
    // The lookup must pass over an empty slot and an entry with the right name but another type
    // before it reaches the texture.
    pool.asset = {std::nullopt, DataAsset::PoolObject{"icon", "AudioClip", nullptr},
                  DataAsset::PoolObject{"icon", "Texture2D", tex}};
    EXPECT_EQ(pool.GetTexture2D("icon"), tex);
    // Names are case-sensitive.
    EXPECT_EQ(pool.GetTexture2D("Icon"), nullptr);

    auto shipped = DataAsset::TextAsset::LoadShipped("sample_icon.png");
    ASSERT_TRUE(shipped);
    DataAsset::TextAsset files;
    files.asset = {std::nullopt, shipped};
    // The asset was loaded as "sample_icon.png" but is found without its extension.
    auto a = files.GetTexture2D("sample_icon"), b = files.GetTexture2D("sample_icon");
    ASSERT_TRUE(a && b);
    // Unlike the pool above, which hands out its stored texture, this lookup gives each caller a
    // separate one.
    EXPECT_NE(a, b);  // a new texture each call
    EXPECT_EQ(a->Width(), 32);
    EXPECT_EQ(a->filterMode, FilterMode::Trilinear);
    EXPECT_FALSE(ExtensionMethod::isBogus(a));  // the shipped PNG is a picture
    EXPECT_EQ(files.GetTexture2D("missing"), nullptr);
}

TEST(TextureBuilders, EquivalentComparesLengthThenBytes) {
    const std::string a = "abc", b = "abcd", c = "abd", e1, e2;
    EXPECT_FALSE(ExtensionMethod::Equivalent(&a, &b));
    EXPECT_FALSE(ExtensionMethod::Equivalent(&a, &c));
    EXPECT_TRUE(ExtensionMethod::Equivalent(&a, &a));
    // Two separate empty strings are equal, while a null on one side is not.
    EXPECT_TRUE(ExtensionMethod::Equivalent(&e1, &e2));
    EXPECT_FALSE(ExtensionMethod::Equivalent(&a, nullptr));
}

TEST_F(TextureSample, NoAddressFailsAtOnceAndAnEmptySampleMatchesNothing) {
    Platform::LogCapture log;
    // With no address set, Init fails without waiting, yet leaves a texture of width 0 in place of
    // null.
    ExtensionMethod::Init();
    EXPECT_FALSE(ExtensionMethod::ready);
    ASSERT_TRUE(ExtensionMethod::bogusTexture);
    EXPECT_EQ(ExtensionMethod::bogusTexture->Width(), 0);
    EXPECT_EQ(log.Count("obtaining an example bogus texture by trying to load an HTML page as a texture"), 1);
    const std::string html = Html();
    auto t = TextureCustom::BytesToTexture2D(&html, FilterMode::Bilinear);
    // The texture is the error picture, but the retry yields only the empty sample, so nothing can
    // match.
    EXPECT_FALSE(ExtensionMethod::matchesCurrentErrorImage(t));  // retries, fails again, empty sample
    EXPECT_EQ(log.Count("matchesCurrentErrorImage was called before"), 1);
    EXPECT_FALSE(ExtensionMethod::matchesCurrentErrorImage(static_cast<const Texture*>(nullptr)));
}

TEST_F(TextureSample, ADownloadedPageIsTheErrorImageAndADownloadedPngIsNot) {
    Platform::Config::Set(ExtensionMethod::SampleUrlSetting, server->BaseUrl() + "/sample/page.html");
    Platform::LogCapture log;
    ExtensionMethod::Init();
    EXPECT_TRUE(ExtensionMethod::ready);
    EXPECT_TRUE(ExtensionMethod::isBogus(ExtensionMethod::bogusTexture));
    EXPECT_EQ(log.Count("bogusTexture ,8,8,Bilinear,1,Repeat,0"), 1);

    auto icon = Platform::HttpRequest::Get(server->BaseUrl() + "/sample/icon.png");
    // The transfer runs in real time, so Http is polled on each pass until the request finishes.
    ASSERT_TRUE(StepUntilReal([&] {
        Platform::Http::Poll();
        return icon->IsDone();
    }));
    auto t = TextureCustom::BytesToTexture2D(&icon->Text(), FilterMode::Bilinear);
    EXPECT_EQ(t->Width(), 16);
    EXPECT_FALSE(ExtensionMethod::matchesCurrentErrorImage(t));
    EXPECT_FALSE(ExtensionMethod::isBogus(t));
    const std::string html = Html();
    // The sample was logged as Bilinear and this texture uses Point, so the filter mode plays no
    // part in the match.
    EXPECT_TRUE(ExtensionMethod::matchesCurrentErrorImage(TextureCustom::BytesToTexture2D(&html, FilterMode::Point)));

    // The server's HTML error page in place of a picture is the error image too.
    server->SetFault("/sample/icon.png", VQTest::Fault::NotJson);
    auto broken = Platform::HttpRequest::Get(server->BaseUrl() + "/sample/icon.png");
    ASSERT_TRUE(StepUntilReal([&] {
        Platform::Http::Poll();
        return broken->IsDone();
    }));
    EXPECT_TRUE(ExtensionMethod::isBogus(TextureCustom::BytesToTexture2D(&broken->Text(), FilterMode::Bilinear)));
}

TEST_F(TextureSample, ADownloadStillRunningAtTheTimeoutFailsAndIsAborted) {
    server->SetFault("/sample/page.html", VQTest::Fault::Slow);
    Platform::Config::Set(ExtensionMethod::SampleUrlSetting, server->BaseUrl() + "/sample/page.html");
    // Short enough for the slow answer to miss it; the 3-second limit below then shows that the
    // call gave up early instead of waiting for the server.
    ExtensionMethod::downloadTimeoutSeconds = 0.3;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ExtensionMethod::obtainExampleBogusTexture());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(ExtensionMethod::bogusTexture->Width(), 0);
    // The timed-out request must be cancelled, not merely ignored, or it would still be counted
    // here.
    EXPECT_EQ(Platform::Http::InFlight(), 0);
}
