/*
 * Each struct couples plain data members with a static description of its table, so one mapper
 * written against Table, Key, ColumnCount and Fields() can serve every row type here. A field
 * table pairs a member's own spelling with a pointer to that member, which makes the spelling part
 * of the contract with the database. A stored column therefore lives in three places that have to
 * change together: the member, its place in the Fields() list and ColumnCount. The rows hold no
 * logic, and their descriptions are constant and shared by all instances.
 */
#pragma once
// Row types of the user database, one per table. Fields() lists the columns in storage order
// (every insert binds by position); the first ColumnCount fields are stored, a field after
// them lives in memory only. Key names the field the mapper treats as the row's key.
#include <string>

#include "platform/Fields.h"

// Relies on a local alias R in the enclosing Fields() and does not compile without one.
// VQ_COL(type_id) expands to a call of Platform::F with the text type_id and the pointer
// &R::type_id, so renaming a member also changes the name the mapper sees. It is undefined at the
// end of the header to keep it away from includers.
#define VQ_COL(member) Platform::F(#member, &R::member)

// Tables with the same columns share one row template, told apart by the table name.
namespace UserTableName {
// Named arrays are needed because a string literal cannot be a template argument. Being inline,
// each has a single address across all translation units, so a row template given one of them is
// the same type wherever it is used.
inline constexpr char UserWool[] = "tbl_user_wool";
inline constexpr char ExWool[] = "tbl_ex_wool";
inline constexpr char UserAchieve[] = "tbl_user_achieve";
inline constexpr char ExAchieve[] = "tbl_ex_achieve";
inline constexpr char NewFishPicture[] = "tbl_new_fish_picture";
inline constexpr char ExNewFishPicture[] = "tbl_ex_new_fish_picture";
} // namespace UserTableName

// tbl_user: the player record, one row.
struct Tbl_User {
    // Zero defaults for the numbers and empty strings for the text leave a freshly built row fully
    // defined before anything fills it.
    int _id = 0;
    std::string user_id;
    std::string user_device_id;
    std::string user_country_code;
    std::string user_name;
    int user_current_coin = 0;
    int user_current_cash = 0;
    int user_current_experi = 0;
    int user_current_level = 0;
    int user_current_param05 = 0;  // food gauge, seconds left
    int user_current_param06 = 0;  // food gauge maximum
    int user_current_param07 = 0;  // food type
    int user_current_param08 = 0;  // pond slot expansions
    int user_current_param09 = 0;  // haste stock
    int user_current_param10 = 0;  // super stock
    int user_current_param11 = 0;  // fever stock
    int user_current_param12 = 0;  // dog gum stock
    int user_current_param13 = 0;  // dog gum time left
    int user_current_param14 = 0;  // fever time left
    int user_current_wool_num = 0;
    int user_total_play_time = 0;
    // Times are held as text; the struct neither parses them nor fixes their format.
    std::string user_insert_time;
    std::string user_update_time;

    static constexpr const char* Table = "tbl_user";
    static constexpr const char* Key = "_id";
    // All 23 listed fields are stored. A count one too low would drop user_update_time, the last
    // entry, from the stored columns.
    static constexpr int ColumnCount = 23;
    // The table is a function-local static: built on the first call, once even if several threads
    // arrive together, and valid until program exit, so callers may keep the reference.
    static const Platform::FieldTable<Tbl_User>& Fields() {
        using R = Tbl_User;
        // The order of this list, not that of the members above, decides the binding position:
        // user_current_param05 is the tenth entry and goes with the tenth value. Moving an entry
        // without moving the table's column would store values under the wrong columns.
        static const Platform::FieldTable<R> t{
            VQ_COL(_id), VQ_COL(user_id), VQ_COL(user_device_id), VQ_COL(user_country_code), VQ_COL(user_name),
            VQ_COL(user_current_coin), VQ_COL(user_current_cash), VQ_COL(user_current_experi),
            VQ_COL(user_current_level), VQ_COL(user_current_param05), VQ_COL(user_current_param06),
            VQ_COL(user_current_param07), VQ_COL(user_current_param08), VQ_COL(user_current_param09),
            VQ_COL(user_current_param10), VQ_COL(user_current_param11), VQ_COL(user_current_param12),
            VQ_COL(user_current_param13), VQ_COL(user_current_param14), VQ_COL(user_current_wool_num),
            VQ_COL(user_total_play_time), VQ_COL(user_insert_time), VQ_COL(user_update_time)};
        return t;
    }
};

