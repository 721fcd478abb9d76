/*
 * Flattens a dialog description into the sixteen positional arguments of the plugin's "show". The
 * short overload unpacks the optional buttons and forwards to the long one, which turns objects
 * into names and the parameters into one string. Nothing is returned, and the request is dropped
 * when no plugin object can be had.
 */
#include "device/AlertDialog.h"

namespace Morva::Android {

std::string AlertDialog::JoinParams(const Paramater::Params& params) {
    std::string joined;
    for (const auto& p : params) {
        // An absent element adds one separator and a later text brings its own: "a", "b" gives
        // "a_b", while "a", absent gives "a_".
        if (!p) joined += Split;
        else if (joined.empty()) joined += *p;
        else joined += Split + *p;
    }
    return joined;
}

void AlertDialog::Show(const Paramater* p) {
    if (!p) return;
    // An absent button becomes empty strings and a null object, so its four places in the argument
    // list stay filled.
    auto text = [](const std::optional<Paramater::Button>& b) { return b ? b->Text() : std::string(); };
    auto object = [](const std::optional<Paramater::Button>& b) { return b ? b->GameObject() : nullptr; };
    auto method = [](const std::optional<Paramater::Button>& b) { return b ? b->Method() : std::string(); };
    auto value = [](const std::optional<Paramater::Button>& b) { return b ? b->Value() : std::string(); };
    const auto& pos = p->PositiveButton();
    const auto& neu = p->NeutralButton();
    const auto& neg = p->NegativeButton();
    Show(p->Icon(), p->Title(), p->Message(), text(pos), object(pos), method(pos), value(pos), text(neu), object(neu),
         method(neu), value(neu), text(neg), object(neg), method(neg), value(neg), p->GetParams());
}

void AlertDialog::Show(R::drawable icon, const std::string& title, const std::string& message,
                       const std::string& positiveText, Platform::GameObject* positiveObject,
                       const std::string& positiveMethod, const std::string& positiveValue,
                       const std::string& neutralText, Platform::GameObject* neutralObject,
                       const std::string& neutralMethod, const std::string& neutralValue,
                       const std::string& negativeText, Platform::GameObject* negativeObject,
                       const std::string& negativeMethod, const std::string& negativeValue,
                       const Paramater::Params& params) {
    // This also creates the plugin object on first need, before any arguments are built.
    if (Skip() || !ExistAndroidJavaObject()) return;
    auto name = [](Platform::GameObject* o) { return o ? o->Name() : std::string(); };
    // The plugin tells the arguments apart by position alone, so their order must not change.
    Call("show", {static_cast<int>(icon), title, message, positiveText, name(positiveObject), positiveMethod,
                  positiveValue, neutralText, name(neutralObject), neutralMethod, neutralValue, negativeText,
                  name(negativeObject), negativeMethod, negativeValue, JoinParams(params)});
}

} // namespace Morva::Android
