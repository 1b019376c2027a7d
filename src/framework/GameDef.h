/*
 * Gives otherwise separate parts of the game one place to agree on texts and to leave values for
 * each other. The constants are fixed at compile time and the static variables work without a
 * GameDef object, while the instance members hold defaults until Init has measured the screen.
 * Nothing here announces a change: a reader sees whatever was stored last, so the writer has to
 * store a value before the reader looks. StorageKeys keeps no state and just builds numbered key
 * texts.
 */
#pragma once
// The game's bag of constants (screen, bundle and message names, prices), its
// global flags and the values handed from one screen or manager to the next,
// and the screen-adaptation numbers computed at start-up.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/MonoSingleton.h"
#include "framework/ReawrdBoxType.h"

namespace engine {
// Declared by name only, which is enough for a shared pointer member and keeps the engine's atlas
// header out of each file that includes this one. Code that uses the atlas itself needs the full
// definition.
class SpriteAtlas;
}

// CurPlayerData can be copied, tested and reset with this declaration alone; reading the row's
// fields needs the full type.
struct MyRankItem;
namespace engine {
class AssetObject;
class SpriteAtlas;
}  // namespace engine

// The numbers are written out and rest on an int, so a plain code can be cast in and out. The cast
// checks no range: 7 becomes an ErrorCode equal to none of these names, so a switch over the type
// needs a default case.
enum class ErrorCode : int { NoError = 0, code_1 = 1, code_2 = 2, code_3 = 3, code_4 = 4 };

namespace GameFrameWork {

// Two kinds of member live side by side. The static ones exist once in the program, because inline
// lets each including file share the same variable, and are reached as GameDef::Name. The
// non-static ones near the end belong to the singleton object. The static variables have neither
// lock nor atomic access, so reads and writes belong on one thread, and no method here puts them
// back to their starting values.
class GameDef : public MonoSingleton<GameDef> {
  public:
    // Init chooses by pixel ratio: height / width of 1.9 or more is FullScreen, otherwise width /
    // height of 0.65 or more is PAD, and what lies between stays Normal. A 1080 x 1920 screen
    // gives 1.78 and 0.56 and so is Normal. The two tests cannot both hold, since a ratio of 1.9
    // means a width / height of about 0.53.
    enum class ScreenType : unsigned char { Normal = 0, FullScreen = 1, PAD = 2 };
    // The current value is kept in PLAYERINFO_CUR_LAYER, which starts at Home. Init leaves it
    // alone, so code that changes the layer has to store the new value itself.
    enum class E_PLAYERINFO_LAYER : int { Home = 0, Playing = 1, GameClear = 2 };

    // Screen names.
    static constexpr const char* MainLayer = "MainLayer";
    // For most screens the constant and its text are the same word, but not for all, so name a
    // screen through the constant. These are character pointers: compare them by content, for
    // instance as std::string_view, because == between two pointers compares addresses, and
    // whether equal literals share one address is left to the compiler.
    static constexpr const char* GameLayer = "GameLayer";
    static constexpr const char* MessageLayer = "MessageLayer";
    static constexpr const char* LoadingLayer = "LoadingLayer";
    static constexpr const char* ATTLayer = "ATTLayer";
    static constexpr const char* GDPRLayer = "GDPRLayer";
    static constexpr const char* BroadcastLayer = "BroadcastLayer";
    static constexpr const char* NextLevelLayer = "NextLevelLayer";
    static constexpr const char* RuleLayer = "RuleLayer";
    static constexpr const char* GeneratorLayer = "GeneratorLayer";
    static constexpr const char* SetReleaseLayer = "SetReleaseLayer";
    static constexpr const char* SetLanguageLayer = "SetLanguageLayer";
    // The identifier has an extra "le"; the text a lookup sees is "SpinLayer".
    static constexpr const char* SpinleLayer = "SpinLayer";
    static constexpr const char* SettlementBetaLayer = "SettlementBetaLayer";
    static constexpr const char* TestLayer = "TestLayer";
    static constexpr const char* ShopLayer = "ShopLayer";
    static constexpr const char* MapLayer = "MapLayer";
    static constexpr const char* HomeGuideBarLayer = "HomeGuideBarLayer";
    static constexpr const char* PauseLayer = "PauseLayer";
    static constexpr const char* GuideMaskLayer = "GuideMaskLayer";
    static constexpr const char* MapSnakeLayer = "MapSnakeLayer";
    static constexpr const char* GameChangeNameLayer = "GameChangeNameLayer";
    static constexpr const char* GameRankTipsLayer = "GameRankTipsLayer";
    static constexpr const char* TutorialLayer = "TutorialLayer";
    static constexpr const char* ReviewLayer = "ReviewLayer";
    static constexpr const char* LoadPercentageLayer = "LoadPercentageLayer";
    static constexpr const char* OpenRewardLayer = "OpenRewardLayer";
    static constexpr const char* NoticeLayer = "NoticeLayer";
    static constexpr const char* GameShopLayer = "GameShopLayer";
    static constexpr const char* NewPlayerPackLayer = "NewPlayerPackLayer";
    // Keeps "Ctrl" in its text, while the next three constants carry it in the identifier only:
    // GeneralRewardBoxLayerCtrl stands for "GeneralRewardBoxLayer". Adding or stripping the suffix
    // by rule would therefore give a wrong name for some of them.
    static constexpr const char* LocalRankLayerCtrl = "LocalRankLayerCtrl";
    static constexpr const char* GeneralRewardBoxLayerCtrl = "GeneralRewardBoxLayer";
    static constexpr const char* FestivalLayerCtrl = "FestivalLayer";
    // This text and that of RedeemResultLayer are wholly lower case, unlike the other screen
    // names, and equal the matching asset names further down letter for letter. In a
    // case-sensitive comparison "FestivalGen2Layer" is a different name.
    static constexpr const char* FestivalGen2LayerCtrl = "festivalgen2layer";
    static constexpr const char* RedeemResultLayer = "redeemresultlayer";
    static constexpr const char* FollowFBLayer = "FollowFBLayer";
    static constexpr const char* GeneralErrorLayer = "GeneralErrorLayer";
    static constexpr const char* CoinToItemLayer = "CoinToItemLayer";
    static constexpr const char* DailyChallengeLayer = "DailyChallengeLayer";
    static constexpr const char* ShowroomLayer = "ShowroomLayer";
    static constexpr const char* ConfirmationLayer = "ConfirmationLayer";
    // "Infinit" has no final e here, but the corresponding asset name is "infinitemodehomelayer".
    // Lower-casing this text gives "infinitmodehomelayer", which does not match, so one name
    // cannot be derived from the other.
    static constexpr const char* InfinitModeHomeLayer = "InfinitModeHomeLayer";
    static constexpr const char* CloudSyncLayer = "CloudSyncLayer";
    static constexpr const char* SyncRecommendLoginLayer = "SyncRecommendLoginLayer";
    static constexpr const char* SyncLoadingLayer = "SyncLoadingLayer";
    static constexpr const char* SyncErrorLayer = "SyncErrorLayer";
    static constexpr const char* SyncSelectLayer = "SyncSelectLayer";
    static constexpr const char* SyncDataConfirmLayer = "SyncDataConfirmLayer";
    static constexpr const char* SyncLogoutLayer = "SyncLogoutLayer";
    static constexpr const char* SyncRewardLoginLayer = "SyncRewardLoginLayer";
    static constexpr const char* SyncToolsLayer = "SyncToolsLayer";
    static constexpr const char* SyncCloseGameLayer = "SyncCloseGameLayer";
    static constexpr const char* CyclicalFestivalNoticeLayer = "CyclicalFestivalNoticeLayer";
    static constexpr const char* CyclicalFestivalPlayLayer = "CyclicalFestivalPlayLayer";
    static constexpr const char* CyclicalFestivalPrepareLayer = "CyclicalFestivalPrepareLayer";
    static constexpr const char* CyclicalFestivalRes = "CyclicalFestivalRes";
    static constexpr const char* ArenaErrorLayer = "ArenaErrorLayer";
    static constexpr const char* ArenaGuideLayer = "ArenaGuideLayer";
    static constexpr const char* ArenaHomeLayer = "ArenaHomeLayer";
    static constexpr const char* ArenaRankLayer = "ArenaRankLayer";
    static constexpr const char* ArenaSetNameLayer = "ArenaSetNameLayer";
    static constexpr const char* EmergenHelpLayer = "EmergenHelpLayer";
    static constexpr const char* ExtraRewardLayer = "ExtraRewardLayer";
    static constexpr const char* TestToolLayer = "TestToolLayer";

