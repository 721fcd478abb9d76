/*
 * Fills one card of the ranking list with finished text and a flag; Bind has to run on a cloned
 * card before Initialize, because until then its references still point at the template's widgets.
 */
#include "online/RankingItem.h"

#include "online/FlagArt.h"
#include "online/RankingManager.h"
#include "ui/LocalizeData.h"

namespace {

template <class W>
Platform::Ref<W> Child(Platform::GameObject* root, const char* name) {
    Platform::GameObject* o = root->FindChild(name);
    return o ? Platform::Ref<W>(o->GetComponent<W>()) : Platform::Ref<W>();
}

} // namespace

void RankingItem::Bind() {
    Platform::GameObject* root = gameObject();
    rankLabel = Child<Platform::Label>(root, "Rank");
    valueLabel = Child<Platform::Label>(root, "Value");
    nameLabel = Child<Platform::Label>(root, "Name");
    countryLabel = Child<Platform::Label>(root, "Country");
    flagSprite = Child<Platform::Sprite>(root, "Flag");
    content = root->FindChild("Content");
}

void RankingItem::Initialize(int number, std::optional<int> score, const std::string& name, const std::string&,
                             const std::optional<std::string>& country, int rankingType) {
    if (rankLabel) rankLabel->text = RankingManager::Ordinal(number);
    if (valueLabel) {
        // A row without this tab's value still takes its place in the list.
        const std::string unit = LocalizeData::LanguageType == 1 ? (rankingType == 0 ? "匹" : "回") : "";
        valueLabel->text = score ? std::to_string(*score) + unit : "-";
    }
    if (nameLabel) nameLabel->text = name.empty() ? "NO NAME" : name;
    // Only ASCII letters are raised, so "jp" becomes "JP" and other bytes stay as they are. An
    // absent country turns into an empty string, which reaches the label and the flag lookup
    // alike.
    std::string code = country.value_or("");
    for (char& c : code)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (countryLabel) countryLabel->text = code;
    if (flagSprite) flagSprite->spriteName = FlagArt::SpriteFor(code);
}

void RankingItem::OnEnabled() {
    // A card switched off and on again adds nothing more to GenerateCount.
    if (count == 0) ++RankingManager::GenerateCount;
    ++count;
}
