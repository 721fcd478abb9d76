/*
 * Describes master rows as plain structs, each with a Fields() table that pairs every column name
 * with the member that holds it. Generic code can go through such a table without knowing the
 * struct. The tables list the members in declaration order, and each is built on the first call
 * and then shared for the rest of the run. Members start at 0 or empty, so a default-made row
 * serves as the empty result of a failed lookup. MasterSave finds fish rows by position, so the
 * row order of those tables carries meaning.
 */
#pragma once
// Row types of the master database, one per table, columns in storage order.
#include <string>

#include "platform/Fields.h"

// mst_fish and mst_ex_fish: row i is kind 200 + i (10200 + i for the Ex kinds).
struct Mst_Fish {
    // Neither id nor number takes part in the lookups of MasterSave; a row inserted in the middle
    // moves every later kind up by one.
    int id = 0;
    int number = 0;
    int coin = 0;
    // Both languages are held in each row, so the choice of text is left to whoever reads it.
    std::string name_jp;
    std::string name_us;
    std::string description_jp;
    std::string description_us;

    static const Platform::FieldTable<Mst_Fish>& Fields() {
        // The returned reference stays valid until the program ends. The text must match the
        // column and the pointer must match the member, as the compiler cannot check one against
        // the other.
        static const Platform::FieldTable<Mst_Fish> t{
            Platform::F("id", &Mst_Fish::id), Platform::F("number", &Mst_Fish::number), Platform::F("coin", &Mst_Fish::coin),
            Platform::F("name_jp", &Mst_Fish::name_jp), Platform::F("name_us", &Mst_Fish::name_us),
            Platform::F("description_jp", &Mst_Fish::description_jp), Platform::F("description_us", &Mst_Fish::description_us)};
        return t;
    }
};

// mst_aquarium_fish and mst_ex_aquarium_fish, row for row parallel to the fish tables.
struct Mst_Aquarium_Fish {
    // MasterSave reads row i here for the same kind as row i of the fish table, so a new kind
    // needs a row in both tables at the same position.
    int id = 0;
    int number = 0;
    std::string name_jp;
    std::string name_us;
    int sell_prob = 0;
    int sell_time = 0;
    // Four rank columns, c to s, stand against three exp columns, c to a, below; code that walks
    // both must not expect a fourth exp value.
    int rank_c = 0;
    int rank_b = 0;
    int rank_a = 0;
    int rank_s = 0;
    int coin_prob = 0;
    int asset_prob = 0;
    int sell_group = 0;
    int exp_c = 0;
    int exp_b = 0;
    int exp_a = 0;
    int fin_time = 0;
    int bye_price = 0;
    int short_asset = 0;

    static const Platform::FieldTable<Mst_Aquarium_Fish>& Fields() {
        using R = Mst_Aquarium_Fish;
        // A member can be reached by column name only through its entry here, so a new column
        // needs both a member and an entry at the matching place.
        static const Platform::FieldTable<R> t{
            Platform::F("id", &R::id), Platform::F("number", &R::number), Platform::F("name_jp", &R::name_jp), Platform::F("name_us", &R::name_us),
            Platform::F("sell_prob", &R::sell_prob), Platform::F("sell_time", &R::sell_time), Platform::F("rank_c", &R::rank_c),
            Platform::F("rank_b", &R::rank_b), Platform::F("rank_a", &R::rank_a), Platform::F("rank_s", &R::rank_s),
            Platform::F("coin_prob", &R::coin_prob), Platform::F("asset_prob", &R::asset_prob), Platform::F("sell_group", &R::sell_group),
            Platform::F("exp_c", &R::exp_c), Platform::F("exp_b", &R::exp_b), Platform::F("exp_a", &R::exp_a), Platform::F("fin_time", &R::fin_time),
            Platform::F("bye_price", &R::bye_price), Platform::F("short_asset", &R::short_asset)};
        return t;
    }
};

