/*
 * Fills a two-column book from the master lists and the player's saved rows, one tab at a time.
 * Switching tabs destroys the old entries, copies a hidden template per row, binds the copy's
 * widgets and initializes it. A tap goes from the entry to the manager, which fills a detail
 * dialog from the entry's widgets and the data row at the same index. Master rows, save rows and
 * entries are matched by position, so their order must agree. New marks come from lists in
 * DavoRevoManager, where a shown number is replaced by -1.
 */
#include "progression/PictureBookManager.h"

#include <algorithm>

#include "data/MasterSave.h"
#include "data/UserSave.h"
#include "framework/TimeCustom.h"
#include "platform/Engine.h"
#include "framework/Debug.h"
#include "platform/PreferenceStore.h"
#include "platform/SpriteAtlas.h"
#include "pond/DavoRevoManager.h"
#include "progression/PanelParts.h"
#include "shell/AudioManager.h"
#include "ui/LocalizeData.h"

// Shares its index with the two name lists below, so the three must be edited together. Index 0 is
// sprite "dog1_10" with the name "Sleep".
const std::array<int, 18> PictureBookManager::dogMotionNumberList = {
    10, 24, 27, 29, 31, 32, 34, 37, 39, 41, 43, 44, 47, 48, 50, 53, 54, 56};

const std::array<std::string, 18> PictureBookManager::dogMotionNameJpList = {
    "寝る", "頭を振る", "伏せる", "お手", "後ろ姿", "寝転がる", "穴を掘る", "あくびをする", "ふてくされる",
    "ウインク", "伸び", "毛づくろい", "甘える", "跳ねる", "舐める", "ウトウト", "寝る2", "汗をかく"};

const std::array<std::string, 18> PictureBookManager::dogMotionNameEnList = {
    "Sleep", "Shake Head", "Turn down", "Hand", "Rear View", "Lie about", "Dig a hole", "Yawn", "Sulk",
    "Wink", "Stretching", "Grooming", "Lick", "Bouncing", "Licking", "Sleepy", "Sleep 2", "Sweat"};

// The number is appended without padding: 10 gives "DogMotionSave10".
void PictureBookManager::DogMotionRecord(int motionNum, int value) {
    Platform::PreferenceStore::SetInt("DogMotionSave" + std::to_string(motionNum), value);
}

int PictureBookManager::DogMotionLoad(int motionNum) {
    return Platform::PreferenceStore::GetInt("DogMotionSave" + std::to_string(motionNum));
}

void PictureBookManager::DogLearnedRecord(int motionNum, const std::string& value) {
    Platform::PreferenceStore::SetString("DogLearnedSave" + std::to_string(motionNum), value);
}

std::string PictureBookManager::DogLearnedLoad(int motionNum) {
    return Platform::PreferenceStore::GetString("DogLearnedSave" + std::to_string(motionNum));
}

// ---- the book

namespace {

// Gives null for an index outside the list, so a save list shorter than its master list reads as
// no progress. The pointer goes into the vector and is valid only until the vector reallocates.
template <class Row>
const Row* At(const std::vector<Row>& rows, int i) {
    return i >= 0 && i < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(i)] : nullptr;
}

bool Ex(int kind) { return MasterSave::ExJudge(kind); }

// A picture the atlas has, or a stand-in (the dog motions' art may be missing).
std::string Drawable(const std::string& sprite, const char* fallback) {
    return Platform::SpriteAtlas::Has(sprite) ? sprite : fallback;
}

} // namespace

// The strings are child names that both templates must keep. This has to run before Initialize,
// which writes through these references.
void PictureBook::Bind() {
    using namespace Platform;
    GameObject* o = gameObject();
    uiSprite = ChildWidget<Sprite>(o, "Picture");
    bookBackUISprite = ChildWidget<Sprite>(o, "Back");
    numberUILabel = ChildWidget<Label>(o, "Number");
    nameUILabel = ChildWidget<Label>(o, "Name");
    newIcon = o->FindChild("New");
}

