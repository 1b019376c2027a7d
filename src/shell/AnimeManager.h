#pragma once
// The shared animations of all screens: the pop-up entry animation, the rule
// that puts a canvas on a sorting layer, the spin wheel's slides, the card and
// reward-box moves, the theme variant of image names, and class-wide slots that
// screens hand to each other (the coin bar rewards fly to, saved positions of
// play-screen elements, the purpose of the loading screen).
//
// Every operation starts its tweens and returns; ends are reported by callback
// or message. The reward icons and the item fly are in AnimeManagerItems.cpp. Scene objects passed
// in are owned by their screens; the slots hold checked handles.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/MonoSingleton.h"
#include "framework/ui/UIDefine.h"
#include "shell/FadeLoadType.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine
// The kind of a bubble reward (the economy's bubble-reward table).
enum class FlyPackType : int;
namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

class AnimeManager : public GameFrameWork::MonoSingleton<AnimeManager> {
  public:
    enum class AnimeItemType : int {
        Null = 0,  // the design's NULL, a macro name here
        faucet = 1,
        undo = 2,
        add = 3,
        coins = 4,
        tube_skin = 5,
        bg_skin = 6,
        metal = 7,
    };
    // A designer-made ease curve handed in by a screen: progress 0..1 to value.
    using Curve = std::function<float(float)>;
    using Callback = std::function<void()>;

    // ---- instance fields
    engine::Vector3 MobileRewardPos{};
    std::map<AnimeItemType, std::string> AnimeItemNameDic{
        {AnimeItemType::undo, "undo"},   {AnimeItemType::faucet, "faucet"},
        {AnimeItemType::add, "add"},     {AnimeItemType::coins, "coins"},
        {AnimeItemType::metal, "metal"},
    };

    // ---- class-wide slots (plain shared values; the next writer replaces them)
    static inline engine::Handle<engine::SceneObject> CoinBar;
    static inline engine::Handle<engine::SceneObject> ShowroomBt;
    static inline float MetalScale = 1;
    static inline std::vector<engine::Vector3> Ani_buttoms_Pos;
    static inline engine::Vector3 Ani_PauseBtn_Pos{}, Ani_CoinBoard_Pos{}, Ani_ResetBtn_Pos{},
        Ani_BottleList_Pos{};
    static inline engine::Vector3 Ani_LeftItem_Pos{}, Ani_RightItem_Pos{}, Ani_TopArea_Pos{};
    static inline engine::Vector3 Ani_Shop_TopArea_Pos{};
    static inline engine::Vector3 Ani_Cyclical_TopArea_Pos{};
    static inline FadeLoadType NowLoadType = FadeLoadType::Null;

    // Sorting layer = the priority's number for 0, 1, 3, 5, 7, 9, 10, 50 and 100
    // (any other logs and uses 0); a negative order is logged and leaves the order.
    void SetCanvesLayer(engine::ui::Canvas* canvas, GameFrameWork::UIHelper::LayerPriority priority,
                        int order);
    // The panel grows from 0.8 back to its own scale over 0.45 s (OutBack), then
    // "MGS_IN_ANIME_END" is broadcast.
    static void InAnime(engine::SceneObject* panel);

    // Spin wheel screen.
    void SpinInAnime(engine::SceneObject* center, engine::SceneObject* bg, Curve curve,
                     engine::SceneObject* coins, engine::SceneObject* closeBt, Callback finish);
    void SpinInAnime_Bg(engine::SceneObject* bg);
    void SpinInAnime_2(engine::SceneObject* item, Curve curve, float delay, Callback finish);
    void SpinOutAnime(engine::SceneObject* center, engine::SceneObject* bg, Curve curve,
                      Callback finish, engine::SceneObject* coins, engine::SceneObject* closeBt);

    // A copy of `effect` grows and moves from `start` to `target`, then is destroyed.
    void CardFadeIn(engine::SceneObject* start, engine::SceneObject* effect,
                    engine::SceneObject* target, Callback finish);
    // The box grows by 0.1, then darkens the background, scales to 1 and moves to targetPos.
    void EnlargeAndMoveCenterPos(engine::SceneObject* bg, engine::SceneObject* box,
                                 engine::Vector3 targetPos, Curve curve, Callback finish);