// mst_sell: stall reward ranges, min included, max excluded.
struct Mst_Sell {
    int id = 0;
    // In each pair the max column comes before the min column. With min 5 and max 8 a draw gives
    // 5, 6 or 7; equal bounds leave no value to draw.
    int coin_max = 0;
    int coin_min = 0;
    int asset_max = 0;
    int asset_min = 0;
    int asset2_max = 0;
    int asset2_min = 0;

    static const Platform::FieldTable<Mst_Sell>& Fields() {
        using R = Mst_Sell;
        static const Platform::FieldTable<R> t{
            Platform::F("id", &R::id), Platform::F("coin_max", &R::coin_max), Platform::F("coin_min", &R::coin_min),
            Platform::F("asset_max", &R::asset_max), Platform::F("asset_min", &R::asset_min), Platform::F("asset2_max", &R::asset2_max),
            Platform::F("asset2_min", &R::asset2_min)};
        return t;
    }
};

// mst_doghouse: row i is dog-house level i.
struct Mst_Doghouse {
    int id = 0;
    int number = 0;
    int cost = 0;
    std::string name_jp;
    std::string name_us;
    // Text, not a number. The wait before a cat visit is fixed in
    // MasterSave::DogHouseAttackTimeArray, so editing this column does not change the values
    // there.
    std::string cat_time;

    static const Platform::FieldTable<Mst_Doghouse>& Fields() {
        using R = Mst_Doghouse;
        static const Platform::FieldTable<R> t{
            Platform::F("id", &R::id), Platform::F("number", &R::number), Platform::F("cost", &R::cost), Platform::F("name_jp", &R::name_jp),
            Platform::F("name_us", &R::name_us), Platform::F("cat_time", &R::cat_time)};
        return t;
    }
};

// mst_water_filter: row i is filter level i.
struct Mst_Water_Filter {
    // Filter level i picks row i here and also row i of the two rate lists in MasterSave, which
    // hold levels 0 to 20; a further level needs a row in all of them.
    int id = 0;
    int number = 0;
    int cost = 0;
    std::string name_jp;
    std::string name_us;

    static const Platform::FieldTable<Mst_Water_Filter>& Fields() {
        using R = Mst_Water_Filter;
        static const Platform::FieldTable<R> t{
            Platform::F("id", &R::id), Platform::F("number", &R::number), Platform::F("cost", &R::cost), Platform::F("name_jp", &R::name_jp),
            Platform::F("name_us", &R::name_us)};
        return t;
    }
};

// mst_pomp: row i is pump level i.
struct Mst_Pomp {
    int id = 0;
    int number = 0;
    int cost = 0;
    std::string name_jp;
    std::string name_us;
    // Text, like cat_time. The growth factors come from the fixed row in
    // MasterSave::PumpSpeedRateInitialize, levels 0 to 24, and are not derived from this column.
    std::string wait_time;

    static const Platform::FieldTable<Mst_Pomp>& Fields() {
        using R = Mst_Pomp;
        static const Platform::FieldTable<R> t{
            Platform::F("id", &R::id), Platform::F("number", &R::number), Platform::F("cost", &R::cost), Platform::F("name_jp", &R::name_jp),
            Platform::F("name_us", &R::name_us), Platform::F("wait_time", &R::wait_time)};
        return t;
    }
};

// mst_decoration: pond decorations.
struct Mst_Decoration {
    // The columns equal those of Mst_Water_Filter and Mst_Ex_Decoration, but the separate type
    // lets the compiler reject a mix-up of their lists.
    int id = 0;
    int number = 0;
    int cost = 0;
    std::string name_jp;
    std::string name_us;

    static const Platform::FieldTable<Mst_Decoration>& Fields() {
        using R = Mst_Decoration;
        static const Platform::FieldTable<R> t{
            Platform::F("id", &R::id), Platform::F("number", &R::number), Platform::F("cost", &R::cost), Platform::F("name_jp", &R::name_jp),
            Platform::F("name_us", &R::name_us)};
        return t;
    }
};

