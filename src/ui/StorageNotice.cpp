/*
 * Polls the storage status each frame and shows the matching message on a dark strip near the top.
 * The two widgets are made for the first message and reused afterwards. One countdown serves both
 * as the remaining time and, below zero, as the sign that no repair message is up.
 */
#include "ui/StorageNotice.h"

#include "data/StorageStatus.h"
#include "platform/Engine.h"
#include "ui/LocalizationCustom.h"

using namespace Platform;

StorageNotice* StorageNotice::Create(GameObject* uiRoot) {
    return GameObject::Create("StorageNotice", uiRoot)->AddComponent<StorageNotice>();
}

void StorageNotice::Show(const char* key, const char* fallback) {
    if (!panel_) {
        const Vector3 at{0, Engine::DesignHeight / 2 - 75, 0};
        panel_ = AddWidget<Sprite>(gameObject(), "Panel", int(Engine::DesignWidth) - 24, 62, 900, at);
        panel_->color = {0.08f, 0.08f, 0.12f, 0.85f};
        // Depth 901 against the panel's 900 keeps the text in front.
        label_ = AddWidget<Label>(gameObject(), "Text", int(Engine::DesignWidth) - 40, 54, 901, at);
        label_->fontSize = 18;
        label_->color = {1, 1, 1, 1};
    }
    label_->text = LocalizationCustom::TextOr(key, fallback);
    panel_->gameObject()->SetActive(true);
    label_->gameObject()->SetActive(true);
}

void StorageNotice::Hide() {
    if (panel_) panel_->gameObject()->SetActive(false);
    if (label_) label_->gameObject()->SetActive(false);
}

std::string StorageNotice::Shown() const {
    if (!label_ || !label_->gameObject()->ActiveSelf()) return "";
    return label_->text;
}

void StorageNotice::OnFrame() {
    // The failure outranks the repair: the player must know that nothing is being saved.
    if (StorageStatus::Failed()) {
        // Replaces a repair message still on show; the return below also stops its countdown, so
        // it cannot hide this one.
        if (!unavailableShown_) Show(UnavailableKey, "データを保存できません");
        unavailableShown_ = true;
        return;
    }
    if (StorageStatus::Repaired() && repairedLeft_ < 0) {
        Show(RepairedKey, "セーブデータを修復しました");
        repairedLeft_ = RepairedSeconds;
        StorageStatus::RepairTold();
        return;
    }
    if (repairedLeft_ >= 0) {
        // Unscaled time keeps the message's duration independent of the game's time scale.
        repairedLeft_ -= Time::UnscaledDeltaTime();
        if (repairedLeft_ < 0) Hide();
    }
}
