/*
 * Pairs a value type that describes a dialog with the static calls that hand it to the plugin. A
 * caller fills a Paramater, may keep it for later, and passes its address to the short Show, which
 * unpacks it for the long one. Show gives no result; the answer comes as a method call on the
 * object stored in the pressed button.
 */
#pragma once
// The native alert dialog over "com.talvern.utility.Dialog": an icon, a title, a message and up to
// three buttons; a press calls the named method of the named screen object with the button's value.
#include <optional>
#include <string>
#include <vector>

#include "device/AndroidBase.h"
#include "device/Drawable.h"
#include "platform/Object.h"

namespace Morva::Android {

class AlertDialog : public AndroidBase<AlertDialog> {
public:
    // The base creates the plugin object under this name, so it must match the plugin's class
    // exactly.
    std::string ClassName() const override { return "com.talvern.utility.Dialog"; }
    // The copy shares the base's plugin handles, so a clone of a bridge that already has its
    // object works on that same object.
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<AlertDialog>(*this); }

    class Paramater {
    public:
        // A caption plus the answer to send. Paramater wraps it in an optional, but Show flattens
        // an absent button and a default-built one to the same empty values.
        class Button {
        public:
            Button() = default;
            Button(std::string text, Platform::GameObject* gameObject, std::string method, std::string value)
                : text_(std::move(text)), gameObject_(gameObject), method_(std::move(method)), value_(std::move(value)) {}
            const std::string& Text() const { return text_; }
            Platform::GameObject* GameObject() const { return gameObject_.Get(); }
            const std::string& Method() const { return method_; }
            const std::string& Value() const { return value_; }

        private:
            std::string text_;
            // A description can be kept long before it is shown, so the object is looked up
            // through Get() at that time; null goes to the plugin as an empty name.
            Platform::Ref<Platform::GameObject> gameObject_;
            std::string method_;
            std::string value_;
        };
        // An absent element joins as an empty place.
        using Params = std::vector<std::optional<std::string>>;

        Paramater() = default;
        // The buttons come in the order positive, neutral, negative, with nullopt for one not
        // wanted; a two-button dialog leaves out the middle one.
        Paramater(R::drawable icon, std::string title, std::string message, std::optional<Button> positive,
                  std::optional<Button> neutral, std::optional<Button> negative, Params params)
            : icon_(icon), title_(std::move(title)), message_(std::move(message)), positive_(std::move(positive)),
              neutral_(std::move(neutral)), negative_(std::move(negative)), params_(std::move(params)) {}

        R::drawable Icon() const { return icon_; }
        // The getters that return references point into this object, so their results must not
        // outlive it.
        const std::string& Title() const { return title_; }
        const std::string& Message() const { return message_; }
        const std::optional<Button>& PositiveButton() const { return positive_; }
        const std::optional<Button>& NeutralButton() const { return neutral_; }
        const std::optional<Button>& NegativeButton() const { return negative_; }
        const Params& GetParams() const { return params_; }

    private:
        // A default-built description has this icon, empty texts and no buttons.
        R::drawable icon_ = R::drawable::ic_dialog_alert;
        std::string title_;
        std::string message_;
        std::optional<Button> positive_, neutral_, negative_;
        Params params_;
    };

    // Nothing for no parameter.
    static void Show(const Paramater* p);
    // Each button takes four arguments: text, object, method, value. A null object is accepted.
    static void Show(R::drawable icon, const std::string& title, const std::string& message,
                     const std::string& positiveText, Platform::GameObject* positiveObject,
                     const std::string& positiveMethod, const std::string& positiveValue,
                     const std::string& neutralText, Platform::GameObject* neutralObject,
                     const std::string& neutralMethod, const std::string& neutralValue,
                     const std::string& negativeText, Platform::GameObject* negativeObject,
                     const std::string& negativeMethod, const std::string& negativeValue,
                     const Paramater::Params& params);

    // "a", absent, "b" -> "a__b"; absent, "a" -> "__a".
    static std::string JoinParams(const Paramater::Params& params);
};

} // namespace Morva::Android