    // Asset bundle and asset names.
    static constexpr const char* ASSET_PATH_ROOT_FRAMEWORK = "frameworkdependencies";
    // Asset names are lower case throughout and carry no folder or extension. Often the name is
    // the screen's text in lower case, as with "PauseLayer" and "pauselayer", but the exceptions
    // make it necessary to go through the constants.
    static constexpr const char* ASSET_PATH_ROOT_LAYER = "layer";
    static constexpr const char* ASSET_PATH_ROOT_GAMELAYER = "gamelayer";
    static constexpr const char* ASSET_PATH_ROOT_BROADCASTLAYER = "broadcastlayer";
    static constexpr const char* ASSET_PATH_ROOT_NEXTLEVELLAYER = "nextlevellayer";
    static constexpr const char* ASSET_PATH_ROOT_SETLAYER = "setlayer";
    static constexpr const char* ASSET_PATH_ROOT_SHOPLAYER = "shoplayer";
    static constexpr const char* ASSET_PATH_ROOT_PAUSELAYER = "pauselayer";
    // The identifier lacks the e of "guide", while the text has it: "homeguidebarlayer".
    static constexpr const char* ASSET_PATH_ROOT_HOMEGUIDBARLAYER = "homeguidebarlayer";
    static constexpr const char* ASSET_PATH_ROOT_MAPLAYER = "maplayer";
    static constexpr const char* ASSET_PATH_ROOT_LOADINGLAYER = "loadinglayer";
    static constexpr const char* ASSET_PATH_ROOT_MAPSNAKELAYER = "mapsnakelayer";
    static constexpr const char* ASSET_PATH_ROOT_SETRELEASELAYER = "setreleaselayer";
    static constexpr const char* ASSET_PATH_ROOT_SPINLAYER = "spinlayer";
    static constexpr const char* ASSET_PATH_ROOT_SETTLEMENTBETALAYER = "settlementbetalayer";
    static constexpr const char* ASSET_PATH_ROOT_GUIDEMASKLAYER = "guidemasklayer";
    static constexpr const char* ASSET_PATH_ROOT_ATTLAYER = "attlayer";
    static constexpr const char* ASSET_PATH_ROOT_GDPRLAYER = "gdprlayer";
    static constexpr const char* ASSET_PATH_ROOT_CSV = "csvconfig";
    static constexpr const char* ASSET_PATH_ROOT_ACTIVE = "active";
    // The unusual spelling is in the text as well as in the identifier. An asset name has to equal
    // the one given when the asset was built, so it cannot be respelled here alone.
    static constexpr const char* ASSET_PATH_ROOT_LAUGUAGE = "lauguage";
    static constexpr const char* ASSET_PATH_ROOT_CSV_LEVEL = "level";
    static constexpr const char* ASSET_PATH_ROOT_CSV_COLOR = "color";
    static constexpr const char* ASSET_PATH_ROOT_CSV_AD = "ad";
    static constexpr const char* ASSET_PATH_ROOT_CSV_NOTIFICATION = "notification";
    static constexpr const char* ASSET_PATH_ROOT_CSV_CLOUDCTRL = "cloudctrl";
    static constexpr const char* ASSET_PATH_ROOT_CSV_PROP = "prop";
    static constexpr const char* ASSET_PATH_ROOT_CSV_SHOP = "shop";
    static constexpr const char* ASSET_PATH_ROOT_CSV_PROGRESSREWARD = "progressreward";
    // Begins with the whole of "progressreward", just as "shoplayer" begins with "shop" and
    // "spinlayer" with "spin". Names have to be matched in full; a prefix test for the shorter one
    // would accept the longer one too.
    static constexpr const char* ASSET_PATH_ROOT_CSV_PROGRESSREWARD_BETA = "progressrewardbeta";
    static constexpr const char* ASSET_PATH_ROOT_CSV_MOBILEREWARD = "mobilereward";
    static constexpr const char* ASSET_PATH_ROOT_CSV_TABLETURN = "tableturn";
    static constexpr const char* ASSET_PATH_ROOT_CSV_SPIN = "spin";
    static constexpr const char* ASSET_PATH_ROOT_CSV_SPECIAL = "speciallevel";
    static constexpr const char* ASSET_PATH_ROOT_CSV_HARD_LEVEL = "hardlevel";
    static constexpr const char* ASSET_PATH_ROOT_CSV_DAILY_CHALLENGE_LEVEL = "dailychallengelevel";
    static constexpr const char* ASSET_PATH_ROOT_AUDIO = "audio";
    static constexpr const char* ASSET_PATH_ROOT_PRELOAD = "preload";
    // The text is "leaderboard", with no trace of the identifier's RANK_LAYER. The
    // "localranklayer" group further down holds separate names.
    static constexpr const char* ASSET_PATH_ROOT_RANK_LAYER = "leaderboard";
    static constexpr const char* ASSET_PATH_ROOT_GENERAL = "general";
    static constexpr const char* ASSET_PATH_ROOT_BOTTLE = "bottle";
    static constexpr const char* ASSET_PATH_ROOT_ITEM = "item";
    // Has the same text as ASSET_PATH_ROOT_TEMPLATE below. Anything keyed by the text holds a
    // single entry for both, and since each constant spells out its own literal, changing one
    // leaves the other as it was.
    static constexpr const char* ASSET_PATH_ROOT_MOBILEREWARD_TEMPLATE = "prefab";
    static constexpr const char* ASSET_PATH_ROOT_GAMECHANGENAMELAYER = "gamechangenamelayer";
    static constexpr const char* ASSET_PATH_ROOT_TUTORIALLAYER = "tutoriallayer";
    static constexpr const char* ASSET_PATH_ROOT_GAMERANKTIPSLAYER = "gameranktipslayer";
    static constexpr const char* ASSET_PATH_ROOT_GAMESHOPLAYER = "gameshoplayer";
    static constexpr const char* ASSET_PATH_ROOT_BACKGROUND = "background";
    static constexpr const char* ASSET_PATH_ROOT_REVIEWLAYER = "reviewlayer";
    static constexpr const char* ASSET_PATH_ROOT_LOADPERCENTAGELAYER = "loadpercentagelayer";
    static constexpr const char* ASSET_PATH_ROOT_MESSAGELAYER = "messagelayer";
    static constexpr const char* ASSET_PATH_ROOT_SETLANGUAGELAYER = "setlanguagelayer";
    static constexpr const char* ASSET_PATH_ROOT_OPENREWARDLAYER = "openrewardlayer";
    static constexpr const char* ASSET_PATH_ROOT_NOTICELAYER = "noticelayer";
    static constexpr const char* ASSET_PATH_ROOT_GAMELOADINGLAYER = "gameloadinglayer";
    static constexpr const char* ASSET_PATH_ROOT_GAMESLELTCEDGIFTLAYER = "gamesleltcedgiftlayer";
    static constexpr const char* ASSET_PATH_ROOT_GAMEFLYPACKLAYER = "gameflypacklayer";
    static constexpr const char* ASSET_PATH_ROOT_NEWPLAYERPACKLAYER = "newplayerpacklayer";
    static constexpr const char* ASSET_PATH_ROOT_LOCAL_RANK_LAYER = "localranklayer";
    static constexpr const char* ASSET_PATH_ROOT_LOCAL_RANK_OVER_LAYER = "localrankoverlayer";
    static constexpr const char* ASSET_PATH_ROOT_LOCAL_RANK_START_LAYER = "localrankstartlayer";
    static constexpr const char* ASSET_PATH_ROOT_TEMPLATE = "prefab";
    // Spelled "daliy" in the text too, while the level table is "dailychallengelevel" and the
    // layer "dailychallengelayer". A search for "daily" does not find this one.
    static constexpr const char* ASSET_PATH_ROOT_CSV_DALIYCHALLENGESREWRAD =
        "daliychallengesreward";
    // Only the identifier says REWAED; the text is the lower-case form of the screen name held by
    // GeneralRewardBoxLayerCtrl.
    static constexpr const char* ASSET_PATH_ROOT_GENERALREWAEDBOXLAYER = "generalrewardboxlayer";
    static constexpr const char* ASSET_PATH_ROOT_RANKNAME = "rankname";
    static constexpr const char* ASSET_PATH_ROOT_FESTIVALLAYER = "festivallayer";
    static constexpr const char* ASSET_PATH_ROOT_ANRBOARDLAYER = "anrboardlayer";
    static constexpr const char* ASSET_PATH_ROOT_GAMEFESTIVALLAYER = "gamefestivallayer";
    static constexpr const char* ASSET_PATH_ROOT_FESTIVALGEN2LAYER = "festivalgen2layer";
    static constexpr const char* ASSET_PATH_ROOT_FESTIVALTESTTOOLLAYER = "festivaltesttoollayer";
    // The identifier contains a lower-case l before AYER, so the name typed all in capitals does
    // not compile.
    static constexpr const char* ASSET_PATH_ROOT_REDEEMRESULTlAYER = "redeemresultlayer";
    static constexpr const char* ASSET_PATH_ROOT_FOLLOWFBLAYER = "followfblayer";
    static constexpr const char* ASSET_PATH_ROOT_GENERALERRORLAYER = "generalerrorlayer";
    static constexpr const char* ASSET_PATH_ROOT_SENSITIVEWORD = "sensitiveword";
    static constexpr const char* ASSET_PATH_ROOT_COINTOITEMLAYER = "cointoitemlayer";
    static constexpr const char* ASSET_PATH_ROOT_DAILYCHALLENGELAYER = "dailychallengelayer";
    static constexpr const char* ASSET_PATH_ROOT_SHOWROOMLAYER = "showroomlayer";
    static constexpr const char* ASSET_PATH_ROOT_CONFIRMATIONLAYER = "confirmationlayer";
    static constexpr const char* ASSET_PATH_ROOT_MATERIAL = "material";
    static constexpr const char* ASSET_PATH_ROOT_SHADERS = "shaders";
    static constexpr const char* ASSET_PATH_ROOT_TEST_TOOL_LAYER = "testtoollayer";
    static constexpr const char* ASSET_PATH_ROOT_INFINITE_MODE_HOME_LAYER = "infinitemodehomelayer";
    static constexpr const char* ASSET_PATH_ROOT_EFFECT = "effect";
    static constexpr const char* ASSET_PATH_ROOT_TEXTURES = "textures";
    static constexpr const char* ASSET_PATH_ROOT_MODEL = "model";
    // CLOUND is in the identifier only; the text is the lower-case form of "CloudSyncLayer".
    static constexpr const char* ASSET_PATH_ROOT_CLOUNDSYNCLAYER = "cloudsynclayer";
    static constexpr const char* ASSET_PATH_ROOT_SYNCRECOMMENDLOGINLAYER =
        "syncrecommendloginlayer";
    static constexpr const char* ASSET_PATH_ROOT_SYNCLOADINGLAYER = "syncloadinglayer";
    static constexpr const char* ASSET_PATH_ROOT_SYNCERRORLAYER = "syncerrorlayer";
    static constexpr const char* ASSET_PATH_ROOT_SYNCSELECTLAYER = "syncselectlayer";
    static constexpr const char* ASSET_PATH_ROOT_SYNCDATACONFIRMLAYER = "syncdataconfirmlayer";
    static constexpr const char* ASSET_PATH_ROOT_SYNCLOGOUTLAYER = "synclogoutlayer";
    static constexpr const char* ASSET_PATH_ROOT_SYNCREWARDLOGINLAYER = "syncrewardloginlayer";
    static constexpr const char* ASSET_PATH_ROOT_SYNCTOOLSLAYER = "synctoolslayer";
    static constexpr const char* ASSET_PATH_ROOT_SYNCCLOSEGAMELAYER = "syncclosegamelayer";
    // Has no screen constant of its own in the list above, and neither do "gameflypacklayer" and
    // "anrboardlayer". The screen and asset lists therefore cannot be walked side by side.
    static constexpr const char* ASSET_PATH_ROOT_CYCLICALFESTIVALERRORLAYER =
        "cyclicalfestivalerrorlayer";
    static constexpr const char* ASSET_PATH_ROOT_CYCLICALFESTIVALNOTICELAYER =
        "cyclicalfestivalnoticelayer";
    static constexpr const char* ASSET_PATH_ROOT_CYCLICALFESTIVALPLAYLAYER =
        "cyclicalfestivalplaylayer";
    static constexpr const char* ASSET_PATH_ROOT_CYCLICALFESTIVALPREPARELAYER =
        "cyclicalfestivalpreparelayer";
    static constexpr const char* ASSET_PATH_ROOT_CYCLICALFESTIVALRES = "cyclicalfestivalres";
    static constexpr const char* ASSET_PATH_ROOT_ARENAGUIDELAYER = "arenaguidelayer";
    static constexpr const char* ASSET_PATH_ROOT_ARENAHOMELAYER = "arenahomelayer";
    static constexpr const char* ASSET_PATH_ROOT_ARENARANKLAYER = "arenaranklayer";
    static constexpr const char* ASSET_PATH_ROOT_ARENASETNAMELAYER = "arenasetnamelayer";
    static constexpr const char* ASSET_PATH_ROOT_EMERGENHELPLAYER = "emergenhelplayer";
    static constexpr const char* ASSET_PATH_ROOT_EXTRAREWARDLAYER = "extrarewardlayer";

