#pragma once
// Installs a downloaded account into this device, all or nothing: every check first, then one
// transaction that empties and refills the fourteen user tables, then the lists and settings.
#include <string>

#include "online/TakeoverPayload.h"
#include "online/TakeoverService.h"

class TakeoverInstall {
public:
    // Checks the row (table texts, row numbering, the rows that must exist, no negative coin or
    // stock, the settings' ints). On success the database holds the new tables, the UserSave
    // lists are replaced, the settings applied (the old id from the row's server-recorded
    // generateId) and every save is held until the next load; the store is not flushed. On
    // failure nothing has changed and `error` says why (never a value).
    static bool Install(const Morva::WebService::Takeover::Status& row, std::string& error);

    // The checks alone, reading the three tables into the given objects.
    static bool Check(const Morva::WebService::Takeover::Status& row, TakeoverListTable& t1, TakeoverListTable2& t2,
                      TakeoverListTable3& t3, std::string& error);
};