// mst_ex_decoration: the Ex decorations, released by aquarium achievements.
struct Mst_Ex_Decoration {
    // The Ex rate tables in MasterSave count decoration types from 1: type 1 uses row 0 and type 5
    // the last row, so a sixth type would need a new rate row.
    int id = 0;
    int number = 0;
    int cost = 0;
    std::string name_jp;
    std::string name_us;

    static const Platform::FieldTable<Mst_Ex_Decoration>& Fields() {
        using R = Mst_Ex_Decoration;
        static const Platform::FieldTable<R> t{
            Platform::F("id", &R::id), Platform::F("number", &R::number), Platform::F("cost", &R::cost), Platform::F("name_jp", &R::name_jp),
            Platform::F("name_us", &R::name_us)};
        return t;
    }
};

// mst_aquarium_decoration: priced in silver fish.
struct Mst_Aquarium_Decoration {
    int id = 0;
    int number = 0;
    int cost = 0;
    std::string name_jp;
    std::string name_us;
    // These three have no counterpart in the other decoration tables, so code shared by the
    // decoration types cannot rely on them.
    int parameter1 = 0;
    int parameter2 = 0;
    int parameter3 = 0;

    static const Platform::FieldTable<Mst_Aquarium_Decoration>& Fields() {
        using R = Mst_Aquarium_Decoration;
        static const Platform::FieldTable<R> t{
            Platform::F("id", &R::id), Platform::F("number", &R::number), Platform::F("cost", &R::cost), Platform::F("name_jp", &R::name_jp),
            Platform::F("name_us", &R::name_us), Platform::F("parameter1", &R::parameter1), Platform::F("parameter2", &R::parameter2),
            Platform::F("parameter3", &R::parameter3)};
        return t;
    }
};

// Texts come as a plain and an _en member here, not as the _jp and _us pair used above, so code
// that picks a language by member name does not carry over.
struct Mst_Cat {
    int id = 0;
    std::string name;
    std::string name_en;
    int image_id = 0;
    int stage_no = 0;
    // Three slots of a pattern and its value, stored as flat columns; the two belong together, as
    // condition_patterns1 with condition_patterns1_value.
    int condition_patterns1 = 0;
    int condition_patterns1_value = 0;
    int condition_patterns2 = 0;
    int condition_patterns2_value = 0;
    int condition_patterns3 = 0;
    int condition_patterns3_value = 0;
    std::string description;
    std::string description_en;

    static const Platform::FieldTable<Mst_Cat>& Fields() {
        using R = Mst_Cat;
        // All six condition members are int, so an entry that points to the wrong one still
        // compiles; check name and pointer together when editing.
        static const Platform::FieldTable<R> t{
            Platform::F("id", &R::id), Platform::F("name", &R::name), Platform::F("name_en", &R::name_en), Platform::F("image_id", &R::image_id),
            Platform::F("stage_no", &R::stage_no), Platform::F("condition_patterns1", &R::condition_patterns1),
            Platform::F("condition_patterns1_value", &R::condition_patterns1_value),
            Platform::F("condition_patterns2", &R::condition_patterns2),
            Platform::F("condition_patterns2_value", &R::condition_patterns2_value),
            Platform::F("condition_patterns3", &R::condition_patterns3),
            Platform::F("condition_patterns3_value", &R::condition_patterns3_value), Platform::F("description", &R::description),
            Platform::F("description_en", &R::description_en)};
        return t;
    }
};

// Holds integers only, so a stored row of zeros looks the same as a default-made one.
struct Mst_Level {
    int id = 0;
    int star = 0;
    int item_type = 0;
    int item_num = 0;

    static const Platform::FieldTable<Mst_Level>& Fields() {
        using R = Mst_Level;
        static const Platform::FieldTable<R> t{
            Platform::F("id", &R::id), Platform::F("star", &R::star), Platform::F("item_type", &R::item_type), Platform::F("item_num", &R::item_num)};
        return t;
    }
};
