#pragma once
// Row types of the framework's template tables in the user database (no game code uses them).
// Fields() lists the columns in storage order.
#include <string>

#include "platform/Fields.h"

#define VQ_COL(member) Platform::F(#member, &R::member)

struct Tbl_Score {
    int Score = 0;
    std::string Name;
    std::string CountryCode;
    std::string InsertTime;

    static const Platform::FieldTable<Tbl_Score>& Fields() {
        using R = Tbl_Score;
        static const Platform::FieldTable<R> t{VQ_COL(Score), VQ_COL(Name), VQ_COL(CountryCode), VQ_COL(InsertTime)};
        return t;
    }
};

// One stage of one game mode; Stage_Data is its status value.
struct Tbl_Stage {
    int Game_Mode = 0;
    int Stage_Id = 0;
    int Stage_Data = 0;

    static const Platform::FieldTable<Tbl_Stage>& Fields() {
        using R = Tbl_Stage;
        static const Platform::FieldTable<R> t{VQ_COL(Game_Mode), VQ_COL(Stage_Id), VQ_COL(Stage_Data)};
        return t;
    }
};

struct Tbl_Data_Int {
    int Id = 0;
    int Data = 0;

    static const Platform::FieldTable<Tbl_Data_Int>& Fields() {
        using R = Tbl_Data_Int;
        static const Platform::FieldTable<R> t{VQ_COL(Id), VQ_COL(Data)};
        return t;
    }
};

struct Tbl_Data_Str {
    int Id = 0;
    std::string Data;

    static const Platform::FieldTable<Tbl_Data_Str>& Fields() {
        using R = Tbl_Data_Str;
        static const Platform::FieldTable<R> t{VQ_COL(Id), VQ_COL(Data)};
        return t;
    }
};

// The framework's item table: a row is keyed by (category_id, item_id, state03), state03
// being the item's identity number and state05 its rest time. The table stores name fourth.
struct Tbl_User_Item {
    int category_id = 0;
    int item_id = 0;
    int use_flag = 0;
    int state01 = 0;
    int state02 = 0;
    int state03 = 0;
    int state04 = 0;
    int state05 = 0;
    std::string name;

    static const Platform::FieldTable<Tbl_User_Item>& Fields() {
        using R = Tbl_User_Item;
        static const Platform::FieldTable<R> t{VQ_COL(category_id), VQ_COL(item_id), VQ_COL(use_flag),
                                               VQ_COL(name),        VQ_COL(state01), VQ_COL(state02),
                                               VQ_COL(state03),     VQ_COL(state04), VQ_COL(state05)};
        return t;
    }
};

// A single value read back under the column name "id".
struct Tbl_Utility {
    int id = 0;

    static const Platform::FieldTable<Tbl_Utility>& Fields() {
        using R = Tbl_Utility;
        static const Platform::FieldTable<R> t{VQ_COL(id)};
        return t;
    }
};

#undef VQ_COL
