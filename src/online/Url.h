/*
 * Gives each server call its full address, put together from a configured base, an application
 * path and an action path. In Morva::Url the endpoint methods pass a root from Main(), Present()
 * or Billing() to Under(), which adds the action or hands an empty root on as "". VQ::Url works
 * from a held object instead: User() and Purchase() fetch it through Instance() and join the
 * action to the address that the test mode selects. Callers therefore need one check, for an empty
 * string, whichever server they address.
 */
#pragma once
// Server addresses, from the configuration (Platform::Config). With a base unset every address
// under it is "", which the services treat as "offline": the call fails at once.
//
// Morva::Url: the game server (main application "Ondrelle", present application "Ulmaret") and the
// billing server ("Ostravin"). VQ::Url: the user and purchase server.
#include <string>

namespace Morva {

// Holds no state: the bases are requested from the configuration at each call, so a changed
// setting shows in the next address without a reload.
class Url {
public:
    // Main() spells this name in its own literal, so a change of the application name has to be
    // made in both places.
    static constexpr const char* Application = "Ondrelle";

    // The configured bases, without a trailing "/" ("" when unset).
    static std::string GameBase();     // "server.game"
    // The fallback covers the base only. Present() still adds its own application path, so with
    // just "server.game" set the present calls go to the game host under "/Ulmaret/rest".
    static std::string PresentBase();  // "server.present", else the game base
    // No fallback here: with "server.billing" unset the billing addresses are "", even when the
    // game server is configured.
    static std::string BillingBase();  // "server.billing"
    // Handed out bare; none of the endpoint methods in this class builds on it.
    static std::string InstallBase();  // "server.install"

    // Stays "" when the base is unset, rather than becoming a lone "/Ondrelle/rest". Under()
    // relies on this to recognize the unset case.
    static std::string Main();     // game base + "/Ondrelle/rest"
    static std::string Present();  // present base + "/Ulmaret/rest"
    static std::string Billing();  // billing base + "/Ostravin/rest"