    // Message names.
    static constexpr const char* MGS_BROADCAST_MESSAGE = "MGS_BROADCAST_MESSAGE";
    // The first five messages begin with MGS_ and the rest with MSG_, in identifier and text
    // alike. Where sender and receiver are matched by text, "MSG_BROADCAST_MESSAGE" and
    // "MGS_BROADCAST_MESSAGE" are two different messages; using the constant on both sides lets
    // the compiler catch the slip.
    static constexpr const char* MGS_BROADCAST_MESSAGE_FONTSIZE = "MGS_BROADCAST_MESSAGE_FONTSIZE";
    static constexpr const char* MGS_IN_ANIME_END = "MGS_IN_ANIME_END";
    static constexpr const char* MGS_OPEN_NORMAL_SPIN = "MGS_OPEN_NORMAL_SPIN";
    static constexpr const char* MGS_SPIN_DATA_LOAD_DONE = "MGS_SPIN_DATA_LOAD_DONE";
    static constexpr const char* MSG_ANR_CHECKANRBOARD = "MSG_ANR_CHECKANRBOARD";
    static constexpr const char* MSG_ARENA_CLEAR_LEVEL = "MSG_ARENA_CLEAR_LEVEL";
    static constexpr const char* MSG_ARENA_CLICK_RANKICON_TIMEOUT =
        "MSG_ARENA_CLICK_RANKICON_TIMEOUT";
    static constexpr const char* MSG_ARENA_CREAT_CELL = "MSG_ARENA_CREAT_CELL";
    static constexpr const char* MSG_ARENA_GET_TIME_AND_RANK = "MSG_ARENA_GET_TIME_AND_RANK";
    static constexpr const char* MSG_ARENA_INIT_CELL = "MSG_ARENA_INIT_CELL";
    static constexpr const char* MSG_ARENA_JOIN_ACTIVE = "MSG_ARENA_JOIN_ACTIVE";
    static constexpr const char* MSG_ARENA_RANK_CLAIM_REWARD = "MSG_ARENA_RANK_CLAIM_REWARD";
    static constexpr const char* MSG_ARENA_RANK_FSM_END = "MSG_ARENA_RANK_FSM_END";
    static constexpr const char* MSG_ARENA_RANK_GET_REWARD = "MSG_ARENA_RANK_GET_REWARD";
    // Odd spellings such as REFEESH, FESTICVAL and SETP are part of the message text, not just of
    // the identifier. Text and identifier agree for the messages in this list except
    // MSG_MOBILEREWARD_RE, so a text seen in a log can be searched for directly as a constant.
    static constexpr const char* MSG_ARENA_REFEESH_CELL = "MSG_ARENA_REFEESH_CELL";
    static constexpr const char* MSG_ARENA_REWARD_ANIME_DONE = "MSG_ARENA_REWARD_ANIME_DONE";
    static constexpr const char* MSG_ARENA_SETNAME_END = "MSG_ARENA_SETNAME_END";
    static constexpr const char* MSG_ARENA_TIME_FINISH = "MSG_ARENA_TIME_FINISH";
    static constexpr const char* MSG_BACK_TO_HOME = "MSG_BACK_TO_HOME";
    static constexpr const char* MSG_BROLAYER_PLAYBGM = "MSG_BROLAYER_PLAYBGM";
    static constexpr const char* MSG_BUBBLE_VIDEO_HIDE_PARTICLE = "MSG_BUBBLE_VIDEO_HIDE_PARTICLE";
    // Not the same message as MSG_BUBBLE_VIDEO_ON_INIT below; the texts differ, so a listener for
    // one is not a listener for the other.
    static constexpr const char* MSG_BUBBLE_VIDEO_INIT = "MSG_BUBBLE_VIDEO_INIT";
    static constexpr const char* MSG_BUBBLE_VIDEO_ON_GET_REWARD = "MSG_BUBBLE_VIDEO_ON_GET_REWARD";
    static constexpr const char* MSG_BUBBLE_VIDEO_ON_INIT = "MSG_BUBBLE_VIDEO_ON_INIT";
    static constexpr const char* MSG_BUBBLE_VIDEO_RESUME = "MSG_BUBBLE_VIDEO_RESUME";
    static constexpr const char* MSG_BUBBLE_VIDEO_SHOW_PARTICLE = "MSG_BUBBLE_VIDEO_SHOW_PARTICLE";
    static constexpr const char* MSG_BUBBLE_VIDEO_STOP = "MSG_BUBBLE_VIDEO_STOP";
    static constexpr const char* MSG_CLOSE_ATT_LAYER = "MSG_CLOSE_ATT_LAYER";
    static constexpr const char* MSG_CLOSE_CONFIRMATION_LAYER = "MSG_CLOSE_CONFIRMATION_LAYER";
    static constexpr const char* MSG_CLOSE_CYCLICAL_FESTICVAL = "MSG_CLOSE_CYCLICAL_FESTICVAL";
    static constexpr const char* MSG_CLOSE_CYCLICAL_GAMESHOPLAYER =
        "MSG_CLOSE_CYCLICAL_GAMESHOPLAYER";
    static constexpr const char* MSG_CLOSE_DAILY_LAYER = "MSG_CLOSE_DAILY_LAYER";
    // One of three festival-closing texts, next to MSG_CLOSE_FESTICVAL_GEN2 and
    // MSG_CLOSE_CYCLICAL_FESTICVAL. Code that has to react to the end of any of these festivals
    // needs all three.
    static constexpr const char* MSG_CLOSE_FESTICVAL = "MSG_CLOSE_FESTICVAL";
    static constexpr const char* MSG_CLOSE_FESTICVAL_GEN2 = "MSG_CLOSE_FESTICVAL_GEN2";
    static constexpr const char* MSG_CLOSE_FOLLOW_FB_LAYER = "MSG_CLOSE_FOLLOW_FB_LAYER";
    // Differs from MSG_CLOSE_SHOPGAMELAYER and MSG_CLOSE_CYCLICAL_GAMESHOPLAYER. The three read
    // alike but none is an alias of another, so check which one the sender uses before adding a
    // listener.
    static constexpr const char* MSG_CLOSE_GAME_SHOP_LAYER = "MSG_CLOSE_GAME_SHOP_LAYER";
    static constexpr const char* MSG_CLOSE_GDPR_LAYER = "MSG_CLOSE_GDPR_LAYER";
    static constexpr const char* MSG_CLOSE_MAIN_PRGREWARD_LAYER = "MSG_CLOSE_MAIN_PRGREWARD_LAYER";
    static constexpr const char* MSG_CLOSE_PAUSE_LAYER = "MSG_CLOSE_PAUSE_LAYER";
    static constexpr const char* MSG_CLOSE_REVIEW_LAYER = "MSG_CLOSE_REVIEW_LAYER";
    static constexpr const char* MSG_CLOSE_REWARDLAYER = "MSG_CLOSE_REWARDLAYER";
    static constexpr const char* MSG_CLOSE_REWARD_IMAGE_GEN2 = "MSG_CLOSE_REWARD_IMAGE_GEN2";
    static constexpr const char* MSG_CLOSE_SHOPGAMELAYER = "MSG_CLOSE_SHOPGAMELAYER";
    static constexpr const char* MSG_CLOSE_SHOW_ROOM_LAYER = "MSG_CLOSE_SHOW_ROOM_LAYER";
    static constexpr const char* MSG_CLOSE_TURNTABLE = "MSG_CLOSE_TURNTABLE";
    static constexpr const char* MSG_CLOSE_VICE_PRGREWARD_LAYER = "MSG_CLOSE_VICE_PRGREWARD_LAYER";
    static constexpr const char* MSG_COINMANAGER_OPEN_GAME_SHOP = "MSG_COINMANAGER_OPEN_GAME_SHOP";
    static constexpr const char* MSG_COIN_TO_ITEM_END = "MSG_COIN_TO_ITEM_END";
    static constexpr const char* MSG_COLLECT_NEWBIES_GIFT = "MSG_COLLECT_NEWBIES_GIFT";
    static constexpr const char* MSG_COLLET_FESTICVAL_REWARD = "MSG_COLLET_FESTICVAL_REWARD";
    static constexpr const char* MSG_CYCLICALSCROLL_NINT_DOWN_ANIME =
        "MSG_CYCLICALSCROLL_NINT_DOWN_ANIME";
    static constexpr const char* MSG_CYCLICAL_ALL_LEVEL_CLEAR = "MSG_CYCLICAL_ALL_LEVEL_CLEAR";
    static constexpr const char* MSG_CYCLICAL_CLEARLEVEL_ANIME = "MSG_CYCLICAL_CLEARLEVEL_ANIME";
    static constexpr const char* MSG_CYCLICAL_NOW_INIT = "MSG_CYCLICAL_NOW_INIT";
    // Steps 2, 3 and 5 have names in this list, 1 and 4 do not. The step number is part of the
    // text, so renumbering changes the message itself and has to reach senders and receivers
    // together.
    static constexpr const char* MSG_CYCLICAL_REWARD_ANIME_DONE_SETP_2 =
        "MSG_CYCLICAL_REWARD_ANIME_DONE_SETP_2";
    static constexpr const char* MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_3 =
        "MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_3";
    static constexpr const char* MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_5 =
        "MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_5";
    static constexpr const char* MSG_DC_LEVEL_COMPELE = "MSG_DC_LEVEL_COMPELE";
    static constexpr const char* MSG_DC_REFLASH_DDTE = "MSG_DC_REFLASH_DDTE";
    static constexpr const char* MSG_DC_START_LEVEL = "MSG_DC_START_LEVEL";
    static constexpr const char* MSG_DEEPLINK_FINISHED = "MSG_DEEPLINK_FINISHED";
    static constexpr const char* MSG_END_SELECT_GIFT_CHECK = "MSG_END_SELECT_GIFT_CHECK";
    static constexpr const char* MSG_EXTRAREWARD_FINISHED = "MSG_EXTRAREWARD_FINISHED";
    static constexpr const char* MSG_FESTIVAL_REFRESH_REWARD_DETAIL =
        "MSG_FESTIVAL_REFRESH_REWARD_DETAIL";
    static constexpr const char* MSG_FESTIVAL_REFRESH_SECOND_PANEL_GEN2 =
        "MSG_FESTIVAL_REFRESH_SECOND_PANEL_GEN2";
    static constexpr const char* MSG_GAMELAYER_ADDBOTTLE = "MSG_GAMELAYER_ADDBOTTLE";
    static constexpr const char* MSG_GAMELAYER_BTNONCLICK = "MSG_GAMELAYER_BTNONCLICK";
    static constexpr const char* MSG_GAMELAYER_GOTCOIN = "MSG_GAMELAYER_GOTCOIN";
    static constexpr const char* MSG_GAMELAYER_INITGAMELAYER = "MSG_GAMELAYER_INITGAMELAYER";
    static constexpr const char* MSG_GAMELAYER_PROP_VIDEO_SUC = "MSG_GAMELAYER_PROP_VIDEO_SUC";
    static constexpr const char* MSG_GAMELAYER_REFRESHBOTTLE = "MSG_GAMELAYER_REFRESHBOTTLE";
    static constexpr const char* MSG_GAMELAYER_REFRESHCOLOR = "MSG_GAMELAYER_REFRESHCOLOR";
    static constexpr const char* MSG_GAMELAYER_REFRESHPROPUI = "MSG_GAMELAYER_REFRESHPROPUI";
    // SKIPCURLEVEL and SKIPLEVEL are two messages with different texts; neither is a short form of
    // the other.
    static constexpr const char* MSG_GAMELAYER_SKIPCURLEVEL = "MSG_GAMELAYER_SKIPCURLEVEL";
    static constexpr const char* MSG_GAMELAYER_SKIPLEVEL = "MSG_GAMELAYER_SKIPLEVEL";
    static constexpr const char* MSG_GAMELAYER_TIME_CHECK = "MSG_GAMELAYER_TIME_CHECK";
    static constexpr const char* MSG_GAMELAYER_VIDEOAWARDS = "MSG_GAMELAYER_VIDEOAWARDS";
    static constexpr const char* MSG_GAME_FREE_COIN_CHECK = "MSG_GAME_FREE_COIN_CHECK";
    static constexpr const char* MSG_HIDE_FINGER = "MSG_HIDE_FINGER";
    static constexpr const char* MSG_HOME_BEGIN_DRAG = "MSG_HOME_BEGIN_DRAG";
    static constexpr const char* MSG_HOME_DAILY_CHECK = "MSG_HOME_DAILY_CHECK";
    static constexpr const char* MSG_HOME_FREE_COIN_CHECK = "MSG_HOME_FREE_COIN_CHECK";
    static constexpr const char* MSG_HOME_PAGE_SWITCH = "MSG_HOME_PAGE_SWITCH";
    static constexpr const char* MSG_INFINITE_ADS_CLOSE = "MSG_INFINITE_ADS_CLOSE";
    static constexpr const char* MSG_INFINITE_LEVEL_FAILED = "MSG_INFINITE_LEVEL_FAILED";
    static constexpr const char* MSG_LOADING_PRECENTAGE_END = "MSG_LOADING_PRECENTAGE_END";
    // MSG_MOBILEREWARD_RE at the end of the list repeats this text as a literal of its own, so a
    // change here has to be made there too.
    static constexpr const char* MSG_MOBILEREWARD_ANIME_KEY = "MSG_MOBILEREWARD_ANIME_KEY";
    static constexpr const char* MSG_MOBILEREWARD_BUFF_END_KEY = "MSG_MOBILEREWARD_BUFF_END_KEY";
    static constexpr const char* MSG_MOBILEREWARD_BUFF_KEY = "MSG_MOBILEREWARD_BUFF_KEY";
    static constexpr const char* MSG_NOT_FINISH_RV = "MSG_NOT_FINISH_RV";
    static constexpr const char* MSG_OPEN_GAME_LAYER_BY_RANK = "MSG_OPEN_GAME_LAYER_BY_RANK";
    static constexpr const char* MSG_OPEN_SHOPGAMELAYER = "MSG_OPEN_SHOPGAMELAYER";
    static constexpr const char* MSG_PICK_OEN_MORE = "MSG_PICK_OEN_MORE";
    static constexpr const char* MSG_PLAYER_ACT = "MSG_PLAYER_ACT";
    static constexpr const char* MSG_REFRESH_SELECT_BTN = "MSG_REFRESH_SELECT_BTN";
    static constexpr const char* MSG_REFRESH_VIDEO_EVENT = "MSG_REFRESH_VIDEO_EVENT";
    static constexpr const char* MSG_RESET_COINBAR_CANVES = "MSG_RESET_COINBAR_CANVES";
    static constexpr const char* MSG_SET_COINBAR_CANVES = "MSG_SET_COINBAR_CANVES";
    static constexpr const char* MSG_SHORT_RANK = "MSG_SHORT_RANK";
    static constexpr const char* MSG_SHOW_FINGER = "MSG_SHOW_FINGER";
    static constexpr const char* MSG_SHOW_FINGER_GEN2 = "MSG_SHOW_FINGER_GEN2";
    static constexpr const char* MSG_SPINLAYER_CHECK = "MSG_SPINLAYER_CHECK";
    static constexpr const char* MSG_SWITCH_BG = "MSG_SWITCH_BG";
    static constexpr const char* MSG_SWITCH_BG_SKIN = "MSG_SWITCH_BG_SKIN";
    static constexpr const char* MSG_SWITCH_CORK = "MSG_SWITCH_CORK";
    static constexpr const char* MSG_SWITCH_LANGUAGE = "MSG_SWITCH_LANGUAGE";
    static constexpr const char* MSG_SYNC_REFRESH_DATA = "MSG_SYNC_REFRESH_DATA";
    static constexpr const char* MSG_TABLE_VEDIOSPIN = "MSG_TABLE_VEDIOSPIN";
    static constexpr const char* MSG_TEST_ADS_STATE = "MSG_TEST_ADS_STATE";
    static constexpr const char* MSG_UNLOCK_SPIN = "MSG_UNLOCK_SPIN";
    // An alias: the text is that of MSG_MOBILEREWARD_ANIME_KEY and not its own identifier. To
    // anything that goes by text the two are one message, so handlers for both names in one
    // text-keyed table would compete for a single entry.
    static constexpr const char* MSG_MOBILEREWARD_RE = "MSG_MOBILEREWARD_ANIME_KEY";

