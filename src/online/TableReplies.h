/*
 * Holds the answers of the campaign requests as plain data, one struct per table with its row type
 * nested inside. Each answer inherits the envelope from UtilityJsonObject and adds a vector of
 * rows, and the static Fields() of both levels tells the JSON code which key fills which member.
 * Numbers are optional and so can be absent, while texts are plain strings that start out empty,
 * so a missing text looks the same as an empty one.
 */
#pragma once
// Campaign tables of the game server: each answer is the envelope plus a `list` of rows.
#include <optional>
#include <string>
#include <vector>

#include "online/Replies.h"

namespace Morva::WebService {

// Answer of roulette/loadRoulette.
struct RouletteDataObject : UtilityJsonObject {
    struct Status {
        std::optional<int> roulette_id;
        std::string name;  // a row without a name is passed over by its reader
        std::optional<int> weigth;  // the draw weight, under this key only
        std::optional<int> element_category, element_id, element_volume;
        static const Platform::FieldTable<Status>& Fields();
    };
    // Empty until an answer fills it, so an empty list alone does not tell a table without rows
    // from one that was not read.
    std::vector<Status> list;
    static const Platform::FieldTable<RouletteDataObject>& Fields();
};

// Answer of incentive/loadIncentive.
struct IncentiveDataObject : UtilityJsonObject {
    struct Status {
        // Flags such as active_flg are kept as optional numbers, not as bool, so a reader has to
        // decide what an absent flag means.
        std::optional<int> id, active_flg;
        // Times are kept as text; nothing here parses or checks them.
        std::string start_datetime, end_datetime;
        std::optional<int> disp_type, interval_type, interval_volume, state_code, text_code, is_one_time_only,
            incentive_type, incentive_volume;
        std::string title, title_en, message, message_en, text_ok, text_ok_en, text_ng, text_ng_en, image_name, url,
            system_note;
        static const Platform::FieldTable<Status>& Fields();
    };
    std::vector<Status> list;
    static const Platform::FieldTable<IncentiveDataObject>& Fields();
};

// Answer of achieve/loadAchieve.
struct AchieveDataObject : UtilityJsonObject {
    struct Status {
        std::optional<int> achieve_type, achieve_num, present_type, present_num, int01, int02, int03;
        static const Platform::FieldTable<Status>& Fields();
    };
    std::vector<Status> list;
    static const Platform::FieldTable<AchieveDataObject>& Fields();
};

// Answer of dialog/loadDialog.
struct DialogJsonObject : UtilityJsonObject {
    struct DialogDto {
        std::optional<int> id, active;
        std::string startDatetime, endDatetime;
        std::optional<int> ifType, ifValue, interval, countryType, countType, incentiveType, incentiveValue;
        std::string title, titleEn, message, messageEn;
        // From here each of the three groups has the same shape: an active number, two texts, a
        // type, and one number and one string beside it.
        std::optional<int> leftActive;
        std::string leftText, leftTextEn;
        std::optional<int> leftType, leftInt;
        std::string leftString;
        std::optional<int> centerActive;
        std::string centerText, centerTextEn;
        std::optional<int> centerType, centerInt;
        std::string centerString;
        std::optional<int> rightActive;
        std::string rightText, rightTextEn;
        std::optional<int> rightType, rightInt;
        std::string rightString;
        static const Platform::FieldTable<DialogDto>& Fields();
    };
    std::vector<DialogDto> list;
    static const Platform::FieldTable<DialogJsonObject>& Fields();
};

} // namespace Morva::WebService
