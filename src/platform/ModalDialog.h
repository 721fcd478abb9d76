#pragma once
// The one modal dialog of the game: an icon, a title, a message and a row (or, for a menu, a
// column) of buttons over a darkened screen that swallows every other touch. Pressing a button
// closes the dialog first and then runs the button's action, so an action may open the next one.
// A new Show replaces the dialog on show. A spinner dialog has no buttons: only Close ends it.
//
//   Platform::ModalDialog::Show({.icon = "device_icon_alert", .title = "Check", .message = "App Exit?",
//                                .buttons = {{"Yes", [] { ... }}, {"No", {}}}});
//
// Two hosts, chosen once (the Renderer shape): the widget host draws it in the active scene (the
// buttons are the objects "DialogButton0", "DialogButton1", ... for --click), the recording host
// keeps every dialog it was given and lets tests press its buttons.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct DialogButton {
    std::string text;
    std::function<void()> onPress;  // may be empty: the press only closes
};

struct DialogContent {
    std::string icon;  // a sprite name; "" shows none
    std::string title;
    std::string message;
    std::vector<DialogButton> buttons;
    bool spinner = false;   // a turning wheel under the message
    bool vertical = false;  // buttons one above the other (a menu)
};

class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Shows `content` in place of the dialog on show.
    virtual void Show(const DialogContent& content) = 0;
    virtual void Close() = 0;
    // The dialog on show, or null.
    virtual const DialogContent* Current() const = 0;
};

// Keeps every dialog shown, in order; draws nothing.
class RecordingDialogHost : public DialogHost {
public:
    void Show(const DialogContent& content) override;
    void Close() override;
    const DialogContent* Current() const override { return open_ ? &shown.back() : nullptr; }
    std::vector<DialogContent> shown;
    int closes = 0;

private:
    bool open_ = false;
};

class ModalDialog {
public:
    static void Show(const DialogContent& content) { Host().Show(content); }
    static void Close() { Host().Close(); }
    static bool IsOpen() { return Host().Current() != nullptr; }
    static const DialogContent* Current() { return Host().Current(); }
    // Presses button `index` of the dialog on show: closes it, then runs the action. False when
    // no dialog is on show or it has no such button.
    static bool Press(size_t index);
    // The same for the first button whose text is `text`.
    static bool Press(const std::string& text);

    // The widget host unless one was installed.
    static DialogHost& Host();
    // Installs a host (null: the widget host again); returns it for the caller's use.
    static DialogHost* UseHost(std::unique_ptr<DialogHost> host);
    // A recording host, installed; tests keep the pointer while it stays installed.
    static RecordingDialogHost* UseRecordingHost();
};

} // namespace Platform