    // Folders of the download code.
    static constexpr const char* DownloadRemoteConfigPath = "RemoteConfig";
    // Like the remote one, a bare folder name without root or separator, which the code using it
    // has to supply. Two different names keep remote and local files from overwriting each other
    // under a shared root.
    static constexpr const char* DownloadLocalConfigPath = "LocalConfig";

    // Store key names.
    static constexpr const char* _CurActHitIsShow = "CurActHitIsShow";
    // The underscore belongs to the identifier only; the key text is "IsFirstShowRank". Changing a
    // key's text would leave a value saved under the old one unread.
    static constexpr const char* _IsFirstShowRank = "IsFirstShowRank";
    static constexpr const char* PLAYERINFO_NAME = "PLAYERINFO_NAME";
    static constexpr const char* PLAYERINFO_LOGINDAY = "PLAYERINFO_LOGINDAY";

    // Coin prices of the props.
    static constexpr int UnDoPrice = 30;
    // Zero is a real price here, for hint and shuffle alike. A test of the form coins >= price
    // then passes with an empty purse, and dividing a balance by the price needs a separate case.
    static constexpr int HintPrice = 0;
    static constexpr int ShufflePrice = 0;
    // The highest of these prices. A balance of 100 covers one undo and one faucet exactly (30 +
    // 70) but not this prop.
    static constexpr int AddPrice = 150;
    static constexpr int FaucetPrice = 70;

