#pragma once
// One card of the ranking screen: rank, value, name, country and flag.
#include <optional>
#include <string>

#include "platform/Object.h"
#include "platform/Widgets.h"

class RankingItem : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<RankingItem>(*this); }

    Platform::Ref<Platform::Label> rankLabel, valueLabel, nameLabel, countryLabel;
    Platform::Ref<Platform::Sprite> flagSprite;
    // Holds the visible parts; hidden outside the visible band.
    Platform::Ref<Platform::GameObject> content;
    // Times this card was enabled.
    int count = 0;

    // Points the widget references at this card's own children (Rank, Value, Name, Country, Flag,
    // Content); a clone carries its template's references until then.
    void Bind();
    // rankingType: 0 a fish list, 1 a dog list. A value without one shows "-".
    void Initialize(int number, std::optional<int> score, const std::string& name, const std::string& date,
                    const std::optional<std::string>& country, int rankingType);
    void OnEnabled() override;
};
