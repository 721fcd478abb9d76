/*
 * Holds the names under which values are put in a form, so that each is spelled in one place and a
 * misspelt constant fails to compile. The constants form the name half of the name, value lists
 * passed to Service, and IntName finds the numbered ones at run time. Each is a pointer to a
 * string literal, which lasts for the whole run.
 */
#pragma once
// Field names of the game server's forms.
namespace Morva::WebService {

struct Post {
    static constexpr const char* Id = "id";
    // Differs from Generate_id below: this gives "generateId", that one "generate_id".
    // CountryCode, UserName and AppVer have such twins too, so picking the wrong one compiles and
    // sends another field name.
    static constexpr const char* GenerateId = "generateId";
    static constexpr const char* PublicId = "publicId";
    static constexpr const char* CountryCode = "countryCode";
    static constexpr const char* UserName = "userName";
    static constexpr const char* AppVer = "appVer";
    static constexpr const char* Model = "model";
    static constexpr const char* StageId = "stageId";
    static constexpr const char* StageVer = "stageVer";
    static constexpr const char* PlayTime = "playTime";
    static constexpr const char* ResultType = "resultType";
    static constexpr const char* Type = "type";
    static constexpr const char* String01 = "string01";
    static constexpr const char* String02 = "string02";
    static constexpr const char* String03 = "string03";
    // The numbers have two digits, so joining "int" and a plain 1 would give "int1" and not
    // "int01".
    static constexpr const char* Int01 = "int01";
    static constexpr const char* Int02 = "int02";
    static constexpr const char* Int03 = "int03";
    static constexpr const char* Int04 = "int04";
    static constexpr const char* Int05 = "int05";
    static constexpr const char* Int06 = "int06";
    static constexpr const char* Int07 = "int07";
    static constexpr const char* Int08 = "int08";
    static constexpr const char* Int09 = "int09";
    static constexpr const char* Int10 = "int10";
    static constexpr const char* Int11 = "int11";
    static constexpr const char* Int12 = "int12";
    static constexpr const char* Int13 = "int13";
    static constexpr const char* Int14 = "int14";
    static constexpr const char* Int15 = "int15";
    static constexpr const char* Int16 = "int16";
    static constexpr const char* Int17 = "int17";
    static constexpr const char* Int18 = "int18";
    static constexpr const char* Int19 = "int19";
    static constexpr const char* Int20 = "int20";
    static constexpr const char* Int21 = "int21";
    static constexpr const char* Int22 = "int22";
    static constexpr const char* Int23 = "int23";
    static constexpr const char* Int24 = "int24";
    static constexpr const char* Int25 = "int25";
    static constexpr const char* Int26 = "int26";
    static constexpr const char* Int27 = "int27";
    static constexpr const char* Int28 = "int28";
    static constexpr const char* Int29 = "int29";
    static constexpr const char* Int30 = "int30";
    // Underscore spelling; MiniGameDataService sends its player id, country code and app version
    // under names of this kind.
    static constexpr const char* Generate_id = "generate_id";
    static constexpr const char* Country_code = "country_code";
    static constexpr const char* User_name = "user_name";
    static constexpr const char* App_ver = "app_ver";
    static constexpr const char* Score = "score";
    static constexpr const char* Daily = "daily";
    static constexpr const char* Total = "total";
    static constexpr const char* Order = "order";
    static constexpr const char* StageNum = "stageNum";
    static constexpr const char* Level = "level";
    static constexpr const char* Grade = "grade";
    static constexpr const char* Other = "other";
    static constexpr const char* Data = "data";
    static constexpr const char* Rate = "rate";
    static constexpr const char* Point = "point";
    static constexpr const char* Icon = "icon";
    static constexpr const char* Play = "play";
    static constexpr const char* Win = "win";
    static constexpr const char* Lose = "lose";
    static constexpr const char* Generate_id_opp = "generate_id_opp";
    static constexpr const char* Update_date = "update_date";
    static constexpr const char* Date = "date";
    static constexpr const char* LastDay = "lastDay";

    // "int01" .. "int30" by number (1-based); nullptr outside 1..30.
    static const char* IntName(int n) {
        // The order of the entries is what ties a number to its name, so a new constant goes at
        // the end and the limit in the return line has to grow with it.
        static constexpr const char* names[] = {
            Int01, Int02, Int03, Int04, Int05, Int06, Int07, Int08, Int09, Int10, Int11, Int12, Int13, Int14, Int15,
            Int16, Int17, Int18, Int19, Int20, Int21, Int22, Int23, Int24, Int25, Int26, Int27, Int28, Int29, Int30};
        // IntName(1) gives names[0], "int01", and IntName(30) gives names[29], "int30"; 0 and 31
        // give nullptr. Test for null before making a std::string of the result, since a string
        // may not be built from a null pointer.
        return n >= 1 && n <= 30 ? names[n - 1] : nullptr;
    }
};

} // namespace Morva::WebService