    // main, dialog
    static std::string LoadMain() { return Under(Main(), "main/loadMain"); }
    // With game base B this gives B + "/Ondrelle/rest/main/loadServerTime". The action is written
    // without a leading "/", since Under() puts one in.
    static std::string LoadServerTime() { return Under(Main(), "main/loadServerTime"); }
    static std::string DialogLoadDialog() { return Under(Main(), "dialog/loadDialog"); }
    // user
    static std::string UserRegister() { return Under(Main(), "user/register"); }
    static std::string UserLogin() { return Under(Main(), "user/login"); }
    static std::string UserLoadStatus() { return Under(Main(), "user/loadStatus"); }
    static std::string UpdateUserName() { return Under(Main(), "user/updateUserName"); }
    static std::string UpdateCountryCode() { return Under(Main(), "user/updateCountryCode"); }
    // The numbered updates each have an action of their own, so the number is part of the path and
    // isn't passed as an argument.
    static std::string UpdateInt01() { return Under(Main(), "user/updateInt01"); }
    static std::string UpdateInt02() { return Under(Main(), "user/updateInt02"); }
    static std::string UpdateInt03() { return Under(Main(), "user/updateInt03"); }
    static std::string UpdateInt04() { return Under(Main(), "user/updateInt04"); }
    static std::string UpdateInt05() { return Under(Main(), "user/updateInt05"); }
    static std::string UpdateInt06() { return Under(Main(), "user/updateInt06"); }
    static std::string UpdateInt07() { return Under(Main(), "user/updateInt07"); }
    static std::string UpdateInt08() { return Under(Main(), "user/updateInt08"); }
    static std::string UpdateInt09() { return Under(Main(), "user/updateInt09"); }
    static std::string UpdateInt10() { return Under(Main(), "user/updateInt10"); }
    // history
    static std::string InsertCommonHistory() { return Under(Main(), "history/insertCommonHistory"); }
    static std::string AddStageHistoryPlay() { return Under(Main(), "history/addStageHistoryPlay"); }
    static std::string UpdateStageHistoryContinue() { return Under(Main(), "history/updateStageHistoryContinue"); }
    static std::string UpdateUserDailyHistory() { return Under(Main(), "history/updateUserDailyHistory"); }
    // ranking
    static std::string ReplaceRanking() { return Under(Main(), "ranking/replaceRanking"); }
    static std::string UpdateScore() { return Under(Main(), "ranking/updateScore"); }
    static std::string UpdateTotal() { return Under(Main(), "ranking/updateTotal"); }
    static std::string UpdateRankingName() { return Under(Main(), "ranking/updateRankingName"); }
    // The ranking lists differ in the action alone; they share the root and the "ranking" segment.
    static std::string LoadRankingHigh() { return Under(Main(), "ranking/loadRankingHigh"); }
    static std::string LoadRankingDaily() { return Under(Main(), "ranking/loadRankingDaily"); }
    static std::string LoadRankingTotal() { return Under(Main(), "ranking/loadRankingTotal"); }
    static std::string LoadRankingInt01() { return Under(Main(), "ranking/loadRankingInt01"); }
    static std::string LoadRankingInt02() { return Under(Main(), "ranking/loadRankingInt02"); }
    static std::string LoadRankingInt03() { return Under(Main(), "ranking/loadRankingInt03"); }
    static std::string LoadRankingUserStatus() { return Under(Main(), "ranking/loadRankingUserStatus"); }
    static std::string LoadRankingAllData() { return Under(Main(), "ranking/loadRankingAllData"); }
    // loadHistoryCommon, loadCommonData
    static std::string ReplaceLoadHistoryCommon() { return Under(Main(), "loadHistoryCommon/replaceLoadHistoryCommon"); }
    static std::string UpdateLoadHistoryCommonName() { return Under(Main(), "loadHistoryCommon/updateLoadHistoryCommonName"); }
    static std::string LoadLoadHistoryCommonHigh() { return Under(Main(), "loadHistoryCommon/loadLoadHistoryCommonHigh"); }
    static std::string LoadLoadHistoryCommonTotal() { return Under(Main(), "loadHistoryCommon/loadLoadHistoryCommonTotal"); }
    static std::string LoadLoadHistoryCommonInt01() { return Under(Main(), "loadHistoryCommon/loadLoadHistoryCommonInt01"); }
    // The action has a single "load" here and in the AllData method, unlike the High, Total and
    // Int01 ones above. The paths can't be derived from the method names, so copy them exactly.
    static std::string LoadLoadHistoryCommonUserData() { return Under(Main(), "loadHistoryCommon/loadHistoryCommonUserData"); }
    static std::string LoadLoadHistoryCommonAllData() { return Under(Main(), "loadHistoryCommon/loadHistoryCommonAllData"); }
    // Lives under its own "loadCommonData" segment, not under "loadHistoryCommon", although the
    // action name resembles those above.
    static std::string LoadCommonData() { return Under(Main(), "loadCommonData/loadHistoryCommonData"); }
    // minigamedata
    static std::string ReplaceMiniGameData() { return Under(Main(), "minigamedata/replaceMiniGameData"); }
    static std::string LoadMinigameMatchingData() { return Under(Main(), "minigamedata/loadMinigameMatchingData"); }
    static std::string ReplaceDebugMiniGame() { return Under(Main(), "minigamedata/replaceDebugMiniGame"); }
    static std::string UpdateName() { return Under(Main(), "minigamedata/updateName"); }
    static std::string UpdateGreeting() { return Under(Main(), "minigamedata/updateGreeting"); }
    static std::string UpdateIcon() { return Under(Main(), "minigamedata/updateIcon"); }
    // The UserId forms are separate actions beside the plain ones, so choosing between them means
    // calling a different method.
    static std::string ReplaceMiniGameDataUserId() { return Under(Main(), "minigamedata/replaceMiniGameDataUserId"); }
    static std::string LoadMinigameMatchingDataUserId() { return Under(Main(), "minigamedata/loadMinigameMatchingDataUserId"); }
    // Differs from the method before it by the final "2" in the path.
    static std::string LoadMinigameMatchingDataUserId2() { return Under(Main(), "minigamedata/loadMinigameMatchingDataUserId2"); }
    static std::string ReplaceDebugMiniGameUserId() { return Under(Main(), "minigamedata/replaceDebugMiniGameUserId"); }
    static std::string LoadRankingHighMiniGame() { return Under(Main(), "minigamedata/loadRankingHighMiniGame"); }
    static std::string LoadRankingHighMiniGameGrade() { return Under(Main(), "minigamedata/loadRankingHighMiniGameGrade"); }
    // achieve, takeover, roulette, incentive, ad
    static std::string LoadAchieve() { return Under(Main(), "achieve/loadAchieve"); }
    // TakeoverService sends the upload here through SendForPlayer, which needs the player id; the
    // download below goes through plain Send.
    static std::string InsertTakeover() { return Under(Main(), "takeover/insertTakeover"); }
    static std::string LoadTakeover() { return Under(Main(), "takeover/loadTakeover"); }
    static std::string LoadRoulette() { return Under(Main(), "roulette/loadRoulette"); }
    static std::string LoadIncentive() { return Under(Main(), "incentive/loadIncentive"); }
    static std::string LoadAdTable() { return Under(Main(), "ad/loadAdTable"); }
    // present application
    static std::string RequestPresentList() { return Under(Present(), "user/requestPresentList"); }
    // Built on Present(), so this address follows "server.present" when that is set and the game
    // base otherwise.
    static std::string RequestPresentHistory() { return Under(Present(), "user/requestPresentHistory"); }
    static std::string RequestPresentItem() { return Under(Present(), "user/requestPresentItem"); }
    // billing server
    static std::string ReflectPurchase() { return Under(Billing(), "billing/reflectPurchase"); }
    // Needs "server.billing": with billing base B it is B +
    // "/Ostravin/rest/billing/insertPurchase".
    static std::string InsertPurchase() { return Under(Billing(), "billing/insertPurchase"); }
    static std::string ReplacePurchase() { return Under(Billing(), "billing/replacePurchase"); }

