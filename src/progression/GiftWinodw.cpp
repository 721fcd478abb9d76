/*
 * Fetches presents from the server and shows them on two tabs, waiting and history, each with its
 * own rows copied from a hidden template. A claim goes from the row's button through
 * GiftIndex::OnClick to Claim, which grants and saves with GrantOnce before SendTake tells the
 * server. The stored present id joins the two steps: if the server still lists a granted present,
 * the next fetch reports it again without a second grant. historyFlag tells which tab is shown,
 * and serial_ rejects replies to older requests.
 */
#include "progression/GiftWinodw.h"

#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "online/Url.h"
#include "platform/Engine.h"
#include "progression/AchieveJudgement.h"
#include "progression/PanelParts.h"

using namespace Platform;

const FieldTable<PresentData::Present>& PresentData::Present::Fields() {
    using P = Present;
    static const FieldTable<P> t{F("id", &P::id),
                                 F("userId", &P::userId),
                                 F("senderId", &P::senderId),
                                 F("presentType", &P::presentType),
                                 F("elementId", &P::elementId),
                                 F("elementVolume", &P::elementVolume),
                                 F("isPending", &P::isPending),
                                 F("insertDatetime", &P::insertDatetime),
                                 F("presentGetTime", &P::presentGetTime),
                                 F("userMessage", &P::userMessage)};
    return t;
}

const FieldTable<PresentData>& PresentData::Fields() {
    static const FieldTable<PresentData> t{F("page_max", &PresentData::page_max),
                                           F("present_list", &PresentData::present_list)};
    return t;
}

// ---- a row

void GiftIndex::Bind() {
    // The parts are looked up under this row's own object, so a copy writes to its own labels.
    // CreateIndex has to call this before it fills them.
    GameObject* o = gameObject();
    textLabel = ChildWidget<Label>(o, "Message");
    insertTimeLabel = ChildWidget<Label>(o, "InsertTime");
    getTimeLabel = ChildWidget<Label>(o, "GetTime");
    getCountLabel = ChildWidget<Label>(o, "Count");
    icon = ChildWidget<Sprite>(o, "Icon");
    background = o->GetComponent<Sprite>();
    getButton = o->FindChild("GetButton");
    // The claim button calls its own row, also in a copy.
    if (GameObject* b = getButton.Get())
        if (Button* button = b->GetComponent<Button>()) {
            Ref<GiftIndex> self(this);
            button->onClick = [self] {
                if (GiftIndex* g = self.Get()) g->OnClick();
            };
        }
}

void GiftIndex::OnFrame() {
    Sprite* s = icon.Get();
    if (!s) return;
    // With 3 sprite names the ids 0 to 2 are known. Another id hides the icon, which CreateIndex
    // then takes as a reason to remove the claim button.
    const bool known = elementId >= 0 && elementId < static_cast<int>(presentSpriteList.size());
    s->gameObject()->SetActive(known);
    if (known) s->spriteName = presentSpriteList[static_cast<size_t>(elementId)];
}

void GiftIndex::OnClick() {
    // Hide sets getFlag, so a further click on a claimed row does not reach Claim.
    if (getFlag) return;
    if (GiftWinodw* w = giftWindow.Get()) w->Claim(*this);
}

void GiftIndex::Hide() {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    if (Sprite* s = icon.Get()) s->color = grey;
    if (Sprite* s = background.Get()) s->color = grey;
    if (GameObject* b = getButton.Get()) Engine::Destroy(b);
    getButton.Reset();
    getFlag = true;
}

// ---- the window

std::string GiftWinodw::DeviceId() {
    const std::string old = UserSave::OldGenerateId.Get();
    return old.empty() ? Utility::GenerateId.Get() : old;
}

void GiftWinodw::OnFirstFrame() {
    // The template serves only as a source for copies; CreateIndex switches each copy on again.
    if (GiftIndex* t = indexOriginal.Get()) t->gameObject()->SetActive(false);
    GetList();
}

void GiftWinodw::OnFrame() {
    // The badges stay on while at least one row is unclaimed. With no rows they keep the state set
    // by the last list reply.
    if (indexList.empty()) return;
    bool waiting = false;
    for (auto& r : indexList)
        if (r && !r->getFlag) waiting = true;
    for (auto& b : newLabels)
        if (b) b->SetActive(waiting);
}

