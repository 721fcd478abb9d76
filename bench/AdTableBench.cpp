// The ad table read back from the device's copy beside the same table mapped from its JSON reply
// (both well under 50 us for the sixteen rows of a full table).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "device/AdTable.h"
#include "platform/Json.h"

namespace {

Morva::AdTable FullTable() {
    std::vector<std::optional<Morva::AdTable::Status>> rows;
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008})
        rows.emplace_back(Morva::AdTable::Status(id, 1, 60, 40, 0, 0, 0, "https://velloquin.example.org/more",
                                                 "More apps", "Yes", "No", ""));
    return Morva::AdTable(rows);
}

void BM_AdTableCacheRead(benchmark::State& state) {
    const std::string text = Morva::AdTableCache::Write(FullTable());
    for (auto _ : state) {
        auto t = Morva::AdTableCache::Read(text);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_AdTableCacheRead)->Unit(benchmark::kMicrosecond);

void BM_AdTableJsonMapping(benchmark::State& state) {
    nlohmann::json reply{{"status", true}, {"eof", true}, {"list", Platform::ToJson(FullTable().list)}};
    const std::string text = reply.dump();
    for (auto _ : state) {
        Morva::AdTableReply r;
        benchmark::DoNotOptimize(Platform::Json::Read(text, r));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_AdTableJsonMapping)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
