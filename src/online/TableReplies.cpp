/*
 * Maps the JSON keys of the campaign tables to struct members. Each Fields() builds its table on
 * the first call, in a function-local static, and returns a reference to that same table
 * afterwards. Row types list only their own keys, while the answer types go through
 * UtilityJsonObject::With, which joins their `list` to the fields of the base. A new column needs
 * both a member in the header and an entry here, since a member without an entry is not tied to
 * any key.
 */
#include "online/TableReplies.h"

namespace Morva::WebService {

using Platform::F;

// The keys are the names used in the JSON and have to match it letter for letter, so "weigth" must
// keep its spelling even if the member is renamed.
const Platform::FieldTable<RouletteDataObject::Status>& RouletteDataObject::Status::Fields() {
    static const Platform::FieldTable<Status> t{
        F("roulette_id", &Status::roulette_id),       F("name", &Status::name),
        F("weigth", &Status::weigth),                 F("element_category", &Status::element_category),
        F("element_id", &Status::element_id),         F("element_volume", &Status::element_volume)};
    return t;
}

const Platform::FieldTable<RouletteDataObject>& RouletteDataObject::Fields() {
    // `list` is the one key named here because the rest of the answer belongs to the base type.
    // The rows inside it are described by Status::Fields().
    static const auto t = UtilityJsonObject::With<RouletteDataObject>({F("list", &RouletteDataObject::list)});
    return t;
}

// Texts come in pairs, the plain key and the same key with "_en". Both are mapped as separate
// members, and no choice between them is made at this level.
const Platform::FieldTable<IncentiveDataObject::Status>& IncentiveDataObject::Status::Fields() {
    static const Platform::FieldTable<Status> t{
        F("id", &Status::id),
        F("active_flg", &Status::active_flg),
        F("start_datetime", &Status::start_datetime),
        F("end_datetime", &Status::end_datetime),
        F("disp_type", &Status::disp_type),
        F("interval_type", &Status::interval_type),
        F("interval_volume", &Status::interval_volume),
        F("state_code", &Status::state_code),
        F("text_code", &Status::text_code),
        F("is_one_time_only", &Status::is_one_time_only),
        F("incentive_type", &Status::incentive_type),
        F("incentive_volume", &Status::incentive_volume),
        F("title", &Status::title),
        F("title_en", &Status::title_en),
        F("message", &Status::message),
        F("message_en", &Status::message_en),
        F("text_ok", &Status::text_ok),
        F("text_ok_en", &Status::text_ok_en),
        F("text_ng", &Status::text_ng),
        F("text_ng_en", &Status::text_ng_en),
        F("image_name", &Status::image_name),
        F("url", &Status::url),
        F("system_note", &Status::system_note)};
    return t;
}

const Platform::FieldTable<IncentiveDataObject>& IncentiveDataObject::Fields() {
    static const auto t = UtilityJsonObject::With<IncentiveDataObject>({F("list", &IncentiveDataObject::list)});
    return t;
}

// This row holds numbers only, all optional, so a key that is absent can be told from one that is
// 0.
const Platform::FieldTable<AchieveDataObject::Status>& AchieveDataObject::Status::Fields() {
    static const Platform::FieldTable<Status> t{
        F("achieve_type", &Status::achieve_type), F("achieve_num", &Status::achieve_num),
        F("present_type", &Status::present_type), F("present_num", &Status::present_num),
        F("int01", &Status::int01),               F("int02", &Status::int02),
        F("int03", &Status::int03)};
    return t;
}

const Platform::FieldTable<AchieveDataObject>& AchieveDataObject::Fields() {
    static const auto t = UtilityJsonObject::With<AchieveDataObject>({F("list", &AchieveDataObject::list)});
    return t;
}

// Dialog keys are in camel case, unlike the underscored keys of the other tables, so an entry
// copied from those would not match. The left, center and right groups repeat the same six keys
// under their own prefix; a key added to one group has to be added to the others by hand.
const Platform::FieldTable<DialogJsonObject::DialogDto>& DialogJsonObject::DialogDto::Fields() {
    using D = DialogDto;
    static const Platform::FieldTable<D> t{
        F("id", &D::id),
        F("active", &D::active),
        F("startDatetime", &D::startDatetime),
        F("endDatetime", &D::endDatetime),
        F("ifType", &D::ifType),
        F("ifValue", &D::ifValue),
        F("interval", &D::interval),
        F("countryType", &D::countryType),
        F("countType", &D::countType),
        F("incentiveType", &D::incentiveType),
        F("incentiveValue", &D::incentiveValue),
        F("title", &D::title),
        F("titleEn", &D::titleEn),
        F("message", &D::message),
        F("messageEn", &D::messageEn),
        F("leftActive", &D::leftActive),
        F("leftText", &D::leftText),
        F("leftTextEn", &D::leftTextEn),
        F("leftType", &D::leftType),
        F("leftInt", &D::leftInt),
        F("leftString", &D::leftString),
        F("centerActive", &D::centerActive),
        F("centerText", &D::centerText),
        F("centerTextEn", &D::centerTextEn),
        F("centerType", &D::centerType),
        F("centerInt", &D::centerInt),
        F("centerString", &D::centerString),
        F("rightActive", &D::rightActive),
        F("rightText", &D::rightText),
        F("rightTextEn", &D::rightTextEn),
        F("rightType", &D::rightType),
        F("rightInt", &D::rightInt),
        F("rightString", &D::rightString)};
    return t;
}

const Platform::FieldTable<DialogJsonObject>& DialogJsonObject::Fields() {
    static const auto t = UtilityJsonObject::With<DialogJsonObject>({F("list", &DialogJsonObject::list)});
    return t;
}

} // namespace Morva::WebService
