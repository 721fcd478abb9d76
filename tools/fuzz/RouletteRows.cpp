// The roulette's reader of the rows reply: the rows kept, each wheel's fallback and the draw.
#include <vector>

#include "fuzz/FuzzReplies.h"
#include "online/TableReplies.h"
#include "platform/Json.h"
#include "progression/RouletteManager.h"

namespace {
const ::VQFuzz::Registrar rouletteRows{{[](const std::string& text) {
    Morva::WebService::RouletteDataObject reply;
    if (!Platform::Json::Read(text, reply)) return;
    const auto rows = RouletteManager::RowsOf(&reply);
    if (!rows) return;
    for (int wheel = 0; wheel <= 3; ++wheel) {
        std::vector<RouletteManager::Category> segments;
        for (const auto& r : RouletteManager::WheelRows(*rows, wheel)) segments.emplace_back(r);
        for (int ticket = 0; ticket < 100; ticket += 11) (void)RouletteManager::WinningSegment(segments, ticket);
        (void)RouletteManager::NextWheel(wheel, rows->size());
    }
}}};
} // namespace
