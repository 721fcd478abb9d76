#pragma once
// The present window: presents the present server holds for the player, and their history.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Fields.h"
#include "platform/Object.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"

class GiftWinodw;

// The reply of the list and history requests.
struct PresentData {
    struct Present {
        std::optional<int> id, senderId, presentType, elementId, elementVolume, isPending;
        std::string userId, insertDatetime, presentGetTime, userMessage;
        static const Platform::FieldTable<Present>& Fields();
    };
    std::optional<int> page_max;
    std::vector<Present> present_list;
    static const Platform::FieldTable<PresentData>& Fields();
};

// One row of the window.
class GiftIndex : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<GiftIndex>(*this); }
    std::optional<int> id;
    int presentType = 0, elementId = 0, elementVolume = 0;
    bool getFlag = false;
    Platform::Ref<Platform::Label> textLabel, insertTimeLabel, getTimeLabel, getCountLabel;
    Platform::Ref<Platform::Sprite> icon, background;
    Platform::Ref<Platform::GameObject> getButton;
    std::vector<std::string> presentSpriteList;  // icon by element id
    Platform::Ref<GiftWinodw> giftWindow;

    void Bind();
    void OnFrame() override;
    // The claim control.
    void OnClick();
    // The claimed look.
    void Hide();
};

class GiftWinodw : public Platform::Behaviour {
public:
    static constexpr float indexHeight = 105;

    std::vector<Platform::Ref<GiftIndex>> indexList, indexHistoryList;
    bool historyFlag = true;
    Platform::Ref<GiftIndex> indexOriginal;
    Platform::Ref<Platform::ScrollView> draggablePanel;
    Platform::Ref<Platform::Sprite> giftTabSprite, recordTabSprite;
    Platform::Ref<Platform::Label> giftTabLabel, recordTabLabel;
    std::vector<Platform::Ref<Platform::GameObject>> newLabels;  // the waiting badges
    Platform::Ref<Platform::GameObject> emptyLabel;
    // The scene's grant: the pond's or the aquarium's GetGift.
    std::function<void(int presentType, int elementId, int elementVolume)> getGift;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override { ++serial_; }

    // The waiting tab; also the window's open control.
    void GetList();
    void ClickOpenButton() { GetList(); }
    void GetHistory();
    void CreateIndex(const PresentData& data, std::vector<Platform::Ref<GiftIndex>>& list);
    void HideIndexList(std::vector<Platform::Ref<GiftIndex>>& list);
    void ChangeTabColor();
    // Grants a row's present once, saved with its id, then tells the server it was taken.
    void Claim(GiftIndex& row);
    // The grant of one present with its id, one save: true when it is granted now or was before
    // (then it may be taken), false when it could not be saved.
    bool GrantOnce(int presentId, int presentType, int elementId, int elementVolume);
    // The id sent as "device_id": the id before the last transfer when one is stored.
    static std::string DeviceId();

private:
    void Clear(std::vector<Platform::Ref<GiftIndex>>& list);
    void ResetPanel();
    void SendTake(int presentId, Platform::Ref<GiftIndex> row);
    int serial_ = 0;  // only the latest list reply fills the window
};