// Catch count of one kind.
template <const char* TableName>
struct WoolRow {
    // Tied to the kind by the offset noted at each alias below: kind 200 has _id 1 in
    // tbl_user_wool, and kind 10200 has _id 1 in tbl_ex_wool.
    int _id = 0;
    int type_id = 0;
    int sheard_count = 0;
    std::string insert_time;
    std::string update_time;

    // Comes from the template argument and is all that tells the two catch tables apart; columns,
    // key and count are the same for both.
    static constexpr const char* Table = TableName;
    static constexpr const char* Key = "_id";
    static constexpr int ColumnCount = 5;
    static const Platform::FieldTable<WoolRow>& Fields() {
        using R = WoolRow;
        // Each instantiation owns a separate static table, since a pointer to a member of one row
        // type does not fit the other.
        static const Platform::FieldTable<R> t{VQ_COL(_id), VQ_COL(type_id), VQ_COL(sheard_count),
                                               VQ_COL(insert_time), VQ_COL(update_time)};
        return t;
    }
};

// tbl_user_wool: catch count of one normal kind, _id = kind - 199.
using Tbl_User_Wool = WoolRow<UserTableName::UserWool>;
// tbl_ex_wool: catch count of one Ex kind, _id = kind - 10199.
using Tbl_Ex_Wool = WoolRow<UserTableName::ExWool>;

// tbl_user_sheep: one pond fish slot.
struct Tbl_User_Sheep {
    int _id = 0;
    int type_id = 0;
    std::string sheep_name;
    int position_x = 0;
    int position_y = 0;
    int direction_id = 0;
    std::string reset_date_time;
    int time_to_grow = 0;
    int time_to_grow_max = 0;
    // The default 0 is a growth stage, not the empty mark, so a default-built row reads as an
    // occupied slot until this is set to -1.
    int sheard_flag = 0;   // growth stage, -1 empty slot
    // Used here as a mark, unlike the member of the same name in WoolRow, which is a real count.
    int sheard_count = 0;  // 1 special fish
    std::string insert_time;
    std::string update_time;

    static constexpr const char* Table = "tbl_user_sheep";
    static constexpr const char* Key = "_id";
    static constexpr int ColumnCount = 13;
    static const Platform::FieldTable<Tbl_User_Sheep>& Fields() {
        using R = Tbl_User_Sheep;
        static const Platform::FieldTable<R> t{
            VQ_COL(_id), VQ_COL(type_id), VQ_COL(sheep_name), VQ_COL(position_x), VQ_COL(position_y),
            VQ_COL(direction_id), VQ_COL(reset_date_time), VQ_COL(time_to_grow), VQ_COL(time_to_grow_max),
            VQ_COL(sheard_flag), VQ_COL(sheard_count), VQ_COL(insert_time), VQ_COL(update_time)};
        return t;
    }
};

// tbl_user_dog: the dog, one row.
struct Tbl_User_Dog {
    int _id = 0;
    int type_id = 0;
    std::string dog_name;
    int position_x = 0;
    int position_y = 0;
    int direction_id = 0;
    // The member's spelling is what reaches the mapper, so it has to stay exactly as written.
    int aizyuo_do = 0;  // affection
    int stroked_count = 0;
    std::string insert_time;
    std::string update_time;

    static constexpr const char* Table = "tbl_user_dog";
    static constexpr const char* Key = "_id";
    static constexpr int ColumnCount = 10;
    static const Platform::FieldTable<Tbl_User_Dog>& Fields() {
        using R = Tbl_User_Dog;
        static const Platform::FieldTable<R> t{
            VQ_COL(_id), VQ_COL(type_id), VQ_COL(dog_name), VQ_COL(position_x), VQ_COL(position_y),
            VQ_COL(direction_id), VQ_COL(aizyuo_do), VQ_COL(stroked_count), VQ_COL(insert_time),
            VQ_COL(update_time)};
        return t;
    }
};