    // All layout is in units of a 1080 x 1920 portrait screen.
    static constexpr float ResolutionWidth = 1080;
    // Height is the axis that gets matched: on any device the full height counts as 1920 units and
    // the width in units varies. At 1080 x 2340 pixels one unit is 2340 / 1920 = 1.21875 pixels,
    // so the width is 1080 / 1.21875, about 886 units. Both values are floats, which keeps the
    // fractions in such divisions.
    static constexpr float ResolutionHeight = 1920;

    // Global flags and hand-over values.
    static inline ReawrdBoxType MyRewardBoxType = ReawrdBoxType::None;
    // A position and its scale, to be stored and read as a pair. The pairs below repeat this for
    // other features, so that storing the arena's values leaves the festival's untouched; a reader
    // must take both halves from the same pair.
    static inline engine::Vector3 SmallRewardBoxPos{}, SmallRewardBoxScale{};
    static inline engine::Vector3 SmallRewardBoxPos_FestivalGen2{},
        SmallRewardBoxScale_FestivalGen2{};
    static inline engine::Vector3 SmallRewardBoxPos_Cyclical{}, SmallRewardBoxScale_Cyclical{};
    static inline engine::Vector3 SmallRewardBoxPos_Arena{}, SmallRewardBoxScale_Arena{};
    static inline engine::Vector3 SmallRewardBoxPos_Extra{}, SmallRewardBoxScale_Extra{};
    // Nothing here clears this after use. Code that pays the coins out has to set it back to 0, or
    // a later reader finds the same amount again.
    static inline int FreeCoinsNum = 0;
    // The first-generation festival's reward for the box: names, counts (at most
    // four) and its grade (1 to 3, which picks the box's look).
    static inline std::vector<std::string> ThanksGivingNames, ThanksGivingCounts;
    // The starting 0 lies outside the range of 1 to 3, so it means that no grade has been set and
    // must not be used to pick a look. Note that the counts beside it are strings, while the
    // arena's rewards below are ints.
    static inline int ThanksGivingGrade = 0;
    // A map holds one amount per name, so a second helping of the same reward has to be added to
    // the first; inserting it again changes nothing. Iteration runs in name order, not in order of
    // insertion. Reading an absent name with [] creates it with 0, whereas find looks without
    // adding.
    static inline std::map<std::string, int> RewardDic_Arena;
    static inline int RewardLevel = 0;
    // The player's own row of the arena board the rank screen shows.
    static inline std::shared_ptr<MyRankItem> CurPlayerData;
    static inline bool ArenaLoginEvent = false;
    // A starting value, not a constant: unlike the constexpr numbers above it can be replaced at
    // run time. The same goes for LogoAnimTime, FesativalAnimTime, DataErrorCount and
    // DataErrorCheckTime, so read them when needed and do not keep a copy.
    static inline float ArenaRefreshTime = 60;
    // One half of IS_ON_NEW_HOMELAYER, which also requires that the daily challenge is not in
    // pop-up mode. With this true and that mode on, the player is on the home layer but not on the
    // new one. It starts true, so home is assumed until a screen stores otherwise.
    static inline bool IS_ON_HOMELAYER = true;
    // Starts false while isClearAniDone starts true. Code that waits for the home animation is
    // held until something stores true, but code that waits for the clear animation passes at once
    // if none has been started.
    static inline bool isHomeAniDone = false;
    static inline bool isClearAniDone = true;
    static inline float LogoAnimTime = 10;
    static inline float FesativalAnimTime = 3;
    static inline bool IsCanSwitchNewHomeLayer = false;
    // The player is on the new home screen: IS_ON_HOMELAYER while the daily
    // challenge is the home page rather than a pop-up. No banner there. Defined
    // with the daily challenge, whose mode it reads.
    static bool IS_ON_NEW_HOMELAYER();
    // A single slot and not a queue: a second error replaces the first, and the value stays until
    // NoError is stored again. An enum class does not turn into a bool by itself, so test it
    // against ErrorCode::NoError.
    static inline ErrorCode MyError = ErrorCode::NoError;
    static inline bool IsFirstLoad = false;
    static inline bool IsFirstLoad_Overwrite = false;
    static inline bool IsFirstTimeOpenReviewInOneDay = false;
    static inline bool IsHandleDelteData = false;
    static inline bool IsCanSetData = true;
    static inline bool IsCanOverwirteData = false;
    static inline int DataErrorCount = 5;
    static inline float DataErrorCheckTime = 30;
    static inline bool IsHadShowFollowFbLayer = false;
    static inline bool IsClickedShowFollowFbLayer = false;
    static inline bool IsCanShowFollowFbLayer = false;
    // Second-generation festival art kept for reuse once loaded: its texture
    // atlas and the layouts of its two skeletal figures.
    static inline std::shared_ptr<engine::SpriteAtlas> SpriteAtlasFestivalGen2;
    // As static members these pointers hold their objects until they are reset or the process
    // ends, so the art can outlive the festival's screens. An empty pointer means nothing has been
    // stored yet and has to be tested for. Resetting one frees the object only if no other shared
    // pointer still holds it.
    static inline std::shared_ptr<engine::AssetObject> SkeletonBgFestivalGen2;
    static inline std::shared_ptr<engine::AssetObject> SkeletonRewardBoxFestivalGen2;
    static inline bool FestivalNetworkFlag = false;
    // There is one copy of each Sync_ value, and nothing here resets them as a group, so a new
    // sync starts from what the last one left. Setting all the flags to false does not restore the
    // starting state, because Sync_IsKeepData begins as true.
    static inline bool Sync_IsLoading = false;
    // A plain int and not an ErrorCode, so it cannot be compared with MyError without a cast.
    static inline int Sync_ErrorCode = 0;
    static inline bool Sync_IsKeepData = true;
    static inline int Sync_PlayerSaveLocal = 0;
    static inline bool Sync_PlayerChooseSignIn = false;
    static inline bool Sync_NoSeverData = false;
    static inline bool Sync_RecommandFBGift = false;
    static inline bool Sync_IsFoceUpload = false;
    static inline std::string LocalRankArchive = "LOCAL_RANK_ARCHIVE";
    // A writable string. Its closing space is part of the text and separates it from whatever is
    // appended: adding "start" gives "==Event2304_== start". Level2304Lable has the same shape but
    // puts a group number after the underscore, where this text has nothing.
    static inline std::string LevelEvent = "==Event2304_== ";
    static inline bool TestLab_SolveState = true;
    static inline bool TestLab_FaucetState = true;
    static inline bool IsUSRegion_EventTest = false;
    // Visible width in reference units; set by Init from the screen.
    static inline float VisibleWidth = ResolutionWidth;

