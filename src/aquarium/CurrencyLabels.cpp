/*
 * Each subclass supplies a balance through Value, and the base class does the rest. Enabling a
 * label jumps straight to the current balance, and OnFrame then moves nowCoin one Roll step and
 * writes the text. nowCoin keeps its fraction between frames; only the text is cut.
 */
#include "aquarium/CurrencyLabels.h"

#include <cmath>

#include "data/UserSave.h"

using Platform::Label;

namespace {

const Tbl_New_User_2* Currency() { return UserSave::NewUser2List.empty() ? nullptr : &UserSave::NewUser2List[0]; }

} // namespace

float RollingBalanceLabel::Roll(float shown, int value) {
    const float v = static_cast<float>(value);
    // From 0 toward 100 the first step is 11; the next is 89 / 10 + 1 = 9.9, giving 20.9, shown as
    // 20. The added one keeps small gaps moving, and min and max stop the roll exactly at the
    // value.
    const float step = std::fabs(std::fabs(v) - std::fabs(shown)) / 10.0f + 1.0f;
    if (shown < v) return std::min(shown + step, v);
    if (shown > v) return std::max(shown - step, v);
    return shown;
}

std::string RollingBalanceLabel::Figure(float shown) {
    return std::to_string(static_cast<long long>(std::trunc(shown)));
}

void RollingBalanceLabel::ShowNow() {
    if (Label* l = uILabel.Get()) l->text = Figure(nowCoin);
}

void RollingBalanceLabel::OnEnabled() {
    if (!uILabel) uILabel = gameObject()->GetComponent<Label>();
    nowCoin = static_cast<float>(Value());
    ShowNow();
}

void RollingBalanceLabel::OnFrame() {
    if (!uILabel) return;
    nowCoin = Roll(nowCoin, Value());
    ShowNow();
}

int HaveCoinUILabelSet::Value() const { return UserSave::StatusCoin < 0 ? 0 : UserSave::StatusCoin; }

int HaveAsset1UILabelSet::Value() const {
    const Tbl_New_User_2* c = Currency();
    return c ? c->status_asset1 : 0;
}

int HaveAsset2UILabelSet::Value() const {
    const Tbl_New_User_2* c = Currency();
    return c ? c->status_asset2 : 0;
}

int DiamondTextSet::Value() const {
    const Tbl_New_User_2* c = Currency();
    return c ? c->int02 : 0;
}
