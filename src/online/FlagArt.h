#pragma once
// The country flags of the ranking screen, painted from the reviewable table "Flags" (assets/flags).
#include <string>

class FlagArt {
public:
    static constexpr const char* Neutral = "flag_neutral";
    // Reads the table once and registers one sprite per code (named by the code) and the neutral one.
    static void Register();
    // The sprite for a country text: the code itself when it is two capital letters we hold a flag
    // for, else the neutral flag.
    static std::string SpriteFor(const std::string& upperCode);
    static bool Has(const std::string& code);
};
