#pragma once
// The review dialog (three answers; "Positive" opens the review target's store page) and the
// review prompt's stored state, which the pond and the account transfer read and write too.
#include "device/AlertDialog.h"
#include "framework/PrefProperty.h"

class ReviewDialog : public Platform::Behaviour {
public:
    // 0 the prompt was never answered, 1 answered; the setter does not flush.
    static inline const PrefInt AppRateFlg{"AppRateFlgSave"};
    static constexpr const char* AppRateFlgSave = "AppRateFlgSave";

    Morva::Android::AlertDialog::Paramater japanese;
    Morva::Android::AlertDialog::Paramater english;

    // Both dialogs with the same title and message, no icon, three buttons answering here.
    void Reset(const std::string& jpTitle, const std::string& jpMessage, const std::string& usTitle,
               const std::string& usMessage, const std::string (&jpButtons)[3], const std::string (&usButtons)[3]);

    void Show();
    // The review target's store page (its package is links.reviewPackage), then the marks.
    void Positive();
    void Neutral();
    void Negative();

    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<ReviewDialog>(*this); }
};