// Extra kinds and normal kinds have separate lists, both indexed from 0, so kindNumber picks the
// list and generateNumber the row. A dog entry or a missing row counts as 0.
int PictureBook::AquariumCount() const {
    if (bookType != static_cast<int>(PictureBookManager::TabType::fish)) return 0;
    if (Ex(kindNumber)) {
        const auto* r = At(UserSave::ExNewFishPictureList, generateNumber);
        return r ? r->aquarium_count : 0;
    }
    const auto* r = At(UserSave::UserNewFishPictureList, generateNumber);
    return r ? r->aquarium_count : 0;
}

// Needs bookType set beforehand, because the colour rules and AquariumCount depend on it. The
// release argument is the catch count for a fish and the learned flag for a dog motion.
void PictureBook::Initialize(int iNumber, int type, int release, const std::string& spriteName,
                             const std::string& nameString) {
    using namespace Platform;
    // These fields are stored first because AquariumCount below reads them.
    generateNumber = iNumber;
    kindNumber = type;
    getCount = release;
    std::string sprite = spriteName;
    // The starting colour survives in one case: a fish with no catches but an aquarium count above
    // 0 keeps the colour of the template.
    Color colour = uiSprite ? uiSprite->color : Color::White();
    const bool fish = bookType == static_cast<int>(PictureBookManager::TabType::fish);
    if (release != 0) {
        colour = Color::White();
    } else if (!fish) {
        colour = Color::Black();
    } else if (AquariumCount() == 0) {
        colour = Color::Black();
        // These two kinds swap to a separate black picture as well as the black tint. Index 14 is
        // tested together with the kind, since an extra fish can have the same index.
        if (type == 10200) sprite = "fish10001_3_black";
        else if (!Ex(type) && iNumber == 14) sprite = "fish15_3_black";
    }
    if (Sprite* s = uiSprite.Get()) {
        s->spriteName = sprite;
        s->color = colour;
    }
    if (Label* l = nameUILabel.Get()) l->text = nameString;
    // Shown from 1, so index 0 reads "No.1". Extra fish start again at No.1 because their index
    // restarts.
    if (Label* l = numberUILabel.Get()) l->text = "No." + std::to_string(iNumber + 1);
    if (fish)
        if (Sprite* b = bookBackUISprite.Get()) b->spriteName = Ex(type) ? "book_back_ex" : "book_back";
}

void PictureBook::OnClick() {
    PictureBookManager* m = pictureBookManager.Get();
    if (!m) return;
    if (bookType == static_cast<int>(PictureBookManager::TabType::fish)) {
        // An aquarium count alone is enough to open a fish, matching the rule by which KindName
        // reveals its name. An unknown entry returns before the sound and keeps its new mark.
        if (getCount == 0 && AquariumCount() == 0) return;
        m->DetailButton(*this);
    } else {
        if (getCount == 0) return;
        m->DetailButton2(*this);
    }
    AudioManager::Play(Audio::SeAllButton);
    if (Platform::GameObject* n = newIcon.Get()) n->SetActive(false);
}

std::string PictureBookManager::LineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The length check leaves a lone backslash at the end of the text as it is. The extra
        // increment skips the "n".
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string PictureBookManager::LearnedText(const std::string& timeText) {
    // DetailButton2 also relies on the empty result to tell that a motion still needs a time.
    const auto t = Morva::TimeCustom::ParseDefaultTimeText(timeText);
    if (!t) return "";
    if (LocalizeData::LanguageType == 1)
        return std::to_string(t->year) + "年" + std::to_string(t->month) + "月" + std::to_string(t->day) +
               "日\nに覚えたよ！";
    return "Learned on \n" + std::to_string(t->month) + "/" + std::to_string(t->day) + "/" + std::to_string(t->year) +
           "!";
}

// The templates are hidden because their copies share the same parent and would otherwise appear
// beside them. Opening always starts on a freshly built fish tab.
void PictureBookManager::OnEnabled() {
    if (PictureBook* t = pictureBook.Get()) t->gameObject()->SetActive(false);
    if (PictureBook* t = pictureBook2.Get()) t->gameObject()->SetActive(false);
    FishButton();
    Title();
}

// Closes both details, so reopening the book shows the list first.
void PictureBookManager::OnDisabled() {
    if (Platform::GameObject* d = detailDialog.Get()) d->SetActive(false);
    if (Platform::GameObject* d = detailDialog2.Get()) d->SetActive(false);
}