// tbl_user_items: one owned item.
struct Tbl_User_Items {
    int _id = 0;
    int category_id = 0;
    // Category 3 with item number 7 gives 307. Dividing by 100 gives the category back only while
    // item numbers stay below 100.
    int item_id = 0;  // category x 100 + item number
    std::string user_item_name;
    int position_x = 0;
    int position_y = 0;
    int direction_id = 0;
    int is_new = 0;
    int current_num = 0;
    // Spelled without the second underscore that item_param_02 and its followers have. The
    // difference carries into the field names, so a name built from a common pattern would miss
    // one or the other.
    int item_param01 = 0;  // 1 in use
    int item_param_02 = 0;
    int item_param_03 = 0;
    int item_param_04 = 0;
    int item_param_05 = 0;
    int item_param_06 = 0;
    int item_param_07 = 0;
    int item_param_08 = 0;
    int item_param_09 = 0;
    int item_param_10 = 0;
    // The capital T is part of the name given to the mapper, unlike insert_time in the other row
    // types.
    std::string insert_Time;
    std::string update_time;

    static constexpr const char* Table = "tbl_user_items";
    static constexpr const char* Key = "_id";
    // The ten item_param fields count one by one: nine fields before them, ten of them and two
    // times after make 21.
    static constexpr int ColumnCount = 21;
    static const Platform::FieldTable<Tbl_User_Items>& Fields() {
        using R = Tbl_User_Items;
        static const Platform::FieldTable<R> t{
            VQ_COL(_id), VQ_COL(category_id), VQ_COL(item_id), VQ_COL(user_item_name), VQ_COL(position_x),
            VQ_COL(position_y), VQ_COL(direction_id), VQ_COL(is_new), VQ_COL(current_num), VQ_COL(item_param01),
            VQ_COL(item_param_02), VQ_COL(item_param_03), VQ_COL(item_param_04), VQ_COL(item_param_05),
            VQ_COL(item_param_06), VQ_COL(item_param_07), VQ_COL(item_param_08), VQ_COL(item_param_09),
            VQ_COL(item_param_10), VQ_COL(insert_Time), VQ_COL(update_time)};
        return t;
    }
};

// One achievement row.
template <const char* TableName>
struct AchieveRow {
    // Both achievement tables share this layout, so a change to a member or to the list below
    // alters tbl_user_achieve and tbl_ex_achieve alike.
    int _id = 0;
    int type_id = 0;
    int is_clear = 0;
    int is_lock = 0;
    std::string insert_time;
    std::string update_time;

    static constexpr const char* Table = TableName;
    static constexpr const char* Key = "_id";
    static constexpr int ColumnCount = 6;
    static const Platform::FieldTable<AchieveRow>& Fields() {
        using R = AchieveRow;
        static const Platform::FieldTable<R> t{VQ_COL(_id),      VQ_COL(type_id),     VQ_COL(is_clear),
                                               VQ_COL(is_lock),  VQ_COL(insert_time), VQ_COL(update_time)};
        return t;
    }
};

// tbl_user_achieve: the twelve pond achievement rows.
using Tbl_User_Achieve = AchieveRow<UserTableName::UserAchieve>;
// tbl_ex_achieve: the nine aquarium achievement rows.
using Tbl_Ex_Achieve = AchieveRow<UserTableName::ExAchieve>;

// tbl_aquarium_fish: one aquarium slot.
struct Tbl_Aquarium_Fish {
    int _id = 0;
    int type_id = 0;
    std::string sheep_name;
    int position_x = 0;
    int position_y = 0;
    int direction_id = 0;
    std::string reset_date_time;
    int time_to_grow = 0;
    int time_to_grow_max = 0;
    // A default-built row has 0 here and so reads as a growing fish; an empty slot has to be
    // written as -1 explicitly.
    int sheard_flag = 0;   // -1 empty, 0 growing, 1 grown
    // The name has another meaning again in this table: neither the count of WoolRow nor the
    // special mark of Tbl_User_Sheep, but a position in a sequence.
    int sheard_count = 0;  // arrival order
    std::string insert_time;
    std::string update_time;
    // From here on the columns follow the two times in storage order, so they have to stay behind
    // update_time in the list as well.
    std::string scale_z;
    int rank = 0;
    int time_to_hungry = 0;
    int time_to_hungry_max = 0;
    int food_type = 0;
    int medicine_type = 0;
    int other = 0;
    int food_now = 0;
    int food_max = 0;
    // Not stored: growth seconds left after the offline catch-up.
    int time_to_grow2 = 0;