    // root + "/" + path, or "" when the root is unset.
    static std::string Under(const std::string& root, const std::string& path);
};

} // namespace Morva

namespace VQ {

// The address asset of the user and purchase server, read from the configuration on first use
// ("server.user", "server.userTesting", "server.userTestMode", and the same for "purchase").
class Url {
public:
    // One server's settings. The user and the purchase server each have their own, so one can be
    // in test mode while the other uses production.
    struct Environment {
        struct Platform {
            // In test mode an unset _testing address gives "", with no fall back to _production,
            // so the calls count as offline instead of reaching the production server.
            bool _testMode = false;
            std::string _production;
            std::string _testing;
        };
        // ReadEnvironment() fills this entry, and Address() chooses from it.
        Platform _android;
        Platform _ios;
        // The address of the _android entry: _testing in test mode, else _production.
        std::string Address() const;
    };

    // Filled from the "server.user" keys, as _purchase is from the "server.purchase" keys;
    // Reload() reads both together.
    Environment _user;
    Environment _purchase;

    // Loads the configuration on the first call and returns the held object afterwards. Reload()
    // replaces that object, so don't keep the reference across a reload; call this again instead.
    static const Url& Instance();
    // Reads the configuration again (after it changed; tests).
    static void Reload();

    // The address + "/" + action, or "" when the address is unset.
    static std::string User(const std::string& action);
    // Takes the action without a leading "/": address A and action "x" give A + "/x".
    static std::string Purchase(const std::string& action);
};

} // namespace VQ
