/*
 * Writes the text for a country code and remembers the code even when no label is bound.
 */
#include "ui/NGUILabelLocalization.h"

namespace Morva {

void NGUILabelLocalization::Set(CountryCode code) {
    country = code;
    Platform::Label* l = label.Get();
    if (!l) return;
    if (code == CountryCode::US) l->text = us;
    else if (code == CountryCode::JP) l->text = jp;
}

} // namespace Morva
