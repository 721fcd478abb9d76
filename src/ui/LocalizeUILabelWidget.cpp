/*
 * Polls the shared language value, so a switch resizes the label without any notification.
 */
#include "ui/LocalizeUILabelWidget.h"

#include "ui/LocalizeData.h"

void LocalizeUILabelWidget::OnFrame() {
    Platform::Label* label = uiLabel.Get();
    if (!label) return;
    const Morva::Point& size = LocalizeData::LanguageType == 1 ? jpSize : usSize;
    label->width = size.x;
    label->height = size.y;
}