    static constexpr const char* Table = "tbl_aquarium_fish";
    static constexpr const char* Key = "_id";
    // One less than the 23 entries in the list, which is what keeps time_to_grow2 out of the
    // database. With another stored column this becomes 23 and time_to_grow2 moves to the 24th
    // place.
    static constexpr int ColumnCount = 22;
    static const Platform::FieldTable<Tbl_Aquarium_Fish>& Fields() {
        using R = Tbl_Aquarium_Fish;
        // The first thirteen entries match those of Tbl_User_Sheep in name and order.
        // time_to_grow2 has to stay last: a stored field placed after it would fall outside
        // ColumnCount, and time_to_grow2 would be bound in its place.
        static const Platform::FieldTable<R> t{
            VQ_COL(_id), VQ_COL(type_id), VQ_COL(sheep_name), VQ_COL(position_x), VQ_COL(position_y),
            VQ_COL(direction_id), VQ_COL(reset_date_time), VQ_COL(time_to_grow), VQ_COL(time_to_grow_max),
            VQ_COL(sheard_flag), VQ_COL(sheard_count), VQ_COL(insert_time), VQ_COL(update_time), VQ_COL(scale_z),
            VQ_COL(rank), VQ_COL(time_to_hungry), VQ_COL(time_to_hungry_max), VQ_COL(food_type),
            VQ_COL(medicine_type), VQ_COL(other), VQ_COL(food_now), VQ_COL(food_max), VQ_COL(time_to_grow2)};
        return t;
    }
};

// tbl_aquarium_sell: one stall slot.
struct Tbl_Aquarium_Sell {
    int _id = 0;
    int type_id = 0;
    std::string sheep_name;
    int time_to_sell = 0;
    int time_to_sell_max = 0;
    int rank = 0;
    int price = 0;
    int price_type = 0;
    // Gives an order among the slots here, while sell_count in FishPictureRow is a counter.
    int sell_count = 0;  // listing order
    // The default 0 means on sale, so a slot meant to be empty needs -1 set explicitly.
    int status = 0;      // -1 empty, 0 on sale, 1 sold
    std::string insert_time;
    std::string update_time;
    // Not stored: selling seconds left after the offline catch-up.
    int time_to_sell2 = 0;

    static constexpr const char* Table = "tbl_aquarium_sell";
    static constexpr const char* Key = "_id";
    // The list below has 13 entries; the last, time_to_sell2, lies past this count and stays in
    // memory only.
    static constexpr int ColumnCount = 12;
    static const Platform::FieldTable<Tbl_Aquarium_Sell>& Fields() {
        using R = Tbl_Aquarium_Sell;
        static const Platform::FieldTable<R> t{
            VQ_COL(_id), VQ_COL(type_id), VQ_COL(sheep_name), VQ_COL(time_to_sell), VQ_COL(time_to_sell_max),
            VQ_COL(rank), VQ_COL(price), VQ_COL(price_type), VQ_COL(sell_count), VQ_COL(status),
            VQ_COL(insert_time), VQ_COL(update_time), VQ_COL(time_to_sell2)};
        return t;
    }
};

// Picture-book counters of one kind.
template <const char* TableName>
struct FishPictureRow {
    int _id = 0;
    int type_id = 0;
    int aquarium_count = 0;
    int sell_count = 0;
    // The numbered int and string columns have no common meaning across tables, so a use in one
    // table says nothing about another: Tbl_New_User_2 keeps stall coins in its own int01.
    int int01 = 0;
    int int02 = 0;
    int int03 = 0;
    std::string string01;
    std::string string02;
    std::string string03;
    std::string insert_time;
    std::string update_time;

