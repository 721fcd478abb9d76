// The kind lotteries and the special-fish chance.
#include <cmath>

#include "data/MasterSave.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "platform/Clock.h"
#include "pond/DavoRevoManager.h"
#include "pond/ExDecorationItem.h"
#include "progression/TutorialAquarium.h"

using namespace Platform;

namespace {

// Tickets of one entry: once for a positive p, then again while p - 1, p - 2, ... stays above 0.
int EntryTickets(float p) { return p > 0 ? static_cast<int>(std::ceil(p)) : 0; }

// Holds the ticket list as counts, so a draw over some 10000 tickets needs no list of that size.
struct TicketPlan {
    std::vector<int> counts;  // per entry
    int filler = 0;           // value-1 tickets at the end
    int total = 0;
};

// Rates are percentages and a full row is 10000 tickets. A row of 60 and 30 gives 6000 and 3000
// tickets, and the filler takes the remaining 1000.
TicketPlan Plan(const std::vector<float>& row) {
    TicketPlan plan;
    plan.counts.reserve(row.size());
    float sum = 0;
    for (float rate : row) {
        const float p = rate * 100.0f;
        // Fractions round up, so a rate of 0.005, which is 0.5 of a ticket, still gets one whole
        // ticket.
        const int n = EntryTickets(p);
        plan.counts.push_back(n);
        plan.total += n;
        // Adds the unrounded share, not the ticket count. Two entries of 0.5 make 2 tickets but
        // leave a filler of 9999, so the total can pass 10000 slightly.
        sum += p;
    }
    // A row summing to 100 percent or more gets no filler, and its entries then share the draw in
    // proportion to their tickets.
    plan.filler = EntryTickets(10000.0f - sum);
    plan.total += plan.filler;
    return plan;
}

// Walks the entries, taking each count off the index until it falls inside one. With counts 2 and
// 3, first value 3 and index 4, the first entry leaves 2, which lies in the second, so the value
// is 4. An index past all entries is a filler ticket and gives 1.
int ValueAt(const TicketPlan& plan, int firstValue, int index) {
    for (size_t i = 0; i < plan.counts.size(); ++i) {
        if (index < plan.counts[i]) return firstValue + static_cast<int>(i);
        index -= plan.counts[i];
    }
    return 1;
}

} // namespace

// Writes the tickets out one by one and must stay in step with Plan. A share of 2.5 pushes one
// ticket, then two more for 1.5 and 0.5, which matches rounding up to 3.
std::vector<int> DavoRevoManager::BuildTickets(const std::vector<float>& row, int firstValue) {
    std::vector<int> tickets;
    float sum = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        float p = row[i] * 100.0f;
        if (p > 0) {
            tickets.push_back(firstValue + static_cast<int>(i));
            for (float q = p - 1; q > 0; q -= 1) tickets.push_back(firstValue + static_cast<int>(i));
        }
        sum += p;
    }
    float rest = 10000.0f - sum;
    if (rest > 0) {
        tickets.push_back(1);
        for (rest -= 1; rest > 0; rest -= 1) tickets.push_back(1);
    }
    return tickets;
}

int DavoRevoManager::DrawTicket(const std::vector<float>& row, int firstValue) {
    // The list BuildTickets makes, without making it: the same index gives the same entry.
    const TicketPlan plan = Plan(row);
    // Keeps an empty range away from the random draw. An empty row does not end here: its filler
    // is 10000 tickets, so it draws 1.
    if (plan.total <= 0) return 1;
    return ValueAt(plan, firstValue, Random::Range(0, plan.total));
}

// Adds up the rate rows of the decorations now in the pond and draws once from the sum. With
// nothing placed the sum is zero, the draw gives 1, and the callers turn to GenerateKindNormal.
int DavoRevoManager::GenerateKindEx() {
    const bool rare = rareItemFlg || UserSave::StatusConsumeItemRareFeverGrowthTime > 0;
    const auto& source = rare ? MasterSave::ExRareRateListList2 : MasterSave::ExRareRateListList;
    // The first row sets the width. Entries beyond it in longer rows are ignored, and shorter rows
    // add nothing for the rest.
    std::vector<float> sum(source.empty() ? 0 : source[0].size(), 0.0f);
    for (size_t k = 0; k < source.size(); ++k) {
        bool placed = false;
        for (const auto& item : exDecorationItemList) {
            const ExDecorationItem* d = item.Get();
            // Row k belongs to decoration type k + 1. The flag makes several decorations of one
            // type count once.
            if (d && d->gameObject()->ActiveInHierarchy() && d->type == static_cast<int>(k) + 1) placed = true;
        }
        if (!placed) continue;
        for (size_t i = 0; i < sum.size() && i < source[k].size(); ++i) sum[i] += source[k][i];
    }
    const int a = DrawTicket(sum, 10001);
    if (TutorialAquarium::TutorialAruariumFlg) return 1;
    // The first extra kind is 10001, so entry 4 gives 10005. A rate column without a matching
    // master row falls back to 1.
    if (a > 1 && (a - 10001 < 0 || a - 10001 >= static_cast<int>(MasterSave::MstExFishList.size()))) return 1;
    return a;
}

int DavoRevoManager::GenerateKindNormal() {
    const bool rare = rareItemFlg || UserSave::StatusConsumeItemRareFeverGrowthTime > 0;
    const auto& source = rare ? MasterSave::RareRateListList2 : MasterSave::RareRateListList;
    // The water filter type picks the rate row directly. A type outside the table uses row 0, with
    // a warning only when a table is loaded at all.
    int w = UserSave::MyWaterFilterType();
    if (w < 0 || w >= static_cast<int>(source.size())) {
        if (!source.empty()) Debug::LogWarning("GenerateKindNormal: no rate row for water filter " + std::to_string(w));
        w = 0;
    }
    // Entry i gives i + 3 and the filler gives 1, which the callers turn into kind 200. Without
    // any table the result is 1 as well.
    const int a = source.empty() ? 1 : DrawTicket(source[static_cast<size_t>(w)], 3);
    if (TutorialAquarium::TutorialAruariumFlg || a == 2 || a > static_cast<int>(MasterSave::MstFishList.size())) return 1;
    return a;
}

int DavoRevoManager::SpecialFishCreateJudge(const Fish& fish) {
    const Mst_Aquarium_Fish m = MasterSave::LoadSelectAquariumFishMst(fish.kindNumber);
    const int r = Random::Range(0, 100);
    // Counts the places taken: stored aquarium rows not marked -1, plus special fish still in the
    // pond, which are counted ahead against the same limit.
    int occupied = 0;
    for (const Tbl_Aquarium_Fish& row : UserSave::UserAquariumFishList)
        if (row.sheard_flag != -1) ++occupied;
    for (const Ref<Fish>& f : fishList)
        if (f && f->special == 1) ++occupied;
    if (!TutorialAquarium::TutorialAruariumFlg) {
        // The limit is 10 places plus those bought. With 5 bought a special fish needs fewer than
        // 15 taken; without a currency record the limit stays at 10.
        const int bought = UserSave::NewUser2List.empty() ? 0 : UserSave::NewUser2List[0].status_aquarium_max_buy;
        return (r <= m.sell_prob && occupied < bought + 10 && UserSave::TutorialAquariumStatus.Get() != 0) ? 1 : 0;
    }
    // In the tutorial nothing is left to chance: the first fish judged becomes special and is
    // remembered in taFish. GenerateCount then makes later ones ordinary.
    if (TutorialAquarium::GenerateCount == 0) {
        TutorialAquarium::GenerateCount = 1;
        taFish = fish.gameObject();
        return 1;
    }
    return 0;
}
