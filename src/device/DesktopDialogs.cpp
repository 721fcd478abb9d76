/*
 * Turns native dialog, progress and menu calls into the game's own modal dialog. Each show handler
 * reads its positional arguments, fills a DialogContent and opens it; a button press then runs the
 * callback made by Answer, which sends a message through AnswerScreenObject to an object found by
 * name at that moment. The three definitions are registered during static initialisation. They
 * keep no state here, so closing a progress dialog relies on asking ModalDialog what is open.
 */
#include "device/DesktopDialogs.h"

#include <stdexcept>

#include "device/Drawable.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ModalDialog.h"
#include "platform/Plugins.h"

namespace Morva::Android {
namespace {

using Platform::PluginArgs;
using Platform::PluginValue;

const std::string& Text(const PluginArgs& a, size_t i) {
    if (i >= a.size() || !std::holds_alternative<std::string>(a[i])) throw std::invalid_argument("expected a text");
    return std::get<std::string>(a[i]);
}

int Int(const PluginArgs& a, size_t i) {
    if (i >= a.size() || !std::holds_alternative<int>(a[i])) throw std::invalid_argument("expected an int");
    return std::get<int>(a[i]);
}

// Empty pieces are kept so that positions stay aligned: "a,,b" split at "," gives "a", "" and "b".
// An empty separator would match at every position without moving on, so the whole text comes back
// as one piece.
std::vector<std::string> SplitText(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    if (sep.empty()) return {s};
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + sep.size();
    }
}

std::function<void()> Answer(std::string object, std::string method, std::string value) {
    // With neither object nor method the button gets an empty function. If just one is missing the
    // callback is still made, and a missing object then ends as a log line.
    if (object.empty() && method.empty()) return {};
    return [object = std::move(object), method = std::move(method), value = std::move(value)] {
        AnswerScreenObject(object, method, value);
    };
}

Platform::PluginClassDef DialogStandIn() {
    Platform::PluginClassDef d;
    d.standIn = true;
    d.methods = {
        {"show",
         [](const PluginArgs& a) {
             if (a.size() != 16) throw std::invalid_argument("show takes 16 values");
             Platform::DialogContent content;
             content.icon = DialogIconSprite(Int(a, 0));
             content.title = Text(a, 1);
             content.message = Text(a, 2);
             // Positive, neutral, negative: a button shows when its text is not empty.
             for (size_t b = 0; b < 3; ++b) {
                 // Values 3 to 14 hold three groups of text, object, method and value, starting at
                 // 3, 7 and 11.
                 const size_t at = 3 + 4 * b;
                 if (Text(a, at).empty()) continue;
                 content.buttons.push_back({Text(a, at), Answer(Text(a, at + 1), Text(a, at + 2), Text(a, at + 3))});
             }
             (void)Text(a, 15);  // the joined extra values: nothing of ours reads them
             Platform::ModalDialog::Show(content);
             return PluginValue{};
         }},
    };
    return d;
}

Platform::PluginClassDef ProgressStandIn() {
    Platform::PluginClassDef d;
    d.standIn = true;
    d.methods = {
        {"show",
         [](const PluginArgs& a) {
             Platform::DialogContent content;
             content.icon = DialogIconSprite(Int(a, 0));
             content.title = Text(a, 1);
             content.message = Text(a, 2);
             content.spinner = true;
             Platform::ModalDialog::Show(content);
             return PluginValue{};
         }},
        {"close",
         [](const PluginArgs&) {
             // The spinner flag set in show is the mark by which close knows a progress dialog.
             const Platform::DialogContent* open = Platform::ModalDialog::Current();
             if (open && open->spinner) Platform::ModalDialog::Close();  // never someone else's dialog
             return PluginValue{};
         }},
    };
    return d;
}

Platform::PluginClassDef MenuStandIn() {
    Platform::PluginClassDef d;
    d.standIn = true;
    d.statics = {
        {"Show",
         [](const PluginArgs& a) {
             const std::string& sep = Text(a, 4);
             const auto texts = SplitText(Text(a, 0), sep);
             const auto icons = SplitText(Text(a, 1), sep);
             const auto targets = SplitText(Text(a, 2), sep);
             const auto methods = SplitText(Text(a, 3), sep);
             // The lists are matched by position and may be shorter than the texts; a missing
             // entry counts as empty.
             auto at = [](const std::vector<std::string>& v, size_t i) { return i < v.size() ? v[i] : std::string(); };
             Platform::DialogContent content;
             content.vertical = true;
             for (size_t k = 0; k < texts.size(); ++k) {
                 if (texts[k].empty()) continue;  // an empty entry has nothing to show
                 // k still counts skipped entries: with the texts "Quit", "" and "Back", the
                 // second button takes target and method 2.
                 content.buttons.push_back({texts[k], Answer(at(targets, k), at(methods, k), "")});
             }
             (void)icons;  // our menu shows texts only
             // A menu whose entries were all empty would open with no button to press.
             if (content.buttons.empty()) return PluginValue{};
             Platform::ModalDialog::Show(content);
             return PluginValue{};
         }},
    };
    return d;
}

[[maybe_unused]] const bool installed = [] {
    InstallDesktopDialogs();
    return true;
}();

} // namespace

std::string DialogIconSprite(int icon) {
    // The enum has int as its fixed underlying type, so casting a value it does not name is well
    // defined and lands in default, as ic_dialog_alert does.
    switch (static_cast<R::drawable>(icon)) {
    case R::drawable::none: return "";
    case R::drawable::alert_dark_frame: return "device_icon_frame";
    case R::drawable::ic_menu_revert: return "device_icon_revert";
    default: return "device_icon_alert";
    }
}

void AnswerScreenObject(const std::string& objectName, const std::string& method, const std::string& value) {
    Platform::GameObject* o = Platform::Engine::Exists() && !objectName.empty()
                                  ? Platform::Engine::Current().Find(objectName)
                                  : nullptr;
    if (!o) {
        Platform::Log::Warning("dialog: no screen object \"" + objectName + "\" to answer " + method);
        return;
    }
    // An empty value is sent as an empty Value, not as a text of length zero.
    o->SendMessage(method, value.empty() ? Platform::Value{} : Platform::Value{value});
}

void InstallDesktopDialogs() {
    Platform::Plugins::Install("com.talvern.utility.Dialog", DialogStandIn());
    Platform::Plugins::Install("com.talvern.utility.ProgressDialog", ProgressStandIn());
    Platform::Plugins::Install("com.talvern.utility.MenuActivity", MenuStandIn());
}

} // namespace Morva::Android
