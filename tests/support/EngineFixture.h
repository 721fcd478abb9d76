#pragma once
// A fresh engine, a temporary data folder and a fixed wall clock for each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/PreferenceStore.h"

namespace vqtest {

// A new, empty folder. Made by mkdtemp, never an existing one: a name from the pid alone would be
// met again once pids wrap, holding what a killed earlier process left there.
inline std::string MakeTempDir(const std::string& tag) {
    std::string path =
        (std::filesystem::temp_directory_path() / ("vq-" + tag + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(path.data())) throw std::runtime_error("cannot make a temporary folder " + path);
    return path;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = MakeTempDir("test");
        Platform::FileSystem::SetDataRoot(dataDir);
        Platform::PreferenceStore::Reload();
        Platform::WallClock::Set(std::chrono::system_clock::from_time_t(1767225600));  // 2026-01-01 00:00 UTC
        Platform::Random::Seed(1);
        engine = std::make_unique<Platform::Engine>();
    }
    void TearDown() override {
        engine.reset();
        Platform::WallClock::UseSystem();
        Platform::MonotonicClock::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine->Step(dt);
    }
    // Steps until the condition holds; false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& cond, int maxFrames = 6000, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            engine->Step(dt);
        }
        return cond();
    }

    std::string dataDir;
    std::unique_ptr<Platform::Engine> engine;
};

} // namespace vqtest