    // Fade-and-scale entry and exit of a panel with a canvas group.
    static void EnterAnime(engine::SceneObject* main, engine::Vector3 normalScale, Callback finish);
    static void OutAnime(engine::SceneObject* main, engine::Vector3 normalScale, Callback finish);

    // The name of an image in the background theme in use ("-theme2" variants).
    static std::string GetThemeImageName(const std::string& name);
    // Replaces the element's picture by its theme variant from the atlas bundle `atlas`.
    static void SwitchTeme2(const std::string& atlas, engine::ui::Image* image);

    // ---- reward icons (null when there is no picture; misses are logged)
    using Picture = std::shared_ptr<engine::Sprite>;
    // Festival reward positions: 1 undo, 6 faucet, 7 coins, 8 tube skin.
    Picture GetRewardIcon(int rewardIndex, int bottle_index);
    // "<name>_big" of the general atlas; a "tube_skin" above 100 is the festival skin.
    Picture GetRewardIcon(const std::string& rewardName, int bottle_index);
    Picture GetRewardIcon_festivalGen2(int rewardIndex, int bottle_index);
    Picture GetRewardIcon_festivalGen2(const std::string& rewardstr, int bottle_index);
    // By PropType name: "Undo", "Faucet", "ShopCoin", "Tube_Skin".
    Picture GetRewardIcon_Cyclical(const std::string& rewardstr, int bottle_index);
    Picture GetRewardNormalIcon_Cyclical(const std::string& rewardstr, int bottle_index);
    Picture GetRewardIcon_Arena(const std::string& rewardstr, int bottle_index);
    // As the arena lookup, and "coins" too.
    Picture GetRewardNormalIcon_Arena(const std::string& rewardstr, int bottle_index);
    // Sets up a medal object (its image and its child "Num") for a local medal
    // level (isLocal and needSplit) or a named event medal.
    void GetRewardMetalIcon_festivalGen2(engine::SceneObject* back, const std::string& rewardStr,
                                         bool isLocal, float scale, bool needSplit);

    // ---- arc flights: pieces copied from `Root` fly one after another (0.1 s
    // apart) along a curve into `targetRoot`'s centre. Units are divided into at
    // most twenty pieces (ArcDivisor); no piece, no callback.
    // `type` 1 counts the reward down on `Text` and empties Root's picture as pieces leave.
    void GetPropAnim(int type, int showNum, engine::ui::Text* Text, engine::SceneObject* targetRoot,
                     engine::SceneObject* Root, float fx, float fy, Callback oneFinishCallBack,
                     Callback allFinishCallBack);
    // Pieces start at `startPos`'s place.
    void GetPropAnim2(engine::SceneObject* startPos, int showNum, engine::ui::Text* Text,
                      engine::SceneObject* targetRoot, engine::SceneObject* Root, float fx,
                      float fy, Callback oneFinishCallBack, Callback allFinishCallBack);
    // As GetPropAnim2 with the coin sound, pieces landing at 0.75 and the
    // per-piece callback at each landing.
    void GetPropAnim3(engine::SceneObject* startPos, int showNum, engine::ui::Text* Text,
                      engine::SceneObject* targetRoot, engine::SceneObject* Root, float fx,
                      float fy, Callback oneFinishCallBack, Callback allFinishCallBack);
    // At most ten pieces of Root without its halo ("HaloCtrl") and its text.
    void GenralRewardAnime(int showNum, engine::SceneObject* targetRoot, engine::SceneObject* Root,
                           float fx, float fy, Callback oneFinishCallBack,
                           Callback allFinishCallBack);
    // The wheel's upgrade: a copy of the effect curves from `Root` to `targetRoot`
    // (oneFinishCallBack), then settles on it (allFinishCallBack).
    void UpgradeAnim_type2(engine::SceneObject* Root, engine::SceneObject* EffectRoot,
                           engine::SceneObject* targetRoot, Callback oneFinishCallBack,
                           Callback allFinishCallBack);
    // Reward units one arc piece stands for.
    static int ArcDivisor(int showNum);

