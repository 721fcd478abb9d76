/*
 * Edits a single line of text in whichever input is selected, and one static reference holds that
 * input for the whole program. Keyboard and input-method events enter through static methods that
 * look it up and do nothing without one. Typing, pasting and backspace all end in SetValue, which
 * cleans, cuts and compares before it stores. Refresh then rebuilds the label from the value, the
 * composition and the caret, and runs again on each late frame so the caret can blink.
 */
#include "platform/TextInput.h"

#include <cmath>

#include "platform/Clock.h"

namespace Platform {

namespace {
Ref<TextInput>& SelectedRef() {
    static Ref<TextInput> r;
    return r;
}
std::function<void(bool)>& Hook() {
    static std::function<void(bool)> h;
    return h;
}
void TellHook(bool on) {
    if (Hook()) Hook()(on);
}
std::function<void(const Rect&)>& AreaHook() {
    static std::function<void(const Rect&)> h;
    return h;
}

// Decodes one UTF-8 character at s[i]; returns its length, 0 when the bytes are not valid UTF-8.
size_t Decode(const std::string& s, size_t i, char32_t& cp) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    // The high bits of the first byte give the length: 0xE3 >> 4 is 14, so 3 bytes. A continuation
    // byte such as 0x81 matches none and gives 0.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // The smallest code point each length may carry, indexed by length. It rejects overlong forms:
    // 0xC0 0x80 decodes to 0, below the 0x80 that two bytes need.
    static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}
} // namespace

std::string TextInput::Clean(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        size_t len = Decode(s, i, cp);
        if (len == 0) {
            // Skips one byte only, so a valid character right after a broken one is kept.
            ++i;
            continue;
        }
        if (!IsControl(cp)) out.append(s, i, len);
        i += len;
    }
    return out;
}

int TextInput::CharCount(const std::string& s) {
    int n = 0;
    // Counts the bytes that are not continuation bytes, so a 3-byte character followed by "a"
    // counts as 2.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first `count` characters of clean UTF-8.
static std::string FirstChars(const std::string& s, int count) {
    size_t i = 0;
    int n = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) {
            // Stops at the first byte of the next character, so the cut never splits one.
            if (n == count) break;
            ++n;
        }
        ++i;
    }
    return s.substr(0, i);
}

void TextInput::SetValue(const std::string& text) {
    std::string v = Clean(text);
    if (characterLimit > 0 && CharCount(v) > characterLimit) v = FirstChars(v, characterLimit);
    // An unchanged value stays silent, so an onChange handler may set the same text again without
    // a loop. The new value is stored and shown before onChange runs.
    if (v == value_) return;
    value_ = std::move(v);
    Refresh();
    if (onChange) onChange();
}

void TextInput::Insert(const std::string& text) { SetValue(value_ + Clean(text)); }

void TextInput::Backspace() {
    if (value_.empty()) return;
    size_t i = value_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(value_[i]) & 0xC0) == 0x80) --i;
    SetValue(value_.substr(0, i));
}

void TextInput::Submit() {
    // The edit ends first, so an onSubmit handler that selects another input keeps that selection.
    Deselect();
    if (onSubmit) onSubmit();
}

TextInput* TextInput::Selected() { return SelectedRef().Get(); }

void TextInput::Select() {
    if (!IsActiveAndEnabled()) return;
    TextInput* old = Selected();
    if (old == this) return;
    // Must come before the reference changes, because Deselect acts only on the selected input.
    // The hook hears false, then true.
    if (old) old->Deselect();
    SelectedRef() = this;
    // Forgets the last rectangle, so Refresh reports the area for this edit even if the field has
    // not moved.
    toldArea_.reset();
    Refresh();
    TellHook(true);
}

void TextInput::Deselect() {
    if (Selected() != this) return;
    // Cleared before Refresh, which would otherwise still draw the caret.
    SelectedRef().Reset();
    composition_.clear();
    TellHook(false);
    Refresh();
}

void TextInput::OnTextTyped(const std::string& utf8) {
    if (TextInput* t = Selected()) {
        // The committed text replaces the composition; left in place, it would show twice.
        t->composition_.clear();
        t->Insert(utf8);
    }
}

void TextInput::OnComposition(const std::string& utf8) {
    if (TextInput* t = Selected()) {
        t->composition_ = Clean(utf8);
        t->Refresh();
    }
}

void TextInput::OnKey(Key key) {
    TextInput* t = Selected();
    if (!t) return;
    switch (key) {
    case Key::Backspace: t->Backspace(); break;
    case Key::Return: t->Submit(); break;
    case Key::Escape: t->Deselect(); break;
    }
}

void TextInput::SetTextInputHook(std::function<void(bool)> hook) { Hook() = std::move(hook); }
void TextInput::SetTextAreaHook(std::function<void(const Rect&)> hook) { AreaHook() = std::move(hook); }

std::optional<Rect> TextInput::ScreenArea() const {
    if (const Label* l = label.Get()) return l->ScreenRect();
    if (const auto* w = gameObject()->GetComponent<Widget>()) return w->ScreenRect();
    return std::nullopt;
}

void TextInput::OnCreated() {
    if (!label) label = gameObject()->GetComponent<Label>();
    if (Label* l = label.Get()) l->supportEncoding = false;
}

// A hidden input must not keep the keyboard; for one that is not selected this does nothing.
void TextInput::OnDisabled() { Deselect(); }
void TextInput::OnDestroyed() { Deselect(); }

void TextInput::Refresh() {
    Label* l = label.Get();
    if (!l) return;
    l->supportEncoding = false;
    if (IsSelected()) {
        // The candidate window follows the field (a panel that slides in moves it).
        if (auto area = ScreenArea(); area && AreaHook() && toldArea_ != area) {
            toldArea_ = area;
            AreaHook()(*area);
        }
        // A caret that blinks on real time.
        bool caret = std::fmod(Time::RealtimeSinceStartup(), 1.0) < 0.5;
        // The caret shows in the first half of each second: on at 12.3, off at 12.7. It belongs to
        // the label only, never to the value.
        l->text = value_ + composition_ + (caret ? "|" : "");
    } else {
        l->text = value_.empty() ? defaultText : value_;
    }
}

} // namespace Platform
