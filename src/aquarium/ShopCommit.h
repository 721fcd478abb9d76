#pragma once
// A shop's price is paid only with its goods saved: the change and the player save are one
// transaction; when it is not written, the player state in memory goes back to what it was.
#include <functional>
#include <optional>
#include <vector>

#include "data/UserTables.h"

class ShopCommit {
public:
    // The player values a shop can change, as they are now.
    struct Snapshot {
        int coin = 0, haste = 0, super = 0, fever = 0, bone = 0, maxBuy = 0;
        std::vector<Tbl_New_User_2> currency;
        std::vector<Tbl_User_Sheep> sheep;
        std::vector<Tbl_User_Items> items;
        bool fishAddFlg = false;
        static Snapshot Take();
        void Restore() const;
    };

    // Runs `change` (memory and rows) and UserSave::SaveUserAll in one transaction. False, with
    // the memory restored and the cannot-save message raised, when the player state is not
    // loaded, saves are held, `change` returns false or throws, or the transaction is not written.
    static bool Run(const std::function<bool()>& change);

    // Whether saves can go through at all now.
    static bool Saveable();
};
