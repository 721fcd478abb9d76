/*
 * Turns a message into text and forwards it to the platform log at one of three levels. The
 * logging templates build the text first, through Text and, where an object is named, WithContext,
 * then hand it to Write, which tests isDebugBuild. The text is therefore built even while the
 * switch is off.
 */
#pragma once
#include <sstream>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace Platform { class GameObject; }

// The game's logging facade: forwards to the platform log while the switch is on.
class Debug {
public:
    static inline bool isDebugBuild = true;

    template <class T> static void Log(const T& message) { Write(Platform::LogLevel::Message, Text(message)); }
    template <class T> static void LogWarning(const T& message) { Write(Platform::LogLevel::Warning, Text(message)); }
    template <class T> static void LogError(const T& message) { Write(Platform::LogLevel::Error, Text(message)); }
    // The forms that name the object the message is about.
    template <class T> static void Log(const T& message, const Platform::GameObject* context) {
        Write(Platform::LogLevel::Message, WithContext(Text(message), context));
    }
    template <class T> static void LogWarning(const T& message, const Platform::GameObject* context) {
        Write(Platform::LogLevel::Warning, WithContext(Text(message), context));
    }
    template <class T> static void LogError(const T& message, const Platform::GameObject* context) {
        Write(Platform::LogLevel::Error, WithContext(Text(message), context));
    }

    // Debug drawing has no visible form here; it only checks the switch like the rest.
    static void DrawLine(float, float, float, float) {}
    static void DrawRay(float, float, float, float) {}
    static void Break() {
        if (isDebugBuild) Write(Platform::LogLevel::Warning, "Debug.Break");
    }

private:
    static void Write(Platform::LogLevel level, std::string_view text) {
        if (!isDebugBuild) return;
        Platform::Log::Write(level, text);
    }
    static std::string WithContext(const std::string& text, const Platform::GameObject* context);

    // Picks the conversion at compile time, so a type needs operator<< only if it is neither
    // string-like nor bool.
    template <class T> static std::string Text(const T& v) {
        // String-like values, literals included, are copied directly without a stream.
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(v));
        } else if constexpr (std::is_same_v<T, bool>) {
            // A stream would print 1 or 0 here by default.
            return v ? "True" : "False";
        } else {
            std::ostringstream ss;
            ss << v;
            return ss.str();
        }
    }
};
