#pragma once
// What each store product gives, and the one operation that grants it: the goods, the player
// save and the purchase's transaction id go into one transaction, or nothing changes. Product
// buttons, the main manager and the diamond shop's slot pack all go through here.
#include <stdexcept>
#include <string>

#include "device/BillingProductId.h"

class PurchaseGrantTable {
public:
    struct Row {
        const char* label;  // goods name in history events (always Japanese)
        int amount;         // amount recorded with it
    };
    // The row of a product value; "" and 0 outside 0 to 25.
    static Row Get(int value);

    // The grant could not be written (or not given); nothing changed in memory or on disk.
    class Refused : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    enum class Result { Granted, GrantedBefore };
    // Grants the row of `value` once per transaction id (none: no record kept). Throws Refused
    // when the player state is not loaded, a slot pack is over its limit, or the save fails;
    // the state in memory is then as it was.
    static Result Grant(int value, const std::string& transactionId, const std::string& productId);
    // Grant without the preference flush that follows it: the one transaction alone.
    static Result GrantRows(int value, const std::string& transactionId, const std::string& productId);

    // Whether a product can be granted now (a fourth slot pack cannot).
    static bool CanGrant(Morva::Android::BillingProductId product);

    // Adds the row's goods to the player state in memory (sums saturate). False when it cannot
    // (a slot pack over the limit); then nothing changed.
    static bool Apply(int value);
};

// The pond's slot packs: three more fish slots each, three packs at most.
class SlotPack {
public:
    static constexpr int MaxPacks = 3;
    // One more pack: the count, the three slot rows, the reloaded slot list and the pond's flag to
    // hatch them. False (nothing changed) at the limit.
    static bool Add();
};