    // ---- bubble rewards, by bubble-reward row `key`. The template is a
    // canvas with a picture and four children: 0 and 2 decorations (hidden
    // for coins and props), 1 the reward's picture, 3 a buff's duration text.
    // The template itself keeps what is set on it.
    // Pieces burst at the burst point's height (MobileRewardPos), drift, and
    // shoot to where `TargetRoot` is now; endCallback after the last arrives.
    // A prop row of count 0 flies nothing and calls nothing back.
    void GetCoinAnim(int key, engine::SceneObject* coinPreb, engine::SceneObject* TargetRoot,
                     Callback endCallback);
    // An arc flight of the row's reward from the world origin into `targetRoot`.
    void MobileRewardAnime(int key, engine::SceneObject* root, engine::SceneObject* targetRoot,
                           Callback FinishCallBack);
    // A copy of the template grows in as `targetRoot`'s first child, then goes.
    void MobileRewardFade(int key, engine::SceneObject* root, engine::SceneObject* targetRoot,
                          Callback FinishCallBack);
    // Coins one MobileRewardAnime piece stands for.
    static int MobileRewardDivisor(int coins);
    // How a burst of the row's reward flies.
    struct BurstPlan {
        FlyPackType kind;
        int pieces = 0;     // 0: nothing flies
        float spread = 80;  // start offset on each axis, at most
        float driftMin = -200, driftMax = 200;
        float grown = 1.2f;  // scale the pieces grow to (before the screen factor)
    };
    static BurstPlan PlanBurst(FlyPackType kind, int count);
    // "<size=50>∞</size> 45s", or "… 1.5m" from a minute on.
    static std::string BurstBuffText(double seconds);

    // ---- item fly: up to twenty icons of the kind fly from the start object
    // (or the screen's middle) to the coin bar's `target` (coins) or off the
    // top; skins fly their shown icon off the top-left corner. A count below 1
    // calls nothing back (skins and medals excepted).
    // OneLastCallBack once the last piece is made; allFinishCallBack when it lands.
    void GetItemAnim_2(int count, AnimeItemType item, engine::SceneObject* target,
                       engine::SceneObject* startObj, Callback OneLastCallBack,
                       Callback allFinishCallBack);
    // The coin bars roll at every landing.
    void GetItemAnim_2(int count, AnimeItemType item, engine::SceneObject* target,
                       engine::SceneObject* startObj);
    // allFinishCallBack after the last landing, then the coin bars roll.
    void GetItemAnim_2(int count, AnimeItemType item, engine::SceneObject* target,
                       engine::SceneObject* startObj, Callback allFinishCallBack);
    // To the top, from the screen's middle; the icon bundle is released at once.
    void GetItemAnim(int count, AnimeItemType item, Callback allFinishCallBack);

    // Pieces of a flight of `count` units (1 to 10 as they are, more as 20).
    static int ItemPieceCount(int count);
    // Path time of one piece.
    static constexpr float ItemMoveTime = 1.25f;

  private:
    enum class FlyMember { TwoCallbacks, NoCallback, OneCallback, Plain };
    // The buff's duration as the burst writes it, or in compact minutes and seconds.
    enum class BuffText { Burst, Compact };
    // Puts the template on the tips layer at `order`, gives child 1 the
    // reward's picture and shows or hides the children by kind.
    BurstPlan PrepareBubbleTemplate(int key, engine::SceneObject* root, int order,
                                    BuffText buffText);
    struct ArcDef;
    void ArcFly(const ArcDef& def, engine::SceneObject* targetRoot, engine::SceneObject* Root,
                engine::SceneObject* startPos, engine::ui::Text* text, Callback oneFinish,
                Callback allFinish);
    void ItemFly(FlyMember member, int count, AnimeItemType item, engine::SceneObject* target,
                 engine::SceneObject* startObj, Callback oneLast, Callback allFinish);
    void SkinFly(engine::SceneObject* startObj, engine::Vector3 startpos, engine::Vector3 endPos,
                 Callback allFinish);
};