    static constexpr const char* Table = TableName;
    static constexpr const char* Key = "_id";
    // All 12 entries are stored, the numbered int and string columns included, so those keep their
    // places in the list even where nothing gives them a meaning.
    static constexpr int ColumnCount = 12;
    static const Platform::FieldTable<FishPictureRow>& Fields() {
        using R = FishPictureRow;
        static const Platform::FieldTable<R> t{
            VQ_COL(_id),   VQ_COL(type_id),  VQ_COL(aquarium_count), VQ_COL(sell_count),
            VQ_COL(int01), VQ_COL(int02),    VQ_COL(int03),          VQ_COL(string01),
            VQ_COL(string02), VQ_COL(string03), VQ_COL(insert_time), VQ_COL(update_time)};
        return t;
    }
};

using Tbl_New_Fish_Picture = FishPictureRow<UserTableName::NewFishPicture>;
using Tbl_Ex_New_Fish_Picture = FishPictureRow<UserTableName::ExNewFishPicture>;

// tbl_new_dog_picture: one dog motion of the picture book.
struct Tbl_New_Dog_Picture {
    int _id = 0;
    int type_id = 0;
    int motion_is_get = 0;
    std::string motion_get_time;
    int int01 = 0;
    int int02 = 0;
    int int03 = 0;
    std::string string01;
    std::string string02;
    std::string string03;
    std::string insert_time;
    std::string update_time;

    static constexpr const char* Table = "tbl_new_dog_picture";
    static constexpr const char* Key = "_id";
    static constexpr int ColumnCount = 12;
    static const Platform::FieldTable<Tbl_New_Dog_Picture>& Fields() {
        using R = Tbl_New_Dog_Picture;
        // Has the same length as the FishPictureRow list but differs at the third and fourth
        // entries, where a flag and a text stand instead of two counters, so the two lists are not
        // interchangeable.
        static const Platform::FieldTable<R> t{
            VQ_COL(_id),   VQ_COL(type_id), VQ_COL(motion_is_get), VQ_COL(motion_get_time),
            VQ_COL(int01), VQ_COL(int02),   VQ_COL(int03),         VQ_COL(string01),
            VQ_COL(string02), VQ_COL(string03), VQ_COL(insert_time), VQ_COL(update_time)};
        return t;
    }
};

// tbl_new_user_2: the currency record, one row.
struct Tbl_New_User_2 {
    int _id = 0;
    int new_total_playtime = 0;
    std::string cat_attack_time;
    int dog_food = 0;
    int rare_fever_growth_time = 0;
    int rare_fever_growth_have = 0;
    int high_quality_growth_have = 0;
    int status_asset1 = 0;  // golden fish
    int status_asset2 = 0;  // silver fish
    int status_time_ticket = 0;
    int status_aquarium_max_buy = 0;
    int status_sell_max_buy = 0;
    int int01 = 0;  // coins earned at the stall
    int int02 = 0;  // rainbow drops
    int int03 = 0;
    std::string string01;
    std::string string02;
    std::string string03;
    std::string insert_time;
    std::string update_time;

    static constexpr const char* Table = "tbl_new_user_2";
    static constexpr const char* Key = "_id";
    // All 20 entries are stored; this row has no memory-only field.
    static constexpr int ColumnCount = 20;
    static const Platform::FieldTable<Tbl_New_User_2>& Fields() {
        using R = Tbl_New_User_2;
        static const Platform::FieldTable<R> t{
            VQ_COL(_id), VQ_COL(new_total_playtime), VQ_COL(cat_attack_time), VQ_COL(dog_food),
            VQ_COL(rare_fever_growth_time), VQ_COL(rare_fever_growth_have), VQ_COL(high_quality_growth_have),
            VQ_COL(status_asset1), VQ_COL(status_asset2), VQ_COL(status_time_ticket),
            VQ_COL(status_aquarium_max_buy), VQ_COL(status_sell_max_buy), VQ_COL(int01), VQ_COL(int02),
            VQ_COL(int03), VQ_COL(string01), VQ_COL(string02), VQ_COL(string03), VQ_COL(insert_time),
            VQ_COL(update_time)};
        return t;
    }
};

#undef VQ_COL