void PictureBookManager::OnFrame() {
    // The dog list is empty while the fish tab shows, so pending motion marks wait until the dog
    // tab is built. Here the numbers are entry indexes, not kind numbers as in NewNumberList. An
    // index beyond the list stays pending.
    if (!pictureBook2List.empty())
        for (int& n : DavoRevoManager::NewNumber2List)
            if (n >= 0 && n < static_cast<int>(pictureBook2List.size())) {
                if (PictureBook* e = pictureBook2List[static_cast<size_t>(n)].Get())
                    if (Platform::GameObject* icon = e->newIcon.Get()) icon->SetActive(true);
                // The reference writes back into the shared list, so the mark is raised once and a
                // later rebuild starts without it.
                n = -1;
            }
    // Repeated each frame, so a change of language reaches the title while the book is open.
    Title();
}

void PictureBookManager::Title() {
    const bool jp = LocalizeData::LanguageType == 1;
    const bool fish = tabType == TabType::fish;
    if (Platform::Label* l = titleUILabel.Get())
        l->text = fish ? (jp ? "ダボレボ図鑑" : "Fish reference book") : (jp ? "わんこ図鑑" : "Dog reference book");
    if (Platform::Sprite* s = bookChangeUISprite.Get()) s->spriteName = fish ? "book_tab_dog" : "book_tab_fish";
}

// Clears both lists whichever tab is open, as the tabs share the book and only one set of entries
// may exist.
void PictureBookManager::ClearEntries() {
    for (auto* list : {&pictureBookList, &pictureBook2List}) {
        for (auto& e : *list)
            if (PictureBook* b = e.Get()) Platform::Engine::Destroy(b->gameObject());
        list->clear();
    }
}

void PictureBookManager::ResetScroll() {
    Platform::ScrollView* v = scrollView.Get();
    if (!v) return;
    v->ResetPosition();
}

namespace {

// Even indexes go to x -100 and odd ones to x 100. With index 3 and a row offset of 185, the copy
// sits in the right column, 185 below the template.
PictureBook* Copy(PictureBook* tpl, int index, float rowOffset) {
    using namespace Platform;
    GameObject* o = GameObject::Instantiate(tpl->gameObject());
    o->SetParent(tpl->gameObject()->Parent(), false);
    o->transform().localScale = tpl->transform().localScale;
    const Vector3 p = tpl->transform().localPosition;
    o->transform().localPosition = {index % 2 == 0 ? -100.0f : 100.0f, p.y - rowOffset, p.z};
    // The template is inactive, so the copy has to be switched on.
    o->SetActive(true);
    auto* e = o->GetComponent<PictureBook>();
    // Points the copy's references at its own children.
    e->Bind();
    return e;
}

std::string KindName(const Mst_Fish& m, int caught, int aquarium) {
    if (caught <= 0 && aquarium <= 0) return "???";
    return LocalizeData::LanguageType == 1 ? m.name_jp : m.name_us;
}

} // namespace

