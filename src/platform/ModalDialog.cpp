/*
 * Lays out and runs the modal dialog and routes button presses to it. ModalDialog passes its calls
 * to one installed host, made on demand. The widget host closes what it has, stores the content
 * and builds a widget tree from it, while the recording host only appends to a list. A click comes
 * back through ModalDialog::Press, which reads the current content, closes the dialog and runs the
 * chosen action.
 */
#include "platform/ModalDialog.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"

namespace Platform {
namespace {

// Above every scene's own widgets and colliders.
constexpr int kDepth = 9000;
constexpr int kFrameWidth = 390;
constexpr int kButtonHeight = 52;
constexpr int kTitleSize = 26;
constexpr int kMessageSize = 20;

// An empty string has no lines, "a\nb" has two, and a trailing newline counts as one more.
int LineCount(const std::string& s) {
    if (s.empty()) return 0;
    return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// Builds the dialog as widgets under a UI root of the active scene; a scene change removes it.
class WidgetDialogHost : public DialogHost {
public:
    void Show(const DialogContent& content) override {
        // Removes the earlier widget tree first, so this host has at most one root at a time.
        Close();
        content_ = content;
        open_ = true;
        if (Engine::Exists()) Build();
    }
    void Close() override {
        open_ = false;
        if (GameObject* r = root_.Get()) Engine::DestroyImmediate(r);
        root_.Reset();
    }
    const DialogContent* Current() const override {
        // A root that has become null after a build means the widgets went away without Close. The
        // flag is mutable so that this const query can record it.
        if (open_ && built_ && !root_) open_ = false;  // its scene is gone
        return open_ ? &content_ : nullptr;
    }

private:
    void Build() {
        GameObject* root = CreateUIRoot("NativeDialog");
        root_ = root;
        built_ = true;
        auto* shade = AddWidget<ScreenTint>(root, "DialogShade", 0, 0, kDepth);
        shade->color = {0, 0, 0, 0.55f};
        auto* block = shade->gameObject()->AddComponent<Collider>();
        // The blocker covers the design area at the shade's depth, and the button colliders sit
        // three steps above it, so they can still be reached.
        block->size = {Engine::DesignWidth, Engine::DesignHeight};
        block->depth = kDepth;

        const int n = static_cast<int>(content_.buttons.size());
        const int titleH = content_.title.empty() ? 0 : 40;
        // A line takes 20 * 6 / 5 = 24 units, so a two-line message needs 2 * 24 + 12 = 60.
        const int messageH = LineCount(content_.message) * (kMessageSize * 6 / 5) + (content_.message.empty() ? 0 : 12);
        const int spinnerH = content_.spinner ? 70 : 0;
        const int buttonsH = n == 0 ? 0 : (content_.vertical ? n * (kButtonHeight + 10) : kButtonHeight + 10);
        // With a title, a two-line message and one row of buttons: 36 + 40 + 60 + 0 + 62 + 20 =
        // 218. Short dialogs are held at 120.
        const int height = std::max(120, 36 + titleH + messageH + spinnerH + buttonsH + 20);

        auto* frame = AddWidget<Sprite>(root, "DialogFrame", kFrameWidth, height, kDepth + 1);
        frame->spriteName = "device_dialog_frame";
        GameObject* f = frame->gameObject();
        auto F = [](int v) { return static_cast<float>(v); };
        // A cursor measured from the frame's centre, with up positive; the blocks below lower it
        // as they are placed. A height of 218 starts it at 73. The heights subtracted must match
        // those summed above, or the content drifts out of the frame.
        float y = F(height) / 2.0f - 36;
        if (!content_.title.empty()) {
            float titleX = 0;
            if (!content_.icon.empty()) {
                auto* icon = AddWidget<Sprite>(f, "DialogIcon", 40, 40, kDepth + 2, {-F(kFrameWidth) / 2.0f + 42, y - 2, 0});
                icon->spriteName = content_.icon;
                // Shifts the title right to make room for the icon at the left edge.
                titleX = 22;
            }
            auto* title = AddWidget<Label>(f, "DialogTitle", kFrameWidth - 100, 36, kDepth + 2, {titleX, y - 2, 0});
            title->text = content_.title;
            title->fontSize = kTitleSize;
            title->color = {0.33f, 0.2f, 0.08f, 1};
            title->supportEncoding = false;
            y -= F(titleH);
        } else if (!content_.icon.empty()) {
            auto* icon = AddWidget<Sprite>(f, "DialogIcon", 40, 40, kDepth + 2, {0, y - 2, 0});
            icon->spriteName = content_.icon;
            y -= 44;
        }
        if (!content_.message.empty()) {
            auto* message = AddWidget<Label>(f, "DialogMessage", kFrameWidth - 40, messageH, kDepth + 2,
                                             {0, y - F(messageH) / 2.0f + 6, 0});
            message->text = content_.message;
            message->fontSize = kMessageSize;
            message->color = {0.25f, 0.2f, 0.15f, 1};
            message->supportEncoding = false;
            y -= F(messageH);
        }
        if (content_.spinner) {
            auto* wheel = AddWidget<Sprite>(f, "DialogSpinner", 52, 52, kDepth + 2, {0, y - 32, 0});
            wheel->spriteName = "device_spinner";
            auto* anim = wheel->gameObject()->AddComponent<Animator>();
            anim->AddClip("Turn", {1.0f, true, [](GameObject& g, float t) {
                                       // At t = 0.25 the wheel stands at -90 degrees, and t = 1
                                       // completes the turn.
                                       g.transform().localEulerAngles = {0, 0, -360.0f * t};
                                   }});
            anim->Play("Turn");
            y -= F(spinnerH);
        }
        const int rowWidth = kFrameWidth - 40;
        for (int i = 0; i < n; ++i) {
            const bool vertical = content_.vertical;
            // Two buttons share a row of 350 with a gap of 12: each is (350 - 12) / 2 = 169 wide,
            // centred at -90.5 and 90.5. A column uses the full width and steps down by 62. The
            // loop doesn't run for n = 0, so the division is never by zero.
            const int w = vertical ? rowWidth : (rowWidth - (n - 1) * 12) / n;
            const float x = vertical ? 0.0f : -F(rowWidth) / 2.0f + F(w) / 2.0f + F(i) * F(w + 12);
            const float by = vertical ? y - F(kButtonHeight) / 2.0f - 4 - F(i) * F(kButtonHeight + 10)
                                      : y - F(kButtonHeight) / 2.0f - 4;
            auto* button = AddWidget<Sprite>(f, "DialogButton" + std::to_string(i), w, kButtonHeight, kDepth + 3, {x, by, 0});
            button->spriteName = "device_dialog_button";
            auto* label = AddWidget<Label>(button->gameObject(), "Label", w - 8, kButtonHeight, kDepth + 4);
            label->text = content_.buttons[static_cast<size_t>(i)].text;
            label->fontSize = 21;
            label->supportEncoding = false;
            auto* col = button->gameObject()->AddComponent<Collider>();
            col->depth = kDepth + 3;
            // Captures the index alone; Press looks up the action in the content on show.
            button->gameObject()->AddComponent<Button>()->onClick = [i] { ModalDialog::Press(static_cast<size_t>(i)); };
        }
    }

    DialogContent content_;
    mutable bool open_ = false;
    bool built_ = false;
    Ref<GameObject> root_;
};

std::unique_ptr<DialogHost>& Installed() {
    static std::unique_ptr<DialogHost> host;
    return host;
}

} // namespace

// Replacing an open dialog counts as a close: two Shows and one Close leave closes at 2. Closing
// with nothing open adds nothing.
void RecordingDialogHost::Show(const DialogContent& content) {
    if (open_) ++closes;  // the open one is replaced
    shown.push_back(content);
    open_ = true;
}

void RecordingDialogHost::Close() {
    if (open_) ++closes;
    open_ = false;
}

DialogHost& ModalDialog::Host() {
    auto& h = Installed();
    if (!h) h = std::make_unique<WidgetDialogHost>();
    return *h;
}

// The old host closes its dialog before it is destroyed. Passing null empties the slot, and Host()
// then makes a widget host.
DialogHost* ModalDialog::UseHost(std::unique_ptr<DialogHost> host) {
    if (Installed()) Installed()->Close();
    Installed() = std::move(host);
    return &Host();
}

RecordingDialogHost* ModalDialog::UseRecordingHost() {
    auto host = std::make_unique<RecordingDialogHost>();
    // Taken before the move, because ownership passes to the installed slot; the pointer ends with
    // that host.
    RecordingDialogHost* raw = host.get();
    UseHost(std::move(host));
    return raw;
}

bool ModalDialog::Press(size_t index) {
    const DialogContent* content = Current();
    if (!content || index >= content->buttons.size()) return false;
    // The action outlives the dialog it came from: it may show the next one.
    std::function<void()> action = content->buttons[index].onPress;
    Close();
    // An empty action is skipped, yet the press still counts as handled and returns true.
    if (action) action();
    return true;
}

bool ModalDialog::Press(const std::string& text) {
    const DialogContent* content = Current();
    if (!content) return false;
    // Returns straight after the press, since closing or the action may replace the content being
    // searched.
    for (size_t i = 0; i < content->buttons.size(); ++i)
        if (content->buttons[i].text == text) return Press(i);
    return false;
}

} // namespace Platform
