#pragma once
// A single-line text input: a tap selects it, then typed text (through the input method, so
// Japanese works), pasted text and backspace edit it until Return, Escape or a tap elsewhere
// ends the edit. The value never holds control characters or line breaks, and at most
// `characterLimit` characters. Tests set the value directly.
#include <functional>
#include <optional>
#include <string>

#include "platform/Widgets.h"

namespace Platform {

class TextInput : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<TextInput>(*this); }

    // The label that shows the value; the one on this object when unset. It shows the text as
    // typed: colour tags in the value are not read.
    Ref<Label> label;
    // Characters (not bytes); 0 means no limit.
    int characterLimit = 0;
    // Shown while the value is empty and the input is not selected.
    std::string defaultText;
    std::function<void()> onChange;
    std::function<void()> onSubmit;

    const std::string& Value() const { return value_; }
    // Cleaned and cut to the limit; tells `onChange` when the value changed.
    void SetValue(const std::string& text);
    // Typed or pasted text, appended as far as the limit allows.
    void Insert(const std::string& text);
    // Removes the last character.
    void Backspace();
    void Submit();

    bool IsSelected() const { return Selected() == this; }
    void Select();
    void Deselect();
    static TextInput* Selected();
    // The text the input method is composing, shown after the value until it is committed.
    const std::string& Composition() const { return composition_; }

    // What the backend's keyboard and input-method events call; they go to the selected input.
    enum class Key { Backspace, Return, Escape };
    static void OnTextTyped(const std::string& utf8);
    static void OnComposition(const std::string& utf8);
    static void OnKey(Key key);
    static void OnPaste(const std::string& utf8) { OnTextTyped(utf8); }
    // Called with true when an input is selected and false when none is: the backend starts and
    // stops its text input (and with it the input method's window).
    static void SetTextInputHook(std::function<void(bool)> hook);
    // Called with the edited field's screen rectangle when an input is selected and whenever the
    // field moves while it is: the backend places the input method's candidate window by it.
    static void SetTextAreaHook(std::function<void(const Rect&)> hook);
    // Where the selected input's field is on the screen (its label's rectangle, else its own
    // widget's); empty without one.
    std::optional<Rect> ScreenArea() const;

    // The text without control characters, line breaks or broken UTF-8.
    static std::string Clean(const std::string& utf8);
    // Number of UTF-8 characters.
    static int CharCount(const std::string& utf8);

    void OnCreated() override;
    void OnEnabled() override { Refresh(); }
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnPointerClick() override { Select(); }
    void OnLateFrame() override { Refresh(); }

private:
    void Refresh();
    std::string value_;
    std::string composition_;
    std::optional<Rect> toldArea_;  // the rectangle last given to the area hook
};

} // namespace Platform
