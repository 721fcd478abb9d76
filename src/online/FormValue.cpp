/*
 * Builds form values from date-times and text lists; every text becomes a non-null value, so an
 * empty text still counts as given and is not dropped like null.
 */
#include "online/FormValue.h"

#include "framework/TimeCustom.h"

namespace Morva {

FormValue::FormValue(const Platform::DateTime& d) : null_(false), text_(TimeCustom::DefaultTimeText(d)) {}

FormValue::FormValue(const std::vector<std::string>& elements) : null_(false), array_(true) {
    elements_.reserve(elements.size());
    for (const auto& e : elements) elements_.emplace_back(e);
}

FormPairs ToFormPairs(const std::vector<std::string>& texts) {
    FormPairs out;
    out.reserve(texts.size());
    for (const auto& t : texts) out.emplace_back(t);
    return out;
}

} // namespace Morva
