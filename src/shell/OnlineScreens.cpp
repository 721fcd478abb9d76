/*
 * Assembles the ranking and account-transfer screens as object trees in code and hands the widgets
 * to RankingManager and TakeoverManager, which sit on the screen objects. Each builder creates the
 * manager early, because the button handlers capture a Ref to it, then fills its fields and
 * switches the screen off last. The open button hangs on the UI root instead of the screen, so it
 * stays usable while the screen is hidden. Draw and tap order come from depth numbers, written as
 * a base per screen plus a small offset, so a new widget needs an offset that fits between its
 * neighbours.
 */
#include "shell/OnlineScreens.h"

#include <functional>
#include <string>

#include "online/FlagArt.h"
#include "online/RankingItem.h"
#include "online/RankingManager.h"
#include "online/TakeoverManager.h"
#include "platform/Engine.h"
#include "platform/Panel.h"
#include "platform/ScrollView.h"
#include "platform/SpriteAtlas.h"
#include "platform/TextInput.h"
#include "platform/Widgets.h"
#include "shell/GameScene.h"
#include "shell/ScreenFadeManager.h"
#include "ui/DialogOpenClose.h"
#include "ui/LocalizationCustom.h"

using namespace Platform;

namespace {

// A key without a translation is shown as the key itself, so a label is not left blank by a
// missing entry.
std::string Text(const std::string& key) {
    return LocalizationCustom::Get(key, LocalizationCustom::LocalizeType::Normal).value_or(key);
}

Label* AddLabel(GameObject* parent, const std::string& name, const std::string& text, int w, int h, int depth,
                Vector3 at, int size, Color colour = {0.16f, 0.2f, 0.3f, 1}) {
    Label* l = AddWidget<Label>(parent, name, w, h, depth, at);
    l->text = text;
    l->fontSize = size;
    l->color = colour;
    return l;
}

// A tappable sprite with a caption; `onClick` runs on a tap.
Sprite* AddButton(GameObject* parent, const std::string& name, const std::string& caption, int w, int h, int depth,
                  Vector3 at, const std::string& sprite, std::function<void()> onClick, int fontSize = 20) {
    Sprite* s = AddWidget<Sprite>(parent, name, w, h, depth, at);
    s->spriteName = sprite;
    // One depth above the sprite, so the caption is drawn over it. A button therefore takes up two
    // depths, its own and the next.
    AddLabel(s->gameObject(), "Caption", caption, w, h, depth + 1, {0, 0, 0}, fontSize, {1, 1, 1, 1});
    auto* col = s->gameObject()->AddComponent<Collider>();
    col->depth = depth;
    s->gameObject()->AddComponent<Button>()->onClick = std::move(onClick);
    return s;
}

// A dialog: a dimming back filter and a frame, opened and closed with the shared animations.
GameObject* AddDialog(GameObject* parent, const std::string& name, int depth, int w, int h) {
    // Takes up depth for the filter and depth + 1 for the frame, so callers place the contents
    // from depth + 2 upward.
    GameObject* d = GameObject::Create(name, parent);
    Sprite* filter = AddWidget<Sprite>(d, "Back Filter", 450, 800, depth);
    filter->spriteName = "white";
    filter->color = {0, 0, 0, 0.55f};
    auto* block = filter->gameObject()->AddComponent<Collider>();  // taps do not reach what lies under it
    block->depth = depth;
    Sprite* frame = AddWidget<Sprite>(d, "Frame", w, h, depth + 1);
    frame->spriteName = "online_dialog_frame";
    d->AddComponent<DialogOpenClose>();
    d->SetActive(false);
    return d;
}

// What a dialog shows goes under its frame, which the open and close animations scale.
GameObject* FrameOf(GameObject* dialog) {
    // Falls back to the dialog itself when there is no "Frame" child, so callers get a usable
    // parent either way.
    GameObject* f = dialog->FindChild("Frame");
    return f ? f : dialog;
}

// Goes through Tap so that the closing animation runs; switching the object off directly is left
// for one without a DialogOpenClose.
void Close(GameObject* dialog) {
    if (auto* dc = dialog->GetComponent<DialogOpenClose>()) dc->Tap();
    else dialog->SetActive(false);
}

// Flat stand-ins for the screens' SVG art (assets/art/game) while no atlas holds it.
void RegisterFallbackArt() {
    // Both builders call this, and again whenever their scene is rebuilt, but the painters need
    // registering only once per run.
    static bool done = false;
    if (done) return;
    done = true;
    struct Plain {
        const char* name;
        Color fill, edge;
    };
    const Plain plains[] = {
        {"ranking_board", {0.99f, 0.96f, 0.89f, 1}, {0.54f, 0.35f, 0.17f, 1}},
        {"ranking_tab_on", {0.94f, 0.54f, 0.14f, 1}, {0.61f, 0.31f, 0.05f, 1}},
        {"ranking_tab_off", {0.60f, 0.65f, 0.71f, 1}, {0.36f, 0.41f, 0.46f, 1}},
        {"ranking_own", {1.0f, 0.95f, 0.72f, 1}, {0.88f, 0.66f, 0.0f, 1}},
        {"ranking_card", {1, 1, 1, 1}, {0.79f, 0.71f, 0.53f, 1}},
        {"online_dialog_frame", {0.99f, 0.97f, 0.93f, 1}, {0.54f, 0.35f, 0.17f, 1}},
        {"button_orange", {0.96f, 0.60f, 0.14f, 1}, {0.70f, 0.35f, 0.0f, 1}},
        {"button_blue", {0.25f, 0.53f, 0.79f, 1}, {0.11f, 0.31f, 0.50f, 1}},
        {"input_field", {1, 1, 1, 1}, {0.49f, 0.55f, 0.60f, 1}},
    };
    for (const Plain& p : plains) {
        // Only where our art is missing (a build without the atlas): a painter would hide the picture.
        if (SpriteArt::Find(p.name) || SpriteAtlas::Has(p.name)) continue;
        // Copied out and captured by value, because the painter runs long after the local table is
        // gone.
        const Color fill = p.fill, edge = p.edge;
        SpriteArt::Register(p.name, [fill, edge](Renderer& r, const Rect& rc, Color tint) {
            auto t = [&tint](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; };
            // The edge colour fills the whole rectangle and the fill colour covers all but a 3
            // pixel rim: a 404 x 84 card keeps a 398 x 78 inside.
            r.FillRect(rc, t(edge));
            r.FillRect({rc.x + 3, rc.y + 3, rc.width - 6, rc.height - 6}, t(fill));
        });
    }
}

} // namespace

