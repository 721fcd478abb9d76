/*
 * Assembles the achievement, login bonus, picture book and present windows from shared dialog
 * parts and hands the widgets to the manager that runs each one. The pond and Ex lists share
 * BuildList, which returns its widgets in a ListParts for BuildPond or BuildEx to copy into their
 * manager. Row and card templates are built once, children first and Bind afterwards. Tap handlers
 * keep a Ref to their target and test it on each tap, because they outlive the function that made
 * them.
 */
#include "progression/AchievePanels.h"

#include <string>

#include "platform/Panel.h"
#include "platform/SpriteAtlas.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"
#include "pond/DavoRevoManager.h"
#include "pond/PondWidgets.h"
#include "progression/FishAchieve.h"
#include "progression/ExAchieveManager.h"
#include "progression/FishAchieveManager.h"
#include "progression/GiftWinodw.h"
#include "progression/LoginBonusManager.h"
#include "progression/PictureBookManager.h"
#include "progression/PanelParts.h"
#include "ui/DialogOpenClose.h"

using namespace Platform;

namespace AchievePanels {

namespace {

using namespace PanelParts;

// One list row: plate, trophy filled by the progress, title, count, gift and cleared stamp.
GameObject* RowTemplate(GameObject* parent, int depth, Vector3 pos) {
    // Builds the row that AchieveJudgement::BuildRows copies. Rows are 84 high and the copies lie
    // 92 apart, which leaves a gap of 8.
    GameObject* row = GameObject::Create("fishAchieve", parent);
    row->transform().localPosition = pos;
    Picture(row, "Plate", "achieve_row", 392, 84, depth);
    // Lies exactly over the normal plate, one depth higher, so showing it covers that plate
    // without moving anything.
    Picture(row, "ExEffect", "achieve_row_ex", 392, 84, depth + 1)->gameObject()->SetActive(false);
    Picture(row, "TrophyBase", "achieve_trophy_base", 54, 58, depth + 1, {-160, 0, 0});
    Sprite* trophy = Picture(row, "Trophy", "achieve_trophy", 54, 58, depth + 2, {-160, 0, 0});
    // The trophy has the same place and size as its base, so the part that is not filled shows the
    // base behind it.
    trophy->fillType = Sprite::FillType::Vertical;
    Label* title = Text(row, "Title", "", 236, 46, depth + 2, {-124, 12, 0}, 17);
    // The left pivot makes x = -124 the text's left edge. The title then ends at 112, short of the
    // gift plate, which starts at 152 - 32 = 120.
    title->pivot = Pivot::Left;
    Label* num = Text(row, "Num", "", 120, 24, depth + 2, {-124, -24, 0}, 16, kSoftInk);
    num->pivot = Pivot::Left;
    Picture(row, "GiftBack", "achieve_gift_back", 64, 64, depth + 1, {152, 6, 0});
    Picture(row, "Gift", "coin", 44, 44, depth + 2, {152, 10, 0});
    Text(row, "GiftNum", "", 64, 22, depth + 3, {152, -26, 0}, 16, kInk);
    GameObject* release = Picture(row, "Release", "achieve_clear", 96, 30, depth + 4, {62, -24, 0})->gameObject();
    Text(release, "Text", "Achieve_Cleared", 70, 24, depth + 5, {9, 1, 0}, 15, Color::White());
    // The row has its own collider over the list's, so it needs DragScrollView for a drag that
    // starts on a row to move the list.
    auto* drag = row->AddComponent<Collider>();
    drag->size = {392, 84};
    drag->depth = depth + 1;
    row->AddComponent<DragScrollView>();
    // Bind runs after the children above exist. BuildRows calls it again on each copy.
    row->AddComponent<FishAchieve>()->Bind();
    row->SetActive(false);
    return row;
}

// A quest list panel, its row template and its gift dialog, named with `prefix` ("" or "Ex").
struct ListParts {
    // Plain pointers, used only to carry the widgets from BuildList to the manager's fields while
    // the scene is being built.
    GameObject* root = nullptr;
    GameObject* rowTemplate = nullptr;
    ScrollView* scroll = nullptr;
    GameObject* gift = nullptr;
    Label* giftTitle = nullptr;
    Sprite* giftItem = nullptr;
    Label* giftNum = nullptr;
};

ListParts BuildList(GameObject* design, const std::string& prefix, const std::string& titleKey, int depth,
                    float buttonX, float buttonY, const std::string& buttonSprite, int buttonDepth) {
    ListParts parts;
    // The prefix goes in front of the name: "" gives "AchievePanel" and "Ex" gives
    // "ExAchievePanel".
    Dialog panel = MakeDialog(design, prefix + "AchievePanel", titleKey, 420, 700, depth);
    parts.root = panel.root;
    GameObject* list = GameObject::Create(prefix + "AchieveList", panel.frame);
    list->transform().localPosition = {0, -30, 0};
    auto* clip = list->AddComponent<Panel>();
    clip->clipping = Panel::Clipping::SoftClip;
    // The window is 580 high, so its top is at 290. The first row is centred at 244 and 84 high,
    // so its top edge is at 286, just inside.
    clip->clipSize = {404, 580};
    parts.scroll = list->AddComponent<ScrollView>();
    parts.scroll->movement = ScrollView::Movement::Vertical;
    auto* drag = list->AddComponent<Collider>();
    drag->size = {404, 580};
    // Rows put their colliders at depth + 4, above this one, which catches drags in the gaps and
    // below the last row.
    drag->depth = depth + 2;
    parts.rowTemplate = RowTemplate(list, depth + 3, {0, 244, 0});

    // Picked rather than joined from the prefix, because the two names differ in capitals as well:
    // "achieveGetDialog" and "exAchieveGetDialog".
    const std::string giftName = prefix.empty() ? "achieveGetDialog" : "exAchieveGetDialog";
    // The list's parts reach depth + 8, so a start at depth + 40 keeps the whole gift dialog in
    // front of them.
    Dialog gift = MakeDialog(design, giftName, "Achieve_GetTitle", 380, 380, depth + 40);
    parts.gift = gift.root;
    parts.giftTitle = Text(gift.frame, "achieveGetTitleUILabel", "", 330, 70, depth + 43, {0, 70, 0}, 21);
    Picture(gift.frame, "Glow", "effect_glow", 150, 150, depth + 42, {-40, -40, 0});
    parts.giftItem = Picture(gift.frame, "achieveGetItemUISprite", "coin", 84, 84, depth + 43, {-40, -40, 0});
    parts.giftNum = Text(gift.frame, "achieveGetNumUILabel", "", 110, 44, depth + 43, {60, -40, 0}, 32);
    parts.giftNum->pivot = Pivot::Left;
    // The handler is copied into the button and runs long after this function returns, so it holds
    // a Ref and does nothing if that yields null.
    Ref<GameObject> giftRef = gift.root;
    TextButton(gift.frame, prefix.empty() ? "achieveGetOk" : "exAchieveGetOk", "Achieve_Ok", 170, 54, depth + 43,
               {0, -140, 0}, [giftRef] {
                   if (GameObject* g = giftRef.Get()) g->GetComponent<DialogOpenClose>()->Tap();
               });

    // The button hangs on the design root, not in the panel, so it stays on screen while the panel
    // is closed. That is why it has a depth of its own.
    GameObject* button = Picture(design, prefix + "AchieveButton", buttonSprite, 60, 60, buttonDepth,
                                 {buttonX, buttonY, 0})->gameObject();
    Ref<GameObject> panelRef = panel.root;
    Tappable(button, buttonDepth, [panelRef] {
        if (GameObject* g = panelRef.Get()) g->GetComponent<DialogOpenClose>()->Open();
    });
    return parts;
}

} // namespace

// The list takes depth 360, which puts its gift dialog at 400, while the button that opens it
// stays at 100 with the screen's own widgets.
FishAchieveManager* BuildPond(GameObject* design, DavoRevoManager* pond, float buttonX, float buttonY) {
    ListParts parts = BuildList(design, "", "Achieve_Title", 360, buttonX, buttonY, "btn_achieve", 100);
    auto* manager = parts.root->AddComponent<FishAchieveManager>();
    manager->davoRevoManager = pond;
    manager->fishAchieve = parts.rowTemplate;
    manager->giftSpriteList = FishAchieveManager::DefaultGiftSprites();
    manager->scrollView = parts.scroll;
    manager->achieveGetDialog = parts.gift;
    manager->achieveGetTitleUILabel = parts.giftTitle;
    manager->achieveGetItemUISprite = parts.giftItem;
    manager->achieveGetNumUILabel = parts.giftNum;
    // The link runs both ways when there is a pond. A null `pond` is accepted and leaves the
    // manager without a controller.
    if (pond) pond->fishAchieveManager = manager;
    return manager;
}

// Wired like the pond's list, but the caller chooses both depths and there is no pond controller
// to link.
ExAchieveManager* BuildEx(GameObject* design, float buttonX, float buttonY, int depth, int buttonDepth) {
    ListParts parts = BuildList(design, "Ex", "ExAchieve_Title", depth, buttonX, buttonY, "btn_exachieve", buttonDepth);
    auto* manager = parts.root->AddComponent<ExAchieveManager>();
    manager->fishAchieve = parts.rowTemplate;
    manager->giftSpriteList = ExAchieveManager::DefaultGiftSprites();
    manager->scrollView = parts.scroll;
    manager->achieveGetDialog = parts.gift;
    manager->achieveGetTitleUILabel = parts.giftTitle;
    manager->achieveGetItemUISprite = parts.giftItem;
    manager->achieveGetNumUILabel = parts.giftNum;
    return manager;
}

LoginBonusManager* BuildLoginBonus(GameObject* design, DavoRevoManager* pond) {
    constexpr int depth = 400;
    // Created without a parent, so the manager is separate from the dialog and is not switched off
    // when the dialog is hidden.
    auto* m = GameObject::Create("LoginBonusManager")->AddComponent<LoginBonusManager>();
    m->davoRevoManager = pond;
    Dialog dialog = MakeDialog(design, "LoginBonusDialog", "LoginBonus_Title", 420, 640, depth);
    m->LoginBonusDialog = dialog.root;
    m->totalUILabel = Text(dialog.frame, "totalUILabel", "", 170, 56, depth + 3, {-108, 206, 0}, 19);
    m->continuousUILabel = Text(dialog.frame, "continuousUILabel", "", 210, 56, depth + 3, {92, 206, 0}, 15);
    m->giftSpriteList = {"coin", "gift_haste", "gift_super", "gift_fever", "gift_bone", "gift_drop"};
    for (int i = 0; i < 7; ++i) {
        const bool top = i < 4;
        // Four cells above and three below, both rows centred with a step of 98: days 1 to 4 at
        // -147, -49, 49 and 147, days 5 to 7 at -98, 0 and 98. Cells are 90 wide, so 8 stays free
        // between them.
        const float x = top ? -147.0f + 98.0f * static_cast<float>(i) : -98.0f + 98.0f * static_cast<float>(i - 4);
        const float y = top ? 100.0f : -30.0f;
        GameObject* cell = GameObject::Create("Day" + std::to_string(i + 1), dialog.frame);
        cell->transform().localPosition = {x, y, 0};
        Picture(cell, "Plate", "login_cell", 90, 120, depth + 2);
        Text(cell, "DayNum", "", 60, 22, depth + 3, {0, 46, 0}, 17)->text = std::to_string(i + 1);
        auto* icon = cell->AddComponent<LoginBonusIcon>();
        // The three egg pictures share one spot, and the icon holds all three so that it can
        // switch between them. Show(1) sets the starting state once they are assigned.
        icon->egg1 = Picture(cell, "egg1", "login_egg", 58, 58, depth + 3, {0, 10, 0})->gameObject();
        icon->egg2 = Picture(cell, "egg2", "login_egg_open", 62, 62, depth + 3, {0, 10, 0})->gameObject();
        icon->egg3 = Picture(cell, "egg3", "login_egg_done", 58, 58, depth + 3, {0, 10, 0})->gameObject();
        icon->Show(1);
        // bonusCoin, giftUISpriteList, numUILabelList and coinParent each gain one entry per pass,
        // so the same index means the same day in all four: index 0 is Day1.
        m->bonusCoin.emplace_back(icon);
        GameObject* gift = GameObject::Create("coinParent", cell);
        gift->transform().localPosition = {0, -38, 0};
        m->giftUISpriteList.emplace_back(Picture(gift, "Gift", "coin", 26, 26, depth + 4, {-18, 0, 0}));
        // The gift picture ends at -18 + 13 = -5 and the number starts at -3, so a longer number
        // grows to the right, away from the picture.
        Label* num = Text(gift, "Num", "", 50, 22, depth + 4, {-3, 0, 0}, 15);
        num->pivot = Pivot::Left;
        m->numUILabelList.emplace_back(num);
        m->coinParent.emplace_back(gift);
    }
    m->coinGetUILabel = Text(dialog.frame, "coinGetUILabel", "", 380, 40, depth + 3, {0, -116, 0}, 20);
    // The coin balance counting up on a coin day.
    GameObject* countRow = Picture(dialog.frame, "coinCountRow", "login_count_plate", 250, 40, depth + 2, {0, -160, 0})
                               ->gameObject();
    Text(countRow, "Caption", "LoginBonus_Coins", 100, 28, depth + 3, {-60, 0, 0}, 16, kSoftInk);
    Picture(countRow, "Coin", "coin", 28, 28, depth + 3, {10, 0, 0});
    Label* count = Text(countRow, "coinCountUILabel", "", 90, 30, depth + 3, {30, 0, 0}, 22);
    count->pivot = Pivot::Left;
    m->coinCountUILabel = count;
    m->coinCountRow = countRow;
    // Caption, coin and count are children of this row, so showing or hiding it switches all of
    // them at once.
    countRow->SetActive(false);
    Ref<LoginBonusManager> ref = m;
    // Shared by the OK button and the corner button, so both ways out go through LoginBonusClose.
    auto close = [ref] {
        if (LoginBonusManager* l = ref.Get()) l->LoginBonusClose();
    };
    // Clear of the banner below the pond.
    TextButton(dialog.frame, "LoginBonusOk", "Achieve_Ok", 170, 54, depth + 3, {0, -212, 0}, close);
    // The corner button comes with the dialog and is found by name; its handler is replaced. A
    // frame without a "Close" child is left as it is.
    if (GameObject* x = dialog.frame->FindChild("Close")) {
        Button* b = x->GetComponent<Button>();
        b->onClick = close;
    }
    return m;
}

namespace {

// One entry card of the book: back, picture, number, name and the new mark.
PictureBook* BookEntry(GameObject* parent, const std::string& name, int depth, const std::string& back) {
    GameObject* o = GameObject::Create(name, parent);
    // The card is 186 wide, so at x = -100 it covers -193 to -7, the left half of the 410 wide
    // list window.
    o->transform().localPosition = {-100, 180, 0};
    Picture(o, "Back", back, 186, 176, depth);
    Picture(o, "Picture", "fish1_3", 132, 100, depth + 1, {0, 10, 0});
    Text(o, "Number", "", 80, 24, depth + 2, {-50, 70, 0}, 15, kSoftInk)->pivot = Pivot::Center;
    Text(o, "Name", "", 170, 28, depth + 2, {0, -64, 0}, 17);
    Picture(o, "New", "badge_new", 30, 30, depth + 3, {76, 72, 0})->gameObject()->SetActive(false);
    auto* c = o->AddComponent<Collider>();
    c->size = {186, 176};
    c->depth = depth + 1;
    o->AddComponent<DragScrollView>();
    auto* e = o->AddComponent<PictureBook>();
    // Bind follows the children, as in the achievement row, and the card is then hidden.
    e->Bind();
    o->SetActive(false);
    return e;
}

} // namespace

PictureBookManager* BuildPictureBook(GameObject* design, GameObject* bookButton) {
    constexpr int depth = 330;
    Dialog book = MakeDialog(design, "PictureBookPanel", "", 430, 720, depth, "book_frame");
    auto* m = book.root->AddComponent<PictureBookManager>();
    // The dialog is made with an empty title key; the manager gets the label itself so that it can
    // set the title.
    m->titleUILabel = ChildWidget<Label>(book.frame, "Title");
    // The tab belongs to the book's frame and the new mark to the tab, so both appear only with
    // the book and the mark moves with the tab.
    GameObject* tab = Picture(book.frame, "BookChangeButton", "book_tab_dog", 64, 64, depth + 4, {-176, 320, 0})
                          ->gameObject();
    m->bookChangeUISprite = tab->GetComponent<Sprite>();
    Ref<PictureBookManager> ref = m;
    Tappable(tab, depth + 4, [ref] {
        if (PictureBookManager* b = ref.Get()) b->BookChangeButton();
    });
    m->newIcon = Picture(tab, "newIcon", "badge_new", 26, 26, depth + 5, {22, 22, 0})->gameObject();
    m->newIcon->SetActive(false);

    GameObject* list = GameObject::Create("BookList", book.frame);
    list->transform().localPosition = {0, -30, 0};
    auto* clip = list->AddComponent<Panel>();
    clip->clipping = Panel::Clipping::SoftClip;
    clip->clipSize = {410, 600};
    m->scrollView = list->AddComponent<ScrollView>();
    m->scrollView->movement = ScrollView::Movement::Vertical;
    auto* drag = list->AddComponent<Collider>();
    drag->size = {410, 600};
    drag->depth = depth + 2;
    // Two hidden cards at the same place, differing in their back picture; the second has the
    // dog's back.
    m->pictureBook = BookEntry(list, "pictureBook", depth + 3, "book_back");
    m->pictureBook2 = BookEntry(list, "pictureBook2", depth + 3, "book_back_dog");

    // The fish detail.
    Dialog fish = MakeDialog(design, "detailDialog", "", 390, 560, depth + 40);
    m->detailDialog = fish.root;
    // Both detail dialogs start at depth + 40 and place their contents from this value, in front
    // of the book's cards, which end at depth + 6.
    const int z = depth + 43;
    m->detailBackUISprite = Picture(fish.frame, "Back", "book_back_0", 250, 190, z, {0, 120, 0});
    m->detailUISprite = Picture(fish.frame, "Picture", "fish1_3", 176, 134, z + 1, {0, 120, 0});
    m->detailNumberUILabel = Text(fish.frame, "Number", "", 100, 28, z + 1, {-120, 232, 0}, 18, kSoftInk);
    m->detailNameUILabel = Text(fish.frame, "Name", "", 330, 34, z + 1, {0, 0, 0}, 24);
    // Builds one line of the detail page and returns its value label, the only part the manager
    // has to change later. Lines are 42 apart (-44, -86, -128) with plates 36 high.
    auto line = [&](const std::string& name, const std::string& key, const std::string& icon, float y) {
        Picture(fish.frame, name + "Plate", "book_line", 330, 36, z, {0, y, 0});
        // Without an icon the caption still starts at -128, so the captions of all three lines
        // stay aligned.
        if (!icon.empty()) Picture(fish.frame, name + "Icon", icon, 26, 26, z + 1, {-145, y, 0});
        Label* caption = Text(fish.frame, name + "Caption", key, 180, 28, z + 1, {-128, y, 0}, 18, kSoftInk);
        caption->pivot = Pivot::Left;
        Label* value = Text(fish.frame, name, "", 120, 28, z + 1, {150, y, 0}, 20);
        // The right pivot keeps the value's right end at x = 150, so longer numbers grow to the
        // left.
        value->pivot = Pivot::Right;
        return value;
    };
    m->detailCoinUILabel = line("detailCoinUILabel", "Book_Coin", "coin", -44);
    m->detailCatchUILabel = line("detailCatchUILabel", "Book_Catch", "", -86);
    m->detailAquariumUILabel = line("detailAquariumUILabel", "Book_Aquarium", "", -128);
    m->detailDescriptionUILabel = Text(fish.frame, "Description", "", 340, 100, z + 1, {0, -200, 0}, 16, kSoftInk);

    // The dog detail.
    Dialog dog = MakeDialog(design, "detailDialog2", "", 390, 480, depth + 40);
    m->detailDialog2 = dog.root;
    Picture(dog.frame, "Back", "book_back_dog", 250, 220, z, {0, 80, 0});
    // An empty holder, centred on the back picture at y = 80.
    m->detailDogMotionParent = GameObject::Create("detailDogMotionParent", dog.frame);
    m->detailDogMotionParent->transform().localPosition = {0, 80, 0};
    m->detailNumberUILabel2 = Text(dog.frame, "Number", "", 100, 28, z + 1, {-120, 200, 0}, 18, kSoftInk);
    m->detailNameUILabel2 = Text(dog.frame, "Name", "", 330, 34, z + 1, {0, -60, 0}, 24);
    m->detailLearnedUILabel = Text(dog.frame, "Learned", "", 330, 60, z + 1, {0, -130, 0}, 20, kSoftInk);
    // The motion views: the learned motion's picture, as the dog shows it.
    GameObject* views = GameObject::Create("detailDogMotionList", dog.frame);
    // Hiding the parent hides every view under it, so the views need no SetActive of their own.
    views->SetActive(false);
    for (size_t k = 0; k < PictureBookManager::dogMotionNumberList.size(); ++k) {
        const std::string n = "dog1_" + std::to_string(PictureBookManager::dogMotionNumberList[k]);
        // A motion without a picture of its own in the atlas gets "book_dog", so the list still
        // gains an entry for it and later indexes do not shift.
        Sprite* v = Picture(views, "Motion " + std::to_string(k), SpriteAtlas::Has(n) ? n : "book_dog", 120, 100, z + 1);
        // Entries follow dogMotionNumberList, the same order in which the pond scene fills the
        // dog's motionExList, so index k is the same motion in both.
        m->detailDogMotionList.emplace_back(v->gameObject());
    }

    Ref<GameObject> bookRef = book.root;
    // Without a button, or without a Button component on it, the book is still built and returned;
    // it only has no opening tap from here.
    if (Button* b = bookButton ? bookButton->GetComponent<Button>() : nullptr) {
        Ref<GameObject> target = b->target;
        const std::string method = b->methodName;
        // The button's existing target and method are copied into the new handler and called
        // first, so its earlier message is still sent before the book opens.
        b->onClick = [bookRef, target, method] {
            if (GameObject* t = target.Get()) t->SendMessage(method);
            if (GameObject* g = bookRef.Get()) g->GetComponent<DialogOpenClose>()->Open();
        };
    }
    return m;
}

GiftWinodw* BuildPresents(GameObject* design, float buttonX, float buttonY, int depth, int buttonDepth,
                          std::function<void(int, int, int)> getGift) {
    Dialog d = MakeDialog(design, "GiftWindowDialog", "Present_Title", 420, 680, depth);
    // The window's behaviour runs while the dialog is closed too: the list loads at the start and
    // the badges follow it.
    auto* w = GameObject::Create("GiftWinodw", design)->AddComponent<GiftWinodw>();
    // The callback arrives by value and is moved into the window, which keeps it for as long as it
    // needs it.
    w->getGift = std::move(getGift);
    Ref<GiftWinodw> ref = w;
    // Each tab asks the window for its own contents: this one calls GetList, the next GetHistory.
    // Both are built with the same sprite, and the window receives their sprites and labels.
    GameObject* giftTab = TextButton(d.frame, "GiftTab", "Present_Tab", 180, 48, depth + 3, {-95, 250, 0}, [ref] {
        if (GiftWinodw* g = ref.Get()) g->GetList();
    }, "ranking_tab_on");
    GameObject* recordTab = TextButton(d.frame, "RecordTab", "Present_History", 180, 48, depth + 3, {95, 250, 0}, [ref] {
        if (GiftWinodw* g = ref.Get()) g->GetHistory();
    }, "ranking_tab_on");
    w->giftTabSprite = giftTab->GetComponent<Sprite>();
    w->recordTabSprite = recordTab->GetComponent<Sprite>();
    w->giftTabLabel = ChildWidget<Label>(giftTab, "Text");
    w->recordTabLabel = ChildWidget<Label>(recordTab, "Text");
    // TextButton makes its own caption, so the colour and size are set here on both labels to keep
    // the tabs alike.
    for (Label* l : {w->giftTabLabel.Get(), w->recordTabLabel.Get()}) {
        l->color = kInk;
        l->fontSize = 20;
    }
    GameObject* tabBadge = Picture(giftTab, "newLabel2", "badge_new", 26, 26, depth + 5, {80, 18, 0})->gameObject();

    GameObject* list = GameObject::Create("GiftList", d.frame);
    list->transform().localPosition = {0, -50, 0};
    auto* clip = list->AddComponent<Panel>();
    clip->clipping = Panel::Clipping::SoftClip;
    clip->clipSize = {404, 520};
    w->draggablePanel = list->AddComponent<ScrollView>();
    w->draggablePanel->movement = ScrollView::Movement::Vertical;
    auto* drag = list->AddComponent<Collider>();
    drag->size = {404, 520};
    drag->depth = depth + 2;
    // The notice lies inside the list's clipped area and starts hidden.
    w->emptyLabel = Text(list, "Empty", "Present_Empty", 360, 40, depth + 3, {0, 120, 0}, 20, kSoftInk)->gameObject();
    w->emptyLabel->SetActive(false);

    // The row template.
    GameObject* row = Picture(list, "GiftIndex", "present_row", 392, 96, depth + 3, {0, 206, 0})->gameObject();
    Picture(row, "IconBack", "achieve_gift_back", 70, 70, depth + 4, {-150, 0, 0});
    Picture(row, "Icon", "coin", 48, 48, depth + 5, {-150, 6, 0});
    Text(row, "Count", "", 70, 20, depth + 6, {-150, -26, 0}, 15);
    Label* message = Text(row, "Message", "", 200, 44, depth + 5, {-106, 12, 0}, 17);
    message->pivot = Pivot::Left;
    Label* when = Text(row, "InsertTime", "", 200, 20, depth + 5, {-106, -26, 0}, 13, kSoftInk);
    when->pivot = Pivot::Left;
    Label* got = Text(row, "GetTime", "", 120, 20, depth + 5, {130, -26, 0}, 13, kSoftInk);
    got->pivot = Pivot::Center;
    GameObject* claim = TextButton(row, "GetButton", "Present_Claim", 104, 46, depth + 6, {135, 4, 0}, {});
    auto* rowCollider = row->AddComponent<Collider>();
    // Covers the whole row, so together with DragScrollView a drag can start anywhere on it.
    rowCollider->size = {392, 96};
    rowCollider->depth = depth + 4;
    row->AddComponent<DragScrollView>();
    auto* index = row->AddComponent<GiftIndex>();
    // Position in the list is what identifies a picture: "gift_none" is index 0, "coin" 1 and
    // "gift_drop" 13. Add new pictures at the end, since an insertion shifts all that follow.
    index->presentSpriteList = {"gift_none",      "coin",         "gift_haste",       "gift_super",
                                "gift_fever",     "gift_bone",    "present_fishplus", "present_special",
                                "present_three",  "gift_rarefever", "gift_quality",   "aquarium_icon_golden_fish",
                                "aquarium_icon_silver_fish", "gift_drop"};
    (void)claim;
    // Comes after the row's children and the sprite list are in place; the window then takes this
    // row as its original.
    index->Bind();
    w->indexOriginal = index;

    GameObject* button = Picture(design, "PresentButton", "btn_present", 60, 60, buttonDepth, {buttonX, buttonY, 0})
                             ->gameObject();
    GameObject* buttonBadge = Picture(button, "newLabel", "badge_new", 24, 24, buttonDepth + 2, {22, 22, 0})
                                  ->gameObject();
    // One mark is on the opening button and one on the gift tab. The window holds both, so news
    // can be shown with the dialog open or closed. Both start hidden.
    w->newLabels = {buttonBadge, tabBadge};
    buttonBadge->SetActive(false);
    tabBadge->SetActive(false);
    Ref<GameObject> root = d.root;
    // The dialog opens first and the window is told afterwards. The two live on separate objects,
    // so each Ref is tested by itself.
    Tappable(button, buttonDepth, [root, ref] {
        if (GameObject* g = root.Get()) g->GetComponent<DialogOpenClose>()->Open();
        if (GiftWinodw* g = ref.Get()) g->ClickOpenButton();
    });
    return w;
}

} // namespace AchievePanels
