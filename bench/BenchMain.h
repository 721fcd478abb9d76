#pragma once
// Every benchmark program runs with a temporary data root, so none reads or writes the
// player's own folder; it is removed at the end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/FileSystem.h"
#include "platform/PreferenceStore.h"

namespace vqbench {

class TemporaryDataRoot {
public:
    TemporaryDataRoot()
        : dir_((std::filesystem::temp_directory_path() / ("vq-bench-root-" + std::to_string(::getpid()))).string()) {
        std::filesystem::create_directories(dir_);
        Platform::FileSystem::SetDataRoot(dir_);
        Platform::PreferenceStore::Reload();
    }
    ~TemporaryDataRoot() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
};

} // namespace vqbench

#define VQ_BENCHMARK_MAIN()                                                  \
    int main(int argc, char** argv) {                                        \
        vqbench::TemporaryDataRoot root;                                     \
        ::benchmark::Initialize(&argc, argv);                                \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        ::benchmark::RunSpecifiedBenchmarks();                               \
        ::benchmark::Shutdown();                                             \
        return 0;                                                            \
    }
