#include "ui/LocalizeText.h"

#include "ui/LocalizeData.h"

void LocalizeText::Apply() {
    if (!targetUILabel) targetUILabel = gameObject()->GetComponent<Platform::Label>();
    Platform::Label* label = targetUILabel.Get();
    if (!label) return;
    const std::string& text = LocalizeData::LanguageType == 1 ? jpString : usString;
    // An empty text leaves what the label shows.
    if (!text.empty()) label->text = text;
}