namespace OnlineScreens {

RankingManager* BuildRanking(GameObject* uiRoot, float buttonX, float buttonY) {
    FlagArt::Register();
    RegisterFallbackArt();
    GameObject* screen = GameObject::Create("RankingScreen", uiRoot);
    const int depth = 400;
    Sprite* filter = AddWidget<Sprite>(screen, "Back Filter", 450, 800, depth);
    filter->color = {0, 0, 0, 0.5f};
    // Catches taps, so that they do not reach the pond under the open screen.
    filter->gameObject()->AddComponent<Collider>()->depth = depth;
    AddWidget<Sprite>(screen, "Board", 430, 770, depth + 1)->spriteName = "ranking_board";
    AddLabel(screen, "Title", Text("ranking_title"), 400, 44, depth + 3, {0, 352, 0}, 30, Color::White());

    auto* m = screen->AddComponent<RankingManager>();
    Ref<RankingManager> self(m);
    // Makes a click handler out of a RankingManager method. The Ref is tested at the time of the
    // tap, so a tap after the manager is gone does nothing.
    auto call = [self](void (RankingManager::*f)()) {
        return [self, f] {
            if (self) (self.Get()->*f)();
        };
    };
    // The manager receives the tabs by position: dog then fish here, and daily, week, total below.
    // Keep the order when adding or moving one. All of them start with the "off" sprite.
    m->rankingTypeSprites = {
        AddButton(screen, "DogTab", Text("ranking_dog"), 190, 50, depth + 2, {-100, 300, 0}, "ranking_tab_off",
                  call(&RankingManager::DogButton), 22),
        AddButton(screen, "FishTab", Text("ranking_fish"), 190, 50, depth + 2, {100, 300, 0}, "ranking_tab_off",
                  call(&RankingManager::FishButton), 22)};
    m->dayTypeSprites = {
        AddButton(screen, "DailyTab", Text("ranking_daily"), 128, 42, depth + 2, {-134, 248, 0}, "ranking_tab_off",
                  call(&RankingManager::DailyButton)),
        AddButton(screen, "WeekTab", Text("ranking_week"), 128, 42, depth + 2, {0, 248, 0}, "ranking_tab_off",
                  call(&RankingManager::WeekButton)),
        AddButton(screen, "TotalTab", Text("ranking_total"), 128, 42, depth + 2, {134, 248, 0}, "ranking_tab_off",
                  call(&RankingManager::TotalButton))};

    // The player's own row.
    GameObject* own = GameObject::Create("OwnRow", screen);
    // The children are placed relative to this row, so moving the row moves all of them together.
    own->transform().localPosition = {0, 186, 0};
    AddWidget<Sprite>(own, "Back", 410, 74, depth + 2)->spriteName = "ranking_own";
    m->myRankLabel = AddLabel(own, "Rank", "-", 80, 40, depth + 3, {-160, 0, 0}, 24);
    m->myFlagSprite = AddWidget<Sprite>(own, "Flag", 42, 28, depth + 3, {-100, 8, 0});
    m->myCountryLabel = AddLabel(own, "Country", "", 60, 20, depth + 3, {-100, -20, 0}, 13);
    m->myNameLabel = AddLabel(own, "Name", "", 190, 36, depth + 3, {20, 0, 0}, 20);
    m->myValueLabel = AddLabel(own, "Value", "", 90, 36, depth + 3, {155, 0, 0}, 22);

    // The list: a clipping panel with a vertical scroll view; cards go under "Cards".
    GameObject* list = GameObject::Create("List", screen);
    // With a height of 470 around -95 the list spans 140 down to -330. That fits between the own
    // row, which ends at 149, and the Close button, which starts at -335; changing one of these
    // sizes means checking the others.
    list->transform().localPosition = {0, -95, 0};
    auto* panel = list->AddComponent<Panel>();
    panel->clipping = Panel::Clipping::SoftClip;
    panel->clipSize = {420, 470};
    auto* scroll = list->AddComponent<ScrollView>();
    scroll->movement = ScrollView::Movement::Vertical;
    // Covers the whole clip area, so a drag can also start where there is no card. It lies one
    // depth below the cards' own colliders.
    auto* drag = list->AddComponent<Collider>();
    drag->size = {420, 470};
    drag->depth = depth + 2;
    m->scrollView = scroll;

    GameObject* card = GameObject::Create("Card", list);
    // The clip area reaches 235 above the list's centre. A card 84 high at 190 has its top at 232,
    // so the first one starts 3 pixels inside the edge.
    card->transform().localPosition = {0, 190, 0};
    GameObject* content = GameObject::Create("Content", card);
    AddWidget<Sprite>(content, "Back", 404, 84, depth + 3)->spriteName = "ranking_card";
    AddLabel(content, "Rank", "", 80, 40, depth + 4, {-158, 0, 0}, 24);
    AddWidget<Sprite>(content, "Flag", 42, 28, depth + 4, {-98, 8, 0});
    AddLabel(content, "Country", "", 60, 20, depth + 4, {-98, -22, 0}, 13);
    AddLabel(content, "Name", "", 190, 36, depth + 4, {22, 0, 0}, 20);
    AddLabel(content, "Value", "", 90, 36, depth + 4, {155, 0, 0}, 22);
    // Drags on a card move the list.
    auto* cardCol = card->AddComponent<Collider>();
    cardCol->size = {404, 84};
    cardCol->depth = depth + 3;
    card->AddComponent<DragScrollView>();
    auto* item = card->AddComponent<RankingItem>();
    // Called only once the card's child widgets exist.
    item->Bind();
    m->itemTemplate = item;

    // Shares its place with the "Unavailable" label below. This one starts visible and the other
    // hidden, so the first opening shows the loading text until the manager changes it.
    Label* loading = AddLabel(screen, "Loading", Text("ranking_loading"), 300, 40, depth + 6, {0, -60, 0}, 22);
    m->loadingLabel = loading->gameObject();
    Label* unavailable =
        AddLabel(screen, "Unavailable", Text("ranking_unavailable"), 400, 80, depth + 6, {0, -60, 0}, 20);
    unavailable->gameObject()->SetActive(false);
    m->unavailableLabel = unavailable->gameObject();

    // A plain pointer is enough for the Close handler, since that button is a child of the screen
    // it hides.
    GameObject* screenObject = screen;
    AddButton(screen, "Close", Text("common_close"), 200, 50, depth + 2, {0, -360, 0}, "button_blue",
              [screenObject] { screenObject->SetActive(false); }, 22);
    screen->SetActive(false);

    // Depth 300 lies below the screen's 400, so the open screen's filter covers this button and
    // takes its taps.
    AddButton(uiRoot, "RankingButton", Text("ranking_button"), 96, 44, 300, {buttonX, buttonY, 0}, "button_orange",
              [screenObject] { screenObject->SetActive(true); }, 16);
    return m;
}

TakeoverManager* BuildTakeover(GameObject* uiRoot, float buttonX, float buttonY) {
    RegisterFallbackArt();
    GameObject* screen = GameObject::Create("TakeoverScreen", uiRoot);
    // The base lies above the ranking screen's highest offset, 406, so the two screens' depths do
    // not mix.
    const int depth = 420;
    Sprite* filter = AddWidget<Sprite>(screen, "Back Filter", 450, 800, depth);
    filter->color = {0, 0, 0, 0.5f};
    filter->gameObject()->AddComponent<Collider>()->depth = depth;
    AddWidget<Sprite>(screen, "Board", 420, 520, depth + 1)->spriteName = "ranking_board";
    AddLabel(screen, "Title", Text("takeover_title"), 380, 44, depth + 3, {0, 238, 0}, 26, Color::White());
    AddLabel(screen, "Note", Text("takeover_note"), 370, 30, depth + 3, {0, 150, 0}, 16);
    AddLabel(screen, "Note2", Text("takeover_note2"), 370, 30, depth + 3, {0, 122, 0}, 16);

    auto* m = screen->AddComponent<TakeoverManager>();
    Ref<TakeoverManager> self(m);

    // Upload half: the code dialog.
    GameObject* code = AddDialog(screen, "CodeDialog", depth + 10, 380, 300);
    AddLabel(FrameOf(code), "CodeCaption", Text("takeover_code_caption"), 340, 30, depth + 12, {0, 100, 0}, 18);
    // This label and the end date start empty; the manager gets both to fill in.
    m->codeLabel = AddLabel(FrameOf(code), "Code", "", 340, 50, depth + 12, {0, 55, 0}, 32, {0.8f, 0.25f, 0.1f, 1});
    AddLabel(FrameOf(code), "EndCaption", Text("takeover_end_caption"), 340, 26, depth + 12, {0, 5, 0}, 16);
    m->endDateLabel = AddLabel(FrameOf(code), "End", "", 340, 30, depth + 12, {0, -25, 0}, 20);
    AddButton(FrameOf(code), "Close", Text("common_close"), 180, 46, depth + 12, {0, -100, 0}, "button_blue",
              [code] { Close(code); });
    m->codeDialog = code;

    GameObject* sendError = AddDialog(screen, "SendErrorDialog", depth + 10, 360, 200);
    AddLabel(FrameOf(sendError), "Text", Text("takeover_send_error"), 320, 80, depth + 12, {0, 30, 0}, 18);
    AddButton(FrameOf(sendError), "Close", Text("common_close"), 180, 46, depth + 12, {0, -55, 0}, "button_blue",
              [sendError] { Close(sendError); });
    m->sendErrorDialog = sendError;

    // Download half: the input dialog with its loading indicator and error dialog.
    GameObject* input = AddDialog(screen, "InputDialog", depth + 10, 380, 300);
    AddLabel(FrameOf(input), "Caption", Text("takeover_input_caption"), 340, 30, depth + 12, {0, 100, 0}, 18);
    Sprite* field = AddWidget<Sprite>(FrameOf(input), "Field", 300, 50, depth + 12, {0, 45, 0});
    field->spriteName = "input_field";
    Label* typed = AddLabel(field->gameObject(), "Text", "", 290, 44, depth + 13, {0, 0, 0}, 24);
    auto* text = field->gameObject()->AddComponent<TextInput>();
    text->label = typed;
    // Caps what the player can type at 32 characters.
    text->characterLimit = 32;
    text->defaultText = Text("takeover_input_hint");
    field->gameObject()->AddComponent<Collider>()->depth = depth + 12;
    Ref<TextInput> textRef(text);
    // The manager reads and clears the field through these two functions and needs to know nothing
    // of TextInput. If the field is gone, reading gives an empty string and clearing does nothing.
    m->inputText = [textRef] { return textRef ? textRef->Value() : std::string(); };
    m->clearInput = [textRef] {
        if (textRef) textRef->SetValue("");
    };
    AddButton(FrameOf(input), "Download", Text("takeover_download"), 180, 46, depth + 12, {0, -30, 0}, "button_orange",
              [self] {
                  if (self) self->GetButton();
              });
    AddButton(FrameOf(input), "Close", Text("common_close"), 180, 46, depth + 12, {0, -95, 0}, "button_blue",
              [input] { Close(input); });
    m->inputDialog = input;

    // At depth + 30 it is drawn over the input dialog and the error dialog alike.
    Label* loading = AddLabel(screen, "Loading", Text("takeover_loading"), 300, 40, depth + 30, {0, 0, 0}, 22,
                              {1, 1, 1, 1});
    loading->gameObject()->SetActive(false);
    m->loadingIndicator = loading->gameObject();

    // Starts at depth + 20, above the input dialog's last widget at depth + 13, so an error covers
    // an input dialog that is still open and closing it uncovers that dialog again.
    GameObject* error = AddDialog(screen, "ErrorDialog", depth + 20, 360, 200);
    AddLabel(FrameOf(error), "Text", Text("takeover_error"), 320, 80, depth + 22, {0, 30, 0}, 18);
    AddButton(FrameOf(error), "Close", Text("common_close"), 180, 46, depth + 22, {0, -55, 0}, "button_blue",
              [error] { Close(error); });
    m->errorDialog = error;

    AddButton(screen, "Send", Text("takeover_send"), 300, 52, depth + 2, {0, 20, 0}, "button_orange", [self] {
        if (self) self->SetButton();
    });
    AddButton(screen, "Get", Text("takeover_get"), 300, 52, depth + 2, {0, -60, 0}, "button_orange", [self] {
        if (self) self->GetDialogOpenButton();
    });
    GameObject* screenObject = screen;
    AddButton(screen, "Close", Text("common_close"), 200, 50, depth + 2, {0, -200, 0}, "button_blue",
              [screenObject] { screenObject->SetActive(false); });

    // Without a fade manager the next step runs at once, so whatever waits on the fade still
    // happens. An empty step is tested for on that path because calling an empty std::function
    // throws.
    m->fadeOut = [](float seconds, std::function<void()> then) {
        if (auto* fade = ScreenFadeManager::Instance()) fade->FadeOut(seconds, {0, 0, 0, 1}, std::move(then));
        else if (then) then();
    };
    // Loads the pond scene anew, which also rebuilds its objects, this screen among them.
    m->reloadGame = [] { Engine::Current().LoadScene(GameScene::Game); };
    // Switched off only after the manager has all its widgets and functions.
    screen->SetActive(false);

    AddButton(uiRoot, "TakeoverButton", Text("takeover_button"), 96, 44, 300, {buttonX, buttonY, 0}, "button_orange",
              [screenObject] { screenObject->SetActive(true); }, 16);
    return m;
}

} // namespace OnlineScreens
