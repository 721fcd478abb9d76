/*
 * Follows the language setting from its decision at start-up to the texts and pictures on screen.
 * LocalizeData::LanguageType holds the language in force, 1 for Japanese and 2 for English, while
 * the stored LanguageSave holds the player's own choice; SetLanguage derives the first from the
 * second, or from the device's country. Components that show a text or sprite pick up a change of
 * type on a later frame or on being enabled, and table texts are told by a by-name OnLocalize
 * call. A last group of components goes by a country code and ignores the game's switch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/PreferenceStore.h"
#include "platform/Widgets.h"
#include "shell/Scenes.h"
#include "ui/LocalizationFixture.h"
#include "ui/LocalizeText.h"
#include "ui/LocalizeUILabelWidget.h"
#include "ui/LocalizeUISprite.h"
#include "ui/UGUILocalization.h"

using namespace Platform;

namespace {
// Both helpers create a new object per label under the given parent, so tests can nest them or
// hide them together.
class Language : public vqtest::LocalizationTest {
protected:
    Label* AddLabel(GameObject* parent, const std::string& name, const std::string& text) {
        auto* l = GameObject::Create(name, parent)->AddComponent<Label>();
        l->text = text;
        return l;
    }
    // The label starts empty, so any text seen on it later was put there by LocalizeText.
    LocalizeText* Localized(GameObject* parent, const std::string& name, const std::string& jp, const std::string& us) {
        Label* l = AddLabel(parent, name, "");
        auto* t = l->gameObject()->AddComponent<LocalizeText>();
        t->jpString = jp;
        t->usString = us;
        return t;
    }
};
} // namespace

TEST_F(Language, StartUpDecisionFollowsThePlayersChoiceElseTheDevice) {
    // A stored 1 or 2 wins over the device. A missing value or 0 leaves it to the country, where
    // "jp" in either case gives 1 and anything else, "jpn" and empty included, gives 2. Other
    // stored numbers such as 7 or -1 give 2 even on a Japanese device.
    struct Case {
        std::optional<int> stored;  // "LanguageSave"; nothing: never written
        const char* country;
        int want;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "jp", 1}, {std::nullopt, "JP", 1}, {std::nullopt, "us", 2}, {std::nullopt, "jpn", 2},
        {std::nullopt, "", 2},   {0, "jp", 1},            {0, "fr", 2},           {1, "us", 1},
        {2, "jp", 2},            {7, "jp", 2},            {-1, "jp", 2},
    };
    for (const Case& c : cases) {
        // Removes the key left by the previous row, as a value never written is a case of its own.
        PreferenceStore::DeleteAll();
        if (c.stored) PreferenceStore::SetInt(LocalizeData::LanguageSave, *c.stored);
        SetCountry(c.country);
        // Reset for each row, so a result of 2 cannot be left over from the row before.
        LocalizeData::LanguageType = 1;
        LocalizeData::SetLanguage();
        // The -99 appears in the failure message alone and stands for a row without a stored
        // value.
        EXPECT_EQ(LocalizeData::LanguageType, c.want) << c.stored.value_or(-99) << " " << c.country;
        // The decision is never stored.
        EXPECT_EQ(PreferenceStore::HasKey(LocalizeData::LanguageSave), c.stored.has_value());
        // A key that was never written reads as 0, the same as a stored 0, which is why the check
        // above asks HasKey.
        EXPECT_EQ(LocalizeData::Language.Get(), c.stored.value_or(0));
    }
}

TEST_F(Language, TheDeviceDecidesAgainAtEveryStartUntilThePlayerToggles) {
    SetCountry("jp");
    LocalizeData::SetLanguage();
    EXPECT_EQ(LocalizeData::LanguageType, 1);
    // Nothing is stored yet, so a second start with another country changes the outcome from 1 to
    // 2.
    SetCountry("us");
    LocalizeData::SetLanguage();
    EXPECT_EQ(LocalizeData::LanguageType, 2);

    // Two toggles give back the first language; after any toggle the device no longer matters.
    auto* toggle = GameObject::Create("toggle")->AddComponent<LocalizeData>();
    // The toggle goes from the language in force, here 2, to the other one and stores it. From
    // then on there is a stored choice.
    toggle->ChangeLanguageButton();
    EXPECT_EQ(LocalizeData::LanguageType, 1);
    EXPECT_EQ(LocalizeData::Language.Get(), 1);
    toggle->ChangeLanguageButton();
    EXPECT_EQ(LocalizeData::LanguageType, 2);
    EXPECT_EQ(LocalizeData::Language.Get(), 2);
    // The device now says Japanese, but the stored 2 decides.
    SetCountry("jp");
    LocalizeData::SetLanguage();
    EXPECT_EQ(LocalizeData::LanguageType, 2);
}

TEST_F(Language, TheToggleIsFlushedAtOnceAndShowsTheFlag) {
    GameObject* o = GameObject::Create("toggle");
    auto* flag = o->AddComponent<Sprite>();
    flag->spriteName = "";
    auto* data = o->AddComponent<LocalizeData>();
    data->localizeUISprite = flag;
    data->spriteJp = SpriteAsset{"flag_jp"};
    data->spriteUs = SpriteAsset{"flag_us"};
    // The sprites were assigned after the component had been added, so it is switched off and on
    // to run the refresh with them in place.
    o->SetActive(false);
    o->SetActive(true);  // enabling refreshes the flag
    EXPECT_EQ(flag->spriteName, "flag_jp");

    // The control calls the toggle by name.
    ASSERT_TRUE(data->CallByName("ChangeLanguageButton"));
    // No frame is stepped in between: the toggle updates the flag within the call itself.
    EXPECT_EQ(flag->spriteName, "flag_us");
    PreferenceStore::Reload();  // what is on disk
    EXPECT_EQ(PreferenceStore::GetInt("LanguageSave"), 2);
    EXPECT_EQ(LocalizeData::LanguageType, 2);
}

TEST_F(Language, TheSwitchIsJapaneseUntilTheMainManagersFirstFrame) {
    // Stored choice and country both point to 2, so a 1 after loading can only mean that the
    // decision has not been made yet.
    PreferenceStore::SetInt("LanguageSave", 2);
    SetCountry("us");
    RegisterScenes(*engine);
    engine->LoadSceneNow(BootSceneName);  // built and created, no frame yet
    EXPECT_EQ(LocalizeData::LanguageType, 1);
    Step();  // the boot scene's first frame: the main manager decides
    EXPECT_EQ(LocalizeData::LanguageType, 2);
}

// Mixes the kinds of followers on one screen: texts at two depths, one inside a hidden parent, a
// label that changes size and a sprite. A real tap on the control has to reach them all.
TEST_F(Language, SwitchingReLabelsEveryVisibleText) {
    GameObject* ui = CreateUIRoot();
    std::vector<LocalizeText*> texts = {
        Localized(ui, "title", "池", "Pond"),
        Localized(GameObject::Create("panel", ui), "nested", "さかな", "Fish"),
        Localized(ui, "button", "はい", "Yes"),
    };
    GameObject* hidden = GameObject::Create("hidden", ui);
    LocalizeText* later = Localized(hidden, "later", "あとで", "Later");
    // Hidden before the first frame, so this text misses the switch and has to catch up when it is
    // shown.
    hidden->SetActive(false);

    auto* sized = AddLabel(ui, "sized", "…");
    // Changes the label's dimensions and leaves its text alone: 300 by 60 in Japanese, 420 by 80
    // in English.
    auto* widget = sized->gameObject()->AddComponent<LocalizeUILabelWidget>();
    widget->uiLabel = sized;
    widget->jpSize = {300, 60};
    widget->usSize = {420, 80};

    GameObject* banner = GameObject::Create("banner", ui);
    auto* sprite = banner->AddComponent<Sprite>();
    auto* ls = banner->AddComponent<LocalizeUISprite>();
    ls->jpSprite = SpriteAsset{"banner_jp"};
    ls->usSprite = SpriteAsset{"banner_us"};

    // The language control: a tap calls the toggle through its button.
    GameObject* control = GameObject::Create("language", ui);
    control->transform().localPosition = {0, -250, 0};
    // The tap finds the control through this collider; the button then calls the method by name on
    // its target, here the same object that holds LocalizeData.
    control->AddComponent<Collider>()->size = {125, 50};
    auto* button = control->AddComponent<Button>();
    button->target = control;
    button->methodName = "ChangeLanguageButton";
    auto* data = control->AddComponent<LocalizeData>();
    data->localizeUISprite = control->AddComponent<Sprite>();
    data->spriteJp = SpriteAsset{"flag_jp"};
    data->spriteUs = SpriteAsset{"flag_us"};

    Step();
    // Reads the labels afresh on each call, in the order of the list above, so the same lambda
    // serves before and after a switch.
    auto shown = [&] {
        std::vector<std::string> out;
        for (auto* t : texts) out.push_back(t->gameObject()->GetComponent<Label>()->text);
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"池", "さかな", "はい"}));
    EXPECT_EQ(sized->width, 300);
    EXPECT_EQ(sprite->spriteName, "banner_jp");

    // The control lies 250 units below the middle. Local y points up while the tap's y grows
    // downwards, so the offset is added, scaled by the design height to a fraction.
    engine->InjectTap(0.5f, 0.5f + 250.0f / Engine::DesignHeight);
    Step(2);
    ASSERT_EQ(LocalizeData::LanguageType, 2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Pond", "Fish", "Yes"}));
    EXPECT_EQ(sized->width, 420);
    EXPECT_EQ(sized->height, 80);
    EXPECT_EQ(sprite->spriteName, "banner_us");
    EXPECT_EQ(data->localizeUISprite->spriteName, "flag_us");
    // A text that was hidden shows the new language as soon as it is shown.
    hidden->SetActive(true);
    EXPECT_EQ(later->gameObject()->GetComponent<Label>()->text, "Later");

    // A second tap returns to Japanese. The formerly hidden text is visible by now and has to
    // follow like the others.
    engine->InjectTap(0.5f, 0.5f + 250.0f / Engine::DesignHeight);
    Step(2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"池", "さかな", "はい"}));
    EXPECT_EQ(later->gameObject()->GetComponent<Label>()->text, "あとで");
}

TEST_F(Language, TableTextsFollowTheSwitchWhenScreensReLabelOnLocalize) {
    // A screen that takes its texts from the table when told to.
    struct TableLabel : Behaviour {
        std::string key;
        void OnLocalize() {
            // A key without an entry gives an empty text instead of failing.
            gameObject()->GetComponent<Label>()->text =
                LocalizationCustom::Get(key, LocalizationCustom::LocalizeType::Button).value_or("");
        }
        // OnLocalize is found by its name, so it must be listed here to be reached.
        const MethodTable* Methods() const override {
            static const MethodTable t{{"OnLocalize", Method(&TableLabel::OnLocalize)}};
            return &t;
        }
    };
    // The first column is the key and the others are named after the languages; those headings are
    // what SelectLanguage is given below.
    UseTable("KEY,Japanese,English\n605,未反映商品,Item not received\n606,不具合の報告,Report a problem\n");
    GameObject* ui = CreateUIRoot();
    std::vector<Label*> labels;
    for (const char* key : {"605", "606"}) {
        Label* l = AddLabel(GameObject::Create("dialog", ui), key, "");
        l->gameObject()->AddComponent<TableLabel>()->key = key;
        labels.push_back(l);
    }
    LocalizationCustom::LoadDictionary("");
    // Language type and column name are set as a matching pair, 2 with English and 1 with
    // Japanese.
    LocalizeData::LanguageType = 2;
    ASSERT_TRUE(LocalizationCustom::SelectLanguage("English", LocalizationCustom::LocalizeType::Button));
    // Checked without stepping a frame, so the labels must have been told during SelectLanguage.
    EXPECT_EQ(labels[0]->text, "Item not received");
    EXPECT_EQ(labels[1]->text, "Report a problem");
    LocalizeData::LanguageType = 1;
    ASSERT_TRUE(LocalizationCustom::SelectLanguage("Japanese", LocalizationCustom::LocalizeType::Button));
    EXPECT_EQ(labels[0]->text, "未反映商品");
    EXPECT_EQ(labels[1]->text, "不具合の報告");
}

TEST_F(Language, LocalizeTextFindsItsLabelAndKeepsItForAnEmptyText) {
    GameObject* o = GameObject::Create("o");
    auto* label = o->AddComponent<Label>();
    label->text = "before";
    auto* t = o->AddComponent<LocalizeText>();
    t->jpString = "";
    t->usString = "English";
    // The label is found as soon as the component is added, before any frame has run.
    EXPECT_EQ(t->targetUILabel.Get(), label);
    // The type is Japanese at this point and jpString is empty, so the existing text stays.
    EXPECT_EQ(label->text, "before");
    LocalizeData::LanguageType = 2;
    Step();
    EXPECT_EQ(label->text, "English");
    // Going back to a language without a text keeps what is shown, so the English word remains.
    LocalizeData::LanguageType = 1;
    Step();
    EXPECT_EQ(label->text, "English");
}

// Both kinds of sprite sit on the same object, so one picture has to reach the atlas sprite by
// name and the 2D sprite as an asset.
TEST_F(Language, LocalizeUISpriteFindsBothKindsOfSpriteAndSkipsAnUnsetPicture) {
    GameObject* o = GameObject::Create("o");
    auto* atlas = o->AddComponent<Sprite>();
    auto* picture = o->AddComponent<UI2DSprite>();
    atlas->spriteName = "keep";
    auto* ls = o->AddComponent<LocalizeUISprite>();
    // The Japanese picture is left unset on purpose; the first frame runs in Japanese and must not
    // clear the sprite's name.
    ls->usSprite = SpriteAsset{"us"};
    Step();
    EXPECT_EQ(ls->targetUISprite.Get(), atlas);
    EXPECT_EQ(ls->targetUI2DSprite.Get(), picture);
    EXPECT_EQ(atlas->spriteName, "keep");  // no Japanese picture set
    LocalizeData::LanguageType = 2;
    Step();
    EXPECT_EQ(atlas->spriteName, "us");
    // Stops the test if no picture was set, since the next line reads through it.
    ASSERT_TRUE(picture->sprite2D());
    EXPECT_EQ(picture->sprite2D()->name, "us");
}

TEST_F(Language, CountryFollowersIgnoreTheGameSwitch) {
    // Set to English to contradict the country in use; the Japanese text below shows which of the
    // two counts.
    LocalizeData::LanguageType = 2;
    GameObject* a = GameObject::Create("a");
    auto* label = a->AddComponent<Label>();
    auto* n = a->AddComponent<Morva::NGUILabelLocalization>();
    n->label = label;
    n->jp = "日本";
    n->us = "USA";
    // These components refresh on being enabled, so switching the object off and on stands for
    // showing it again. The pattern repeats after each change of country.
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(label->text, "日本");  // the shared country stays JP
    // The country is a static member, one value for all labels of this class, and is read when a
    // label is enabled.
    Morva::NGUILabelLocalization::Country = Morva::CountryCode::US;
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(label->text, "USA");
    // Passing a country sets the component's own field and changes the text at once, without
    // enabling it again.
    n->Set(Morva::CountryCode::JP);
    EXPECT_EQ(n->country, Morva::CountryCode::JP);
    EXPECT_EQ(label->text, "日本");
    label->text = "x";
    // Without an argument the text is written again, replacing the "x" put there by hand.
    n->Set();
    EXPECT_EQ(label->text, "日本");

    // Upper case is used here and lower case further down; both spellings must be understood.
    SetCountry("JP");
    GameObject* b = GameObject::Create("b");
    auto* text = b->AddComponent<Label>();
    // No label is assigned, unlike above: this component finds the one on its own object.
    auto* u = b->AddComponent<UGUILocalization>();
    u->jp = "こんにちは";
    u->us = "Hello";
    b->SetActive(false);
    b->SetActive(true);
    EXPECT_EQ(text->text, "こんにちは");
    SetCountry("us");
    // The opposite of the first half: the game is set to Japanese while the device says US, and
    // the English text must win.
    LocalizeData::LanguageType = 1;
    b->SetActive(false);
    b->SetActive(true);
    EXPECT_EQ(text->text, "Hello");
}
