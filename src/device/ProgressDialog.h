#pragma once
// The native progress dialog over "com.talvern.utility.ProgressDialog": a modal spinner with an
// icon, a title and a message until it is closed.
#include <string>

#include "device/AndroidBase.h"
#include "device/Drawable.h"

namespace Morva::Android {

class ProgressDialog : public AndroidBase<ProgressDialog> {
public:
    std::string ClassName() const override { return "com.talvern.utility.ProgressDialog"; }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<ProgressDialog>(*this);
    }

    class Paramater {
    public:
        Paramater() = default;
        Paramater(R::drawable icon, std::string title, std::string message)
            : icon_(icon), title_(std::move(title)), message_(std::move(message)) {}
        R::drawable Icon() const { return icon_; }
        const std::string& Title() const { return title_; }
        const std::string& Message() const { return message_; }

    private:
        R::drawable icon_ = R::drawable::ic_dialog_alert;
        std::string title_;
        std::string message_;
    };

    // The game opened the dialog last and has not closed it (even when the plugin failed inside).
    static bool IsShow() { return isShow; }

    static void Show(R::drawable icon, const std::string& title, const std::string& message);
    static void Show(const Paramater* p);
    static void Close();

private:
    static inline bool isShow = false;
};

} // namespace Morva::Android