void GiftWinodw::Clear(std::vector<Ref<GiftIndex>>& list) {
    for (auto& r : list)
        if (GiftIndex* g = r.Get()) Engine::Destroy(g->gameObject());
    list.clear();
}

void GiftWinodw::HideIndexList(std::vector<Ref<GiftIndex>>& list) {
    for (auto& r : list)
        if (r) r->gameObject()->SetActive(false);
}

void GiftWinodw::ResetPanel() {
    if (ScrollView* v = draggablePanel.Get()) v->ResetPosition();
}

void GiftWinodw::ChangeTabColor() {
    const Color on = Color::White(), off{0.6f, 0.6f, 0.6f, 1};
    if (Sprite* s = giftTabSprite.Get()) s->color = historyFlag ? off : on;
    if (Sprite* s = recordTabSprite.Get()) s->color = historyFlag ? on : off;
}

void GiftWinodw::GetList() {
    // historyFlag starts as true, which lets the first call load the list. While the waiting tab
    // is already shown, a call fetches nothing.
    if (!historyFlag) return;
    historyFlag = false;
    ChangeTabColor();
    // Only the rows about to be reloaded are destroyed. Those of the other tab are hidden and stay
    // until that tab is loaded again.
    Clear(indexList);
    ResetPanel();
    HideIndexList(indexHistoryList);
    if (GameObject* e = emptyLabel.Get()) e->SetActive(false);
    // Both tabs share this number. If the list request gets 1 and a quick change to the history
    // gets 2, the late reply 1 no longer matches and is dropped.
    const int serial = ++serial_;
    Ref<GiftWinodw> self(this);
    Morva::WebService::Service::Send(
        Morva::Url::RequestPresentList(), {"device_id", DeviceId()},
        [self, serial](Morva::JsonOperation& op) {
            GiftWinodw* w = self.Get();
            if (!w || serial != w->serial_ || w->historyFlag) return;
            auto data = op.GetJson<PresentData>();
            if (!data) return;
            w->CreateIndex(*data, w->indexList);
            for (auto& r : w->indexList) {
                GiftIndex* g = r.Get();
                if (Label* l = g->getTimeLabel.Get()) l->text.clear();
                // Granted here before but not taken on the server: taken again, not granted again.
                ORMAccess* db = UserSave::oRMAccess.Get();
                if (g->id && db && db->IsPresentGranted(*g->id)) {
                    g->Hide();
                    // The empty row reference makes the reply leave this grey row in place,
                    // because SendTake removes only a row it was given.
                    w->SendTake(*g->id, Ref<GiftIndex>());
                }
            }
            for (auto& b : w->newLabels)
                if (b) b->SetActive(!w->indexList.empty());
            if (GameObject* e = w->emptyLabel.Get()) e->SetActive(w->indexList.empty());
        },
        nullptr, nullptr);
}

// Mirrors GetList with the roles of the two lists swapped; it does nothing while the history is
// already shown.
void GiftWinodw::GetHistory() {
    if (historyFlag) return;
    historyFlag = true;
    ChangeTabColor();
    Clear(indexHistoryList);
    ResetPanel();
    HideIndexList(indexList);
    if (GameObject* e = emptyLabel.Get()) e->SetActive(false);
    const int serial = ++serial_;
    Ref<GiftWinodw> self(this);
    Morva::WebService::Service::Send(
        Morva::Url::RequestPresentHistory(), {"device_id", DeviceId()},
        [self, serial](Morva::JsonOperation& op) {
            GiftWinodw* w = self.Get();
            if (!w || serial != w->serial_ || !w->historyFlag) return;
            auto data = op.GetJson<PresentData>();
            if (!data) return;
            w->CreateIndex(*data, w->indexHistoryList);
            for (auto& r : w->indexHistoryList) {
                // Past presents use the claimed look, which also removes their claim button.
                r->Hide();
                if (Label* l = r->insertTimeLabel.Get()) l->text.clear();
            }
            if (GameObject* e = w->emptyLabel.Get()) e->SetActive(w->indexHistoryList.empty());
        },
        nullptr, nullptr);
}

