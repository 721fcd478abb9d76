/*
 * Asks the Android plugin class for the screen size and passes it the system UI mode. Size turns
 * the returned text into a point through ParseSize, which reads both numbers with ParseInt.
 * Without the Java object, or when Skip says so, the plugin isn't called: the size is (0, 0) and
 * the mode is not sent.
 */
#include "device/Screen.h"

#include <charconv>
#include <optional>

namespace Morva::Android {
namespace {

std::optional<std::int32_t> ParseInt(std::string part) {
    const auto first = part.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    part = part.substr(first, part.find_last_not_of(" \t\r\n") - first + 1);
    // from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
    if (!part.empty() && part[0] == '+') part.erase(0, 1);
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // from_chars stops at the first character it can't use, so the end check refuses "1080px"; ec
    // reports a number too large for 32 bits.
    if (ec != std::errc() || end != part.data() + part.size() || part.empty()) return std::nullopt;
    return v;
}

} // namespace

Morva::Point Screen::ParseSize(const std::string& text) {
    const auto sep = text.find(Split);
    if (text.empty() || sep == std::string::npos) return {0, 0};
    const auto rest = text.substr(sep + 1);
    auto w = ParseInt(text.substr(0, sep));
    // Cuts off further parts: "1080_1920_2" leaves "1920_2" in rest and gives 1920. With no second
    // separator, find returns npos and substr takes the whole rest.
    auto h = ParseInt(rest.substr(0, rest.find(Split)));
    if (!w || !h) return {0, 0};
    return {*w, *h};
}

Morva::Point Screen::Size() {
    if (!ExistAndroidJavaObject() || Skip()) return {0, 0};
    return ParseSize(CallStatic<std::string>("getFullScreenSize"));
}

void Screen::SetSystemUiVisibility(View view) {
    if (!ExistAndroidJavaObject() || Skip()) return;
    CallStatic("setSystemUiVisibility", {static_cast<int>(view)});
}

} // namespace Morva::Android
