// Pictures and a web page for the texture checks: "/sample/page.html" is an HTML page (what a
// broken image address often answers), "/sample/icon.png" a small PNG of ours (a 16 x 16 pond
// gradient with a fish-orange dot, written here so the server needs no files). The server's fault
// modes apply to both like to any path.
#include <array>
#include <cstdint>
#include <string>

#include "testserver/TestServer.h"

namespace {
std::uint32_t Crc(const std::string& data) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : data) c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void Be32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xff);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
    Be32(png, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    Be32(png, Crc(body));
}

std::string IconPng() {
    const int n = 16;
    std::string raw;
    for (int y = 0; y < n; ++y) {
        raw += '\0';  // filter: none
        for (int x = 0; x < n; ++x) {
            const bool dot = (x - 8) * (x - 8) + (y - 8) * (y - 8) < 16;
            raw += static_cast<char>(dot ? 240 : 60 + y * 5);
            raw += static_cast<char>(dot ? 106 : 140 + y * 4);
            raw += static_cast<char>(dot ? 42 : 200 + y * 3);
        }
    }
    // zlib: one stored deflate block and the Adler-32 of the raw rows.
    std::string z = "\x78\x01";
    z += '\x01';
    const auto len = static_cast<std::uint16_t>(raw.size());
    z += static_cast<char>(len & 0xff);
    z += static_cast<char>(len >> 8);
    z += static_cast<char>(~len & 0xff);
    z += static_cast<char>((~len >> 8) & 0xff);
    z += raw;
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Be32(z, (b << 16) | a);
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    Be32(ihdr, n);
    Be32(ihdr, n);
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
}
} // namespace

VQ_TESTSERVER_AREA(Images) {
    server.On("/sample/page.html", [](const VQTest::Request&) {
        return VQTest::Reply{200, "<!DOCTYPE html><html><head><title>Velloquin</title></head><body><p>Not a picture.</p></body></html>",
                             "text/html; charset=utf-8"};
    });
    server.On("/sample/icon.png", [](const VQTest::Request&) {
        static const std::string png = IconPng();
        return VQTest::Reply{200, png, "image/png"};
    });
}
