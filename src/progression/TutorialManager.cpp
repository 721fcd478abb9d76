/*
 * Leafs through a list of pages and holds the reader on the naming page until a dog name is
 * stored. OnFrame derives that hold from the current page and the saved name, and NextButton does
 * nothing while it lasts. DogNameSetButton ends it by checking, trimming and saving the typed
 * text.
 */
#include "progression/TutorialManager.h"

#include "aquarium/AquariumRows.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "ui/LocalizeData.h"

using namespace Platform;

const MethodTable* TutorialManager::Methods() const {
    static const MethodTable t{{"NextButton", Method(&TutorialManager::NextButton)},
                               {"BackButton", Method(&TutorialManager::BackButton)},
                               {"DogNameSetButton", Method(&TutorialManager::DogNameSetButton)}};
    return &t;
}

int TutorialManager::CharacterCount(const std::string& text) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so skipping them counts code points: "名a"
    // is four bytes but counts 2.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {
std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}
} // namespace

bool TutorialManager::NameAccepted(const std::string& name) {
    // Trimmed before counting, so spaces around a name don't use up its seven characters.
    const std::string t = Trimmed(name);
    return !t.empty() && CharacterCount(t) <= NameMaxLength;
}

void TutorialManager::OnFirstFrame() {
    PageSet();
    if (Label* l = uiInputUILabel.Get())
        l->text = LocalizeData::LanguageType == 1 ? "7文字以内で名前を入力" : "7 Enter the name \nwithin the character";
}

void TutorialManager::PageSet() {
    const int n = static_cast<int>(pageObjectList.size());
    for (int i = 0; i < n; ++i)
        if (GameObject* o = pageObjectList[static_cast<size_t>(i)].Get()) o->SetActive(i == pageInt);
    if (GameObject* o = backButton.Get()) o->SetActive(pageInt != 0);
    if (GameObject* o = nextButton.Get()) o->SetActive(pageInt != n - 1);
    if (Label* l = pageUILabel.Get()) l->text = std::to_string(pageInt + 1) + "/" + std::to_string(n);
}

void TutorialManager::OnFrame() {
    dogFlg = pageInt == NamePage && UserSave::DogName.empty();
    if (GameObject* o = nextButton.Get())
        if (Sprite* s = o->GetComponent<Sprite>()) s->color = dogFlg ? Color{0.5f, 0.5f, 0.5f, 1} : Color::White();
    const std::string typed = uiInput ? uiInput() : "";
    if (GameObject* o = nameButtonEffect.Get()) o->SetActive(!typed.empty() && dogFlg);
}

void TutorialManager::NextButton() {
    if (dogFlg) return;
    if (pageInt + 1 >= static_cast<int>(pageObjectList.size())) return;
    pageInt += 1;
    PageSet();
}

void TutorialManager::BackButton() {
    if (pageInt <= 0) return;
    pageInt -= 1;
    PageSet();
}

void TutorialManager::DogNameSetButton() {
    const std::string typed = uiInput ? uiInput() : "";
    // An empty field is ignored silently, while one holding only spaces passes here and is refused
    // below with a message.
    if (typed.empty()) return;
    if (!NameAccepted(typed)) {
        Debug::Log("TutorialManager: dog name refused (empty or longer than 7 characters)");
        if (Label* l = nameMessageUILabel.Get()) {
            l->text = AquariumRows::Text("tutorial_name_refused");
            l->gameObject()->SetActive(false);
            l->gameObject()->SetActive(true);
        }
        return;
    }
    UserSave::DogName = Trimmed(typed);
    UserSave::SaveDog();
    // OnFrame would clear this on its next run anyway; clearing it here lets a tap on next work at
    // once.
    dogFlg = false;
    if (GameObject* o = goodNameEffect.Get()) o->SetActive(true);
}