void PictureBookManager::FishButton() {
    tabType = TabType::fish;
    ClearEntries();
    PictureBook* tpl = pictureBook.Get();
    if (!tpl) return;
    float offset = 0;
    const auto& normal = MasterSave::MstFishList;
    for (int k = 0; k < static_cast<int>(normal.size()); ++k) {
        PictureBook* e = Copy(tpl, k, offset);
        // The offset grows after the right-hand entry, so a pair shares a row: entries 0 and 1 at
        // 0, entries 2 and 3 at 185.
        if (k % 2 == 1) offset += 185;
        e->pictureBookManager = this;
        e->bookType = static_cast<int>(TabType::fish);
        // Save rows are read at the master row's position; a missing row gives 0 for both counts.
        const auto* w = At(UserSave::UserWoolList, k);
        const auto* p = At(UserSave::UserNewFishPictureList, k);
        const int caught = w ? w->sheard_count : 0, aquarium = p ? p->aquarium_count : 0;
        // Sprite numbers run one ahead of the index except for the second entry: indexes 0, 1, 2
        // and 3 use fish1, fish0, fish3 and fish4.
        const int m = k == 1 ? 0 : k + 1;
        const Mst_Fish& row = normal[static_cast<size_t>(k)];
        e->Initialize(k, row.number, caught, "fish" + std::to_string(m) + "_3", KindName(row, caught, aquarium));
        pictureBookList.emplace_back(e);
    }
    // An odd count leaves the last row half full, so the extra fish are moved to a new row. With 5
    // normal fish the last sits at 370 and the extra ones begin at 555.
    if (normal.size() % 2 == 1) offset += 185;
    const auto& ex = MasterSave::MstExFishList;
    // The index restarts at 0, which puts the first extra fish in the left column and matches the
    // rows of the extra save lists.
    for (int j = 0; j < static_cast<int>(ex.size()); ++j) {
        PictureBook* e = Copy(tpl, j, offset);
        if (j % 2 == 1) offset += 185;
        e->pictureBookManager = this;
        e->bookType = static_cast<int>(TabType::fish);
        const auto* w = At(UserSave::ExWoolList, j);
        const auto* p = At(UserSave::ExNewFishPictureList, j);
        const int caught = w ? w->sheard_count : 0, aquarium = p ? p->aquarium_count : 0;
        const Mst_Fish& row = ex[static_cast<size_t>(j)];
        // Extra sprites are numbered from 10001: index 2 uses "fish10003_3".
        e->Initialize(j, row.number, caught, "fish" + std::to_string(j + 10001) + "_3", KindName(row, caught, aquarium));
        pictureBookList.emplace_back(e);
    }
    for (auto& r : pictureBookList) {
        PictureBook* e = r.Get();
        if (Platform::GameObject* icon = e->newIcon.Get()) icon->SetActive(false);
        // Matches by kind number, since normal and extra entries share this list and their indexes
        // overlap. A matched number becomes -1, so the mark lasts until the entry is tapped or the
        // list is rebuilt.
        for (int& n : DavoRevoManager::NewNumberList)
            if (n == e->kindNumber && n != -1) {
                if (Platform::GameObject* icon = e->newIcon.Get()) icon->SetActive(true);
                n = -1;
            }
    }
    ResetScroll();
}

void PictureBookManager::DogButton() {
    tabType = TabType::dog;
    ClearEntries();
    PictureBook* tpl = pictureBook2.Get();
    if (!tpl) return;
    float offset = 0;
    const bool jp = LocalizeData::LanguageType == 1;
    // The smaller size keeps the index valid for the scene's motion views and for the fixed lists:
    // 15 views give 15 entries, and more than 18 still give 18.
    const int n = static_cast<int>(std::min(detailDogMotionList.size(), dogMotionNumberList.size()));
    for (int k = 0; k < n; ++k) {
        PictureBook* e = Copy(tpl, k, offset);
        if (k % 2 == 1) offset += 185;
        e->pictureBookManager = this;
        e->bookType = static_cast<int>(TabType::dog);
        const auto* row = At(UserSave::UserNewDogPictureList, k);
        const int release = row ? row->motion_is_get : 0;
        const auto i = static_cast<size_t>(k);
        const std::string name = release <= 0 ? "???" : jp ? dogMotionNameJpList[i] : dogMotionNameEnList[i];
        // The index serves as both number and kind, because dog motions have no separate kind
        // number.
        e->Initialize(k, k, release, Drawable("dog1_" + std::to_string(dogMotionNumberList[i]), "book_dog"), name);
        if (Platform::GameObject* icon = e->newIcon.Get()) icon->SetActive(false);
        pictureBook2List.emplace_back(e);
    }
    ResetScroll();
}

void PictureBookManager::BookChangeButton() {
    if (tabType == TabType::fish) DogButton();
    else FishButton();
    // Cleared on a switch in either direction.
    if (Platform::GameObject* n = newIcon.Get()) n->SetActive(false);
    Title();
}