    // Instance values, set by Init.
    E_PLAYERINFO_LAYER PLAYERINFO_CUR_LAYER = E_PLAYERINFO_LAYER::Home;
    // Init stores only FullScreen or PAD and relies on this default for the rest. If Init is to
    // run again for a differently shaped screen, this field and IsFullScreen have to be set back
    // first.
    ScreenType DeviceScreen = ScreenType::Normal;
    // Goes together with DeviceScreen being FullScreen, since Init sets both in the same branch;
    // changing one by hand means changing the other.
    bool IsFullScreen = false;
    // Takes the width scale on FullScreen shapes only and stays 1 on Normal and PAD. There it is
    // below 1: at a ratio of exactly 1.9 the width is 1920 / 1.9, about 1011 units, which gives
    // 0.94, and taller screens give less.
    float FullScreenScale = 1;
    // Set by Init for every shape as VisibleWidth / 1080, so it can exceed 1. A 1536 x 2048 screen
    // shows 1440 units across and gives 1.33, while FullScreenScale remains 1.
    float FullScreenScaleW = 1;
    // The screen's size in reference units: x matches VisibleWidth and y is 1920. Init gets there
    // through log2 and pow, so the last digits may be off by rounding; compare with a tolerance
    // and not with ==.
    engine::Vector2 realSize{};
    engine::Vector3 HALO_NORMAL_NEW{1, 1, 1};
    // Equal on all three axes, so used as a scale it keeps the proportions: 100 units become 146,
    // against 100 with HALO_NORMAL_NEW.
    engine::Vector3 HALO_BIG_NEW{1.46f, 1.46f, 1.46f};

    // Screen adaptation from the screen's pixel size.
    void Init() override;
    // The banner's height in reference units, from its height in pixels as the
    // SDK reports it (0 while no banner has loaded).
    float GetBannerHeight(int bannerHeightPx) const;
};

// Builders of player-data keys of the bubble-reward buffs.
class StorageKeys {
  public:
    // The number is appended in plain decimal: 3 gives "BuffStartTime_3". No range is checked, so
    // -1 gives "BuffStartTime_-1", a key of its own. Values are found by this exact text, so
    // altering it loses sight of what was stored before.
    static std::string BuffStartTime(int i) { return "BuffStartTime_" + std::to_string(i); }
    // Has to be called with the same i as BuffStartTime to get the two ends of one buff: 3 gives
    // "BuffEndTime_3".
    static std::string BuffEndTime(int i) { return "BuffEndTime_" + std::to_string(i); }
    // Has no underscore before the number, unlike the two above: 3 gives "BuffOngoingKey3". Adding
    // one for uniformity would name a different key and leave the stored state unread.
    static std::string BuffOngoingKey(int i) { return "BuffOngoingKey" + std::to_string(i); }
};

}  // namespace GameFrameWork