void GiftWinodw::CreateIndex(const PresentData& data, std::vector<Ref<GiftIndex>>& list) {
    GiftIndex* tpl = indexOriginal.Get();
    if (!tpl) return;
    for (const PresentData::Present& p : data.present_list) {
        GameObject* o = GameObject::Instantiate(tpl->gameObject());
        o->SetParent(tpl->gameObject()->Parent(), false);
        o->transform().localScale = tpl->transform().localScale;
        const Vector3 at = tpl->transform().localPosition;
        // list.size() is the number of rows placed so far: the first row sits at the template's
        // height and the third 210 lower.
        o->transform().localPosition = {at.x, at.y - indexHeight * static_cast<float>(list.size()), at.z};
        o->SetActive(true);
        auto* g = o->GetComponent<GiftIndex>();
        g->Bind();
        g->giftWindow = this;
        g->id = p.id;
        // Values absent from the reply become 0. The id stays optional instead, so that a missing
        // one is not mistaken for a real present.
        g->presentType = p.presentType.value_or(0);
        g->elementId = p.elementId.value_or(0);
        g->elementVolume = p.elementVolume.value_or(0);
        PanelParts::SetWrapped(g->textLabel.Get(), p.userMessage);
        if (Label* l = g->insertTimeLabel.Get()) l->text = p.insertDatetime;
        if (Label* l = g->getTimeLabel.Get()) l->text = p.presentGetTime;
        if (Label* l = g->getCountLabel.Get()) l->text = "x" + std::to_string(g->elementVolume);
        // Called directly because the check below needs the icon's state now, not at the next
        // frame.
        g->OnFrame();
        // Without an icon or an id there is nothing to claim.
        const bool noIcon = !g->icon || !g->icon->gameObject()->ActiveSelf() || g->icon->spriteName.empty();
        if ((noIcon || !g->id) && g->getButton) {
            Engine::Destroy(g->getButton.Get());
            g->getButton.Reset();
        }
        list.emplace_back(g);
    }
    ResetPanel();
}

// The local record of granted ids decides, so asking again for the same present succeeds without
// granting it twice.
bool GiftWinodw::GrantOnce(int id, int type, int element, int volume) {
    ORMAccess* db = UserSave::oRMAccess.Get();
    if (db && db->IsPresentGranted(id)) return true;
    return AchieveJudgement::SaveTierWithGift("GiftWinodw", [&] {
        if (getGift) getGift(type, element, volume);
        UserSave::SaveUserAll();
        // The id is recorded in the same block as the gift. Recorded separately, an interruption
        // between the two could lose the present or pay it twice.
        if (db) db->InsertPresentGranted(id);
    });
}

void GiftWinodw::Claim(GiftIndex& row) {
    if (!row.id) return;
    const int id = *row.id;
    // If the save fails, the server is not told and the row keeps its button for another try.
    // Telling the server first could use up a present the player never received.
    if (!GrantOnce(id, row.presentType, row.elementId, row.elementVolume)) return;
    SendTake(id, Ref<GiftIndex>(&row));
    row.Hide();
}

void GiftWinodw::SendTake(int presentId, Ref<GiftIndex> row) {
    Ref<GiftWinodw> self(this);
    Morva::WebService::Service::Send(
        Morva::Url::RequestPresentItem(), {"device_id", DeviceId(), "present_id", std::to_string(presentId)},
        [self, row](Morva::JsonOperation&) {
            GiftWinodw* w = self.Get();
            // The row may be gone by now, for instance when its tab was reloaded, and then nothing
            // is left to remove.
            if (!w || !row) return;
            GiftIndex* g = row.Get();
            // The row leaves indexList before its object is destroyed, so OnFrame does not meet a
            // dead entry.
            for (auto it = w->indexList.begin(); it != w->indexList.end(); ++it)
                if (it->Get() == g) {
                    w->indexList.erase(it);
                    break;
                }
            Engine::Destroy(g->gameObject());
            w->GetList();
            w->ResetPanel();
        },
        nullptr, nullptr);
}