// Number, name, picture and tint are copied from the tapped entry, so the detail matches the list.
// Price and description come from the master row; without that row the dialog stays closed.
void PictureBookManager::DetailButton(const PictureBook& entry) {
    const bool ex = Ex(entry.kindNumber);
    const auto& list = ex ? MasterSave::MstExFishList : MasterSave::MstFishList;
    const Mst_Fish* m = At(list, entry.generateNumber);
    if (!m) return;
    if (Platform::Sprite* s = detailUISprite.Get()) {
        s->spriteName = entry.uiSprite ? entry.uiSprite->spriteName : "";
        s->color = entry.uiSprite ? entry.uiSprite->color : Platform::Color::White();
    }
    if (Platform::Sprite* s = detailBackUISprite.Get()) s->spriteName = ex ? "book_back_ex_0" : "book_back_0";
    if (Platform::Label* l = detailNumberUILabel.Get()) l->text = entry.numberUILabel ? entry.numberUILabel->text : "";
    if (Platform::Label* l = detailNameUILabel.Get()) l->text = entry.nameUILabel ? entry.nameUILabel->text : "";
    if (Platform::Label* l = detailCoinUILabel.Get()) l->text = std::to_string(m->coin);
    if (Platform::Label* l = detailCatchUILabel.Get()) l->text = std::to_string(entry.getCount);
    // The aquarium count is read from the save rows now, whereas getCount is the value from when
    // the entry was built.
    if (Platform::Label* l = detailAquariumUILabel.Get()) l->text = std::to_string(entry.AquariumCount());
    // Stored break marks are converted before wrapping, so SetWrapped sees them as real line
    // breaks and measures each line separately.
    PanelParts::SetWrapped(detailDescriptionUILabel.Get(),
                           LineBreaks(LocalizeData::LanguageType == 1 ? m->description_jp : m->description_us));
    if (Platform::GameObject* d = detailDialog.Get()) d->SetActive(true);
}

void PictureBookManager::DetailButton2(const PictureBook& entry) {
    const int k = entry.generateNumber;
    if (k < 0 || k >= static_cast<int>(detailDogMotionList.size())) return;
    // Removes the copy from the previous detail, so the holder shows one motion at a time.
    if (Platform::GameObject* old = shownMotion.Get()) Platform::Engine::Destroy(old);
    shownMotion.Reset();
    Platform::GameObject* view = detailDogMotionList[static_cast<size_t>(k)].Get();
    Platform::GameObject* holder = detailDogMotionParent.Get();
    if (view && holder) {
        Platform::GameObject* copy = Platform::GameObject::Instantiate(view);
        copy->SetParent(holder, false);
        const Platform::Vector3 s = view->transform().localScale;
        // Enlarges the copy by half relative to the view's own scale: 0.8 becomes 1.2. The view
        // itself is left unchanged for the next opening.
        copy->transform().localScale = {s.x * 1.5f, s.y * 1.5f, s.z};
        copy->transform().localPosition = {0, 0, 0};
        copy->SetActive(true);
        shownMotion = copy;
    }
    if (Platform::Sprite* s = detailUISprite2.Get()) s->spriteName = entry.uiSprite ? entry.uiSprite->spriteName : "";
    if (Platform::Label* l = detailNumberUILabel2.Get()) l->text = entry.numberUILabel ? entry.numberUILabel->text : "";
    if (Platform::Label* l = detailNameUILabel2.Get()) l->text = entry.nameUILabel ? entry.nameUILabel->text : "";
    // Points at the stored row itself, so the time written below changes the list in memory before
    // it is saved.
    if (Tbl_New_Dog_Picture* row = k < static_cast<int>(UserSave::UserNewDogPictureList.size())
                                       ? &UserSave::UserNewDogPictureList[static_cast<size_t>(k)]
                                       : nullptr) {
        // Learned while the book was open (or a time that does not read): stamped now.
        if (LearnedText(row->motion_get_time).empty()) {
            // An empty time is the ordinary case of a motion not yet stamped, so only a non-empty
            // text that fails to parse is logged.
            if (!row->motion_get_time.empty())
                Debug::LogWarning("PictureBookManager: unreadable learned time of motion " + std::to_string(k) +
                                       "; stamped now");
            // Written and saved on the first opening; later openings find a readable time and keep
            // that date.
            row->motion_get_time = Morva::TimeCustom::DefaultTimeText(Platform::WallClock::LocalNow());
            UserSave::SaveNewDogPicture(*row);
        }
        if (Platform::Label* l = detailLearnedUILabel.Get()) l->text = LearnedText(row->motion_get_time);
    }
    if (Platform::GameObject* d = detailDialog2.Get()) d->SetActive(true);
}
