#pragma once
// A player past the first-run tutorial: the dog already has a name and the first help dialogs
// are seen, so "Game" plays at once.
#include <string>

#include <gtest/gtest.h>

#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "pond/DavoRevoManager.h"

namespace vqtest {

// Call once the user database is open (after the boot scene) and before the pond loads: the
// name goes into the dog row, which the pond's load reads back.
inline void NameTheDog(const std::string& name = "Pochi") {
    ORMAccess* db = UserSave::oRMAccess.Get();
    ASSERT_NE(db, nullptr) << "the user database is not open";
    db->InsertUserDog(static_cast<int>(UserSave::FixDogLoveMax));
    for (const Tbl_User_Dog& d : db->GetUserDog())
        db->UpdateUserDog(name, d.position_x, d.position_y, d.aizyuo_do, d.stroked_count);
    UserSave::DogName = name;
    // The first run's help dialogs are behind such a player too, as the tutorial leaves them.
    DavoRevoManager::SlideHelp.Set(1);
    DavoRevoManager::DiamondHelp.Set(1);
    DavoRevoManager::SocialHelp.Set(1);
}

} // namespace vqtest

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Sqlite.h"

namespace vqtest {

// The same for a data folder the executable has run on once (its first run, the tutorial left
// open): the dog row gets the name and the sharing help counts as seen.
inline void NameTheDogInDataDir(const std::string& dir, const std::string& name = "Pochi") {
    {
        Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
        db.Execute("UPDATE tbl_user_dog SET dog_name = ?", {name});
    }
    const std::string prefs = dir + "/preferences.json";
    std::stringstream text;
    text << std::ifstream(prefs).rdbuf();
    std::string s = text.str();
    const size_t open = s.find('{');
    ASSERT_NE(open, std::string::npos) << prefs;
    if (s.find("\"SocialHelpSave\"") == std::string::npos)
        s.insert(open + 1, "\n \"SocialHelpSave\": {\"t\": \"i\", \"v\": 1},");
    std::ofstream(prefs, std::ios::trunc) << s;
}

} // namespace vqtest
