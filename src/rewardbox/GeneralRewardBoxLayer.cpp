/*
 * Shows a box of rewards for one of several sources, lets the player collect them, and closes once
 * the collected items have landed. LoadSuccess binds the layout, copies the source type into
 * Source, turns that source's data into the Rewards list with one entry in Cells for each reward,
 * and starts the box's move-in. When the move-in ends, Open plays the source's opening, Reveal
 * spreads the cells, and GrowButton finally sets CanCollect. OnClick then claims or adjusts what
 * the source needs and sends one flight per reward; Landed marks each flight in AnimeDone.
 * LogicFixedUpdate watches AnimeDone and calls Close, which tells the rest of the game by source.
 * Rewards, Cells and AnimeDone share one index, so a reward without a cell still takes up a place.
 */
#include "rewardbox/GeneralRewardBoxLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "arena/LocalRankManager.h"
#include "economy/CoinManager.h"
#include "economy/NeedRewardData.h"
#include "economy/Product.h"
#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "events/FestivalEntrance.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/RemoteBottleManager.h"
#include "puzzle/GameMode.h"
#include "remote/CloudCtrlManager.h"
#include "sdk/deeplink/RedeemManager.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/MyBezier.h"

using engine::SceneObject;
using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
namespace tween = engine::tween;
namespace ui = engine::ui;
using Reward = GeneralRewardBoxLayer::Reward;

namespace {

constexpr float kMoveTime = 0.75f;     // a cell's move to its place
constexpr float kEnlargeTime = 0.75f;  // a cell's growth to full size
constexpr float kFadeTime = 0.3f;      // a cell's fade when its flight sets off

// The move-in's growth when the layout gives none: past full size, back to 1.
float DefaultBoxCurve(float t) {
    // Each pair is a time and a size, in rising order of time, because the search below takes the
    // first key whose time is not before t.
    constexpr float keys[][2] = {{0, 0}, {0.55f, 1.18f}, {0.8f, 0.95f}, {1, 1}};
    // Keeps t inside the keys' range: anything below 0 gives size 0 and anything above 1 gives
    // size 1.
    t = std::clamp(t, 0.0f, 1.0f);
    for (size_t i = 1; i < std::size(keys); ++i)
        if (t <= keys[i][0]) {
            // Straight line between two keys. For t = 0.275 the pair is 0 and 0.55, u is 0.5 and
            // the size is 0.59; for t = 0.675 the pair is 0.55 and 0.8, u is 0.5 and the size is
            // 1.065.
            const float u = (t - keys[i - 1][0]) / (keys[i][0] - keys[i - 1][0]);
            return keys[i - 1][1] + (keys[i][1] - keys[i - 1][1]) * u;
        }
    // A clamped number has matched a key by now, at the latest the one at 1, so just a NaN comes
    // this far.
    return 1;
}

// Both spellings occur: DecodeRewardData_DeepLink writes the lower-case one and PropName the
// capitalised one. For such a reward the count text holds the id of the skin, not an amount.
bool IsSkin(const std::string& name) {
    return name == "tube_skin" || name == "Tube_Skin";
}
bool IsBgSkin(const std::string& name) {
    return name == "bg_skin" || name == "Bg_skin";
}

// Text that doesn't start with a number gives 0. Fly then ends an ordinary reward's flight at
// once, and Picture looks for skin 0.
int ToInt(const std::string& text) {
    return std::atoi(text.c_str());
}

// A prop type's name as the lists of the recurring festival and the arena give it.
std::string PropName(int type) {
    // The spellings have to match the ones KindOf tests. Undo, Faucet, ShopCoin and Tube_Skin have
    // a fly kind there; the other names get a cell but land without a flight.
    switch (static_cast<puzzle::PropType>(type)) {
        case puzzle::PropType::Add:
            return "Add";
        case puzzle::PropType::Undo:
            return "Undo";
        case puzzle::PropType::Hint:
            return "Hint";
        case puzzle::PropType::Shuffle:
            return "Shuffle";
        case puzzle::PropType::Ticket:
            return "Ticket";
        case puzzle::PropType::Spin:
            return "Spin";
        case puzzle::PropType::Faucet:
            return "Faucet";
        case puzzle::PropType::ShopCoin:
            return "ShopCoin";
        case puzzle::PropType::Tube_Skin:
            return "Tube_Skin";
        default:
            return "None";
    }
}

// A prop type's place by its name; names no prop type has come after them all.
int PropOrder(const std::string& name) {
    // Searches the enum values from 1 up to Tube_Skin through PropName, so the two can't drift
    // apart. A prop type numbered above Tube_Skin would not be found here even if PropName had a
    // name for it.
    for (int type = 1; type <= static_cast<int>(puzzle::PropType::Tube_Skin); ++type)
        if (PropName(type) == name) return type;
    return static_cast<int>(puzzle::PropType::Tube_Skin) + 1;
}

// Pairs names and counts by index and stops at the shorter list: three names with two counts give
// two rewards and a warning, and the third name is dropped.
std::vector<Reward> FromLists(const std::vector<std::string>& names,
                              const std::vector<std::string>& counts) {
    std::vector<Reward> out;
    const size_t n = std::min(names.size(), counts.size());
    if (names.size() != counts.size())
        engine::Log::Warning("GeneralRewardBoxLayer: " + std::to_string(names.size()) +
                             " reward names for " + std::to_string(counts.size()) + " counts");
    for (size_t i = 0; i < n; ++i) out.push_back({names[i], counts[i]});
    return out;
}

// Returns null when the focused id isn't in the list, so callers have to test the result before
// they use it.
std::shared_ptr<GameFestivalUnit> FocusUnit() {
    auto* manager = GameFestivalManager::GetInstance();
    auto it = manager->GameFestivalList.find(manager->FocusFestivalID());
    return it == manager->GameFestivalList.end() ? nullptr : it->second;
}

// The fly kind of a reward by its name; none (logged) for a name no flight knows.
AnimeManager::AnimeItemType KindOf(const std::string& name, bool medals) {
    using K = AnimeManager::AnimeItemType;
    // The two spellings again come from the different lists: small letters in the redeemed and
    // extra rewards, capitals from PropName.
    if (name == "coins" || name == "ShopCoin") return K::coins;
    if (name == "undo" || name == "Undo") return K::undo;
    if (name == "faucet" || name == "Faucet") return K::faucet;
    if (IsSkin(name)) return K::tube_skin;
    if (IsBgSkin(name)) return K::bg_skin;
    // Medals fly just for the festival box. From another source the same name falls through to the
    // error below.
    if (medals && name == "metal") return K::metal;
    engine::Log::Error("animetype error " + name);
    // Fly takes Null as a flight that is already over, so an unknown name can't keep the box open.
    return K::Null;
}

// A missing picture empties the sprite name, so a cloned cell doesn't go on showing its template's
// picture.
void SetPicture(ui::Image* image, const std::shared_ptr<engine::Sprite>& picture) {
    if (image) image->sprite = picture ? picture->Name() : std::string();
}

// Sets the box's skin; the plain chest shows it as a tint of its picture.
void SetBoxSkin(engine::anim::SkeletonAnimation* box, const std::string& skin) {
    box->SetSkin(skin);
    struct Look {
        const char* skin;
        engine::Color tint;
    };
    // A number and a metal name share one tint, since callers use both: the daily and arena boxes
    // pass numbers, the thanksgiving box passes names. Daily grade 3 gives "1" and thanksgiving
    // grade 3 gives "gold", which look the same on the plain chest.
    static constexpr Look looks[] = {
        {"1", {1, 0.84f, 0.35f, 1}},     {"gold", {1, 0.84f, 0.35f, 1}},
        {"2", {0.82f, 0.86f, 0.92f, 1}}, {"silver", {0.82f, 0.86f, 0.92f, 1}},
        {"3", {0.86f, 0.58f, 0.38f, 1}}, {"copper", {0.86f, 0.58f, 0.38f, 1}},
        {"4", {0.62f, 0.78f, 1, 1}},
    };
    auto* image = box->Owner()->GetComponent<ui::Image>();
    if (!image) return;
    // A skin that isn't in the table leaves the picture's colour as it was.
    for (const Look& look : looks)
        if (skin == look.skin) image->color = look.tint;
}

void SetScale(SceneObject* o, engine::Vector3 s) {
    if (o) o->Transform().localScale = s;
}

// Prefers a direct child called "Image" and falls back to a picture on the cell itself. The result
// may be null, which SetPicture accepts.
ui::Image* FirstImage(SceneObject* cell) {
    if (!cell) return nullptr;
    if (SceneObject* image = cell->FindChild("Image")) return image->GetComponent<ui::Image>();
    return cell->GetComponent<ui::Image>();
}
ui::Text* FirstText(SceneObject* cell) {
    SceneObject* text = GameFrameWork::SceneObjectHelper::FindTheChildNode(cell, "Text");
    return text ? text->GetComponent<ui::Text>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- controller

void GeneralRewardBoxLayerCtrl::Bind() {
    // Makes a second call harmless: the fit scale, the hidden panel and the festival skeleton are
    // set up once.
    if (bound_) return;
    bound_ = true;
    // Elements are looked up by node name below the owner, so renaming a node in the layout breaks
    // its binding without an error here. The code that uses a handle tests Get() for null for that
    // reason.
    auto find = [this](const char* name) {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(Owner(), name);
    };
    auto box = [&](const char* name) -> Box {
        SceneObject* o = find(name);
        return Box(o ? o->GetComponent<engine::anim::SkeletonAnimation>() : nullptr);
    };
    DcBoxAnime = box("DcBoxAnime");
    RankBoxAnime = box("RankBoxAnime");
    TanksGivingBoxAnime = box("TanksGivingBoxAnime");
    DeepLinkBoxAnime = box("DeepLinkBoxAnime");
    FestivalGen2BoxAnime = box("FestivalGen2BoxAnime");
    CyclicalBoxAnime = box("CyclicalBoxAnime");
    ArenaBoxAnime = box("ArenaBoxAnime");
    ExtraRewardBoxAnime = box("ExtraRewardBoxAnime");
    FestivalGen2BoxObj = find("FestivalGen2BoxObj");
    FestivalGen2SkinItemObj = find("FestivalGen2SkinItemObj");
    if (SceneObject* bg = find("BgImage")) BgImage = bg->GetComponent<ui::Image>();
    RewardPanel = find("RewardPanel");
    DCFirework = find("DCFirework");
    RankFirework = find("RankFirework");
    ThinksGivingFirework = find("ThinksGivingFirework");
    FestivalGen2FireworK = find("FestivalGen2FireworK");
    DeepLinkFireworK = find("DeepLinkFireworK");
    CyclicalFireworK = find("CyclicalFireworK");
    ArenaFireworK = find("ArenaFireworK");
    ExtraRewardFireworK = find("ExtraRewardFireworK");
    TopToCollectBt = find("TopToCollectBt");
    CollectBt = find("CollectBt");
    RewardList = find("RewardList");
    BaseItem = find("BaseItem");
    BaseSkinItem = find("BaseSkinItem");
    OpenRankBoxBt = find("OpenRankBoxBt");
    FestivalRewardCheckBoard_Gen2 = find("FestivalRewardCheckBoard_Gen2");
    FestivalRewardBoard_Confirm_Bt_Gen2 = find("FestivalRewardBoard_Confirm_Bt_Gen2");
    TargetObj = find("TargetObj");
    // A curve that the layout supplies wins; the default fills in just when there is none, so
    // ArcMoveIn and EnlargeMoveReawrdBox can use the field without a test.
    if (!RewardBoxCurve) RewardBoxCurve = DefaultBoxCurve;

    const engine::Vector3 fit = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    SetScale(RewardPanel.Get(), fit);
    SetScale(FestivalRewardCheckBoard_Gen2.Get(), fit);
    // The panel holds back the cells until the box opens; the opening methods turn it on again.
    if (SceneObject* panel = RewardPanel.Get()) panel->SetActive(false);
    // With the festival's art loaded, its box wears the festival's own skeleton.
    if (GameFestivalManager::GetInstance()->FestivalABLoader &&
        GameDef::SkeletonRewardBoxFestivalGen2)
        if (auto* box = FestivalGen2BoxAnime.Get()) {
            box->skeleton = GameDef::SkeletonRewardBoxFestivalGen2->Name();
            box->ClearTracks();
        }
}

void GeneralRewardBoxLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<GeneralRewardBoxLayerCtrl>(
        "GeneralRewardBoxLayerCtrl");
}

// ---------------------------------------------------------------- view: load

GeneralRewardBoxLayer::GeneralRewardBoxLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("GeneralRewardBoxLayer", std::move(param)),
      RankData(Product()),
      ThanksGivingData(Product()),
      FestivalGen2Data(Product()) {}

namespace {
// Runs `f` after `seconds` on the main-thread queue, unless the box has gone.
template <class F>
void Later(GeneralRewardBoxLayer* self, float seconds, F f) {
    // The queue holds just a weak pointer, so a waiting step doesn't keep a closed box in memory.
    // The view has to be owned by a shared_ptr already, or the pointer is empty and f never runs.
    std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> weak = self->weak_from_this();
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [weak, f = std::move(f)]() mutable {
            // The lock is held while f runs, so the view can't be destroyed in the middle of a
            // step that closes it.
            auto alive = weak.lock();
            // A view that still exists but has lost its root is treated as gone, because f works
            // on scene objects below that root.
            if (alive && alive->ViewRoot) f();
        },
        seconds);
}
}  // namespace

// Entry point once the layout is there. Bind has to come first because everything below reads the
// controller's handles, and Source has to be set before LoadRewards, which switches on it.
void GeneralRewardBoxLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<GeneralRewardBoxLayerCtrl>();
    if (!_LayerCtrl) {
        engine::Log::Error("GeneralRewardBoxLayer: the layout has no GeneralRewardBoxLayerCtrl");
        // _LayerCtrl stays null here, and LogicFixedUpdate tests for that before it does any work.
        return;
    }
    _LayerCtrl->Bind();
    FullScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    // Source is the view's own copy. ConfirmErrorGift later changes it without touching the
    // static, and a new value in the static doesn't affect a box that is already showing.
    Source = GameDef::MyRewardBoxType;
    // The thanksgiving box's opening animation raises "Open" part of the way through, and this
    // listener turns it into the reveal. The other sources don't depend on it.
    _LayerCtrl->AddListener("Open", MsgCallback<>([this] { EventOpenThanksGivingBox(); }));

    using GameFrameWork::EventTriggerListener;
    auto bind = [](const engine::Handle<SceneObject>& element, auto handler) {
        if (SceneObject* o = element.Get())
            EventTriggerListener::RigisterButtonEvent(o, handler, 1, true, {});
    };
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    bind(c->CollectBt, [this](SceneObject* o) { OnClick(o); });
    bind(c->TopToCollectBt, [this](SceneObject* o) { OnClick(o); });
    bind(c->OpenRankBoxBt, [this](SceneObject* o) { OpenRankRewardBoxOnClick(o); });
    bind(c->FestivalRewardBoard_Confirm_Bt_Gen2, [this](SceneObject* o) { ConfirmErrorGift(o); });
    // Both collect buttons start at size zero, since GrowButton scales them up from whatever size
    // they have when the cells are in place.
    for (const auto* bt : {&c->CollectBt, &c->TopToCollectBt}) {
        SetScale(bt->Get(), {0, 0, 0});
        if (SceneObject* o = bt->Get())
            if (auto* button = o->GetComponent<ui::Button>()) button->interactable = false;
    }

    // Source keeps the error value while the board is up. LogicFixedUpdate skips that value,
    // otherwise the empty Rewards list would close the box before the player could confirm.
    if (Source == ReawrdBoxType::FestivalGen2_Error) {
        if (SceneObject* board = c->FestivalRewardCheckBoard_Gen2.Get()) board->SetActive(true);
        return;  // nothing to collect before the confirm
    }
    LoadRewards();                // and builds the cells
    if (Rewards.empty()) return;  // the close check closes the box
    StartMoveIn();
}

// Turns the data of one source into name and count lists and passes them to a variant of
// InitReward, which fills Rewards and builds the cells. Where a source yields nothing, Rewards
// stays empty and LogicFixedUpdate closes the view.
void GeneralRewardBoxLayer::LoadRewards() {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    switch (Source) {
        // IsNeedRewardAnime serves two ends: it is the grade that picks the chest's look, and
        // OnClick sets it back to 0 on collecting. It has to be read here, before that reset.
        case ReawrdBoxType::DaliyChallengesReawrd: {
            auto* dc = DailyChallengeManager::GetInstance();
            InitReward(dc->RewardStyleNum, dc->RewardNameArr, dc->RewardNumArr, c->DcBoxAnime.Get(),
                       dc->IsNeedRewardAnime);
            break;
        }
        case ReawrdBoxType::NewRankReawrd:
            RankData = NeedRewardData(LocalRankManager::GetInstance()->CurrentPack());
            InitReward(RankData.Count, RankData.nameStr, RankData.CoutnStr, c->RankBoxAnime.Get(),
                       -1);
            break;
        case ReawrdBoxType::Thanksgiving:
            // The opener hands the list over beside the other statics.
            ThanksGivingData = NeedRewardData(Product());
            ThanksGivingData.nameStr = GameDef::ThanksGivingNames;
            ThanksGivingData.CoutnStr = GameDef::ThanksGivingCounts;
            // The count follows the names, so InitReward's cap has no effect here and a shorter
            // count list is handled by FromLists.
            ThanksGivingData.Count = static_cast<int>(ThanksGivingData.nameStr.size());
            InitReward(ThanksGivingData.Count, ThanksGivingData.nameStr, ThanksGivingData.CoutnStr,
                       c->RankBoxAnime.Get(), -1);
            break;
        case ReawrdBoxType::FestivalGen2: {
            // The unit is kept in the field because OnClick claims the reward from the same
            // festival later on.
            festival = FocusUnit();
            // Starts from an empty Product. A missing festival or an index outside the stage list
            // then leaves this data in place and not that of an earlier load.
            FestivalGen2Data = NeedRewardData(Product());
            if (!festival) {
                engine::Log::Warning("GeneralRewardBoxLayer: no focused festival");
            } else if (const int index = festival->curGetRewardIndex();
                       index >= 0 && index < static_cast<int>(festival->FestivalInfoList.size())) {
                FestivalGen2Data = NeedRewardData(Product(
                    festival->FestivalInfoList[static_cast<size_t>(index)].RewardCountList));
            }
            InitReward_FestivalGen2(FestivalGen2Data.Count, FestivalGen2Data.nameStr,
                                    FestivalGen2Data.CoutnStr);
            break;
        }
        case ReawrdBoxType::DeepLink:
            DecodeRewardData_DeepLink();
            InitReward_DeepLink(DeepLinkNameList, DeepLinkNumList);
            break;
        case ReawrdBoxType::Cyclical:
            // RewardDic is rebuilt from the backups, which may be null; the list then stays empty.
            // The enum keys become names here because the later steps compare names.
            RewardDic.clear();
            if (const auto backups = CyclicalFestivalManager::GetInstance()->GetRewardsBackups())
                for (const auto& [type, count] : *backups)
                    RewardDic.push_back({PropName(static_cast<int>(type)), count});
            CountRewards(0);
            InitReward_Cyclical(RewardCount, RewardNameList, RewardCountList);
            break;
        case ReawrdBoxType::Arena: {
            // In the order of the prop types, which puts a bottle skin last.
            RewardDic.assign(GameDef::RewardDic_Arena.begin(), GameDef::RewardDic_Arena.end());
            std::stable_sort(RewardDic.begin(), RewardDic.end(), [](const auto& a, const auto& b) {
                return PropOrder(a.first) < PropOrder(b.first);
            });
            CountRewards(1);
            InitReward_Arena(RewardCount, RewardNameList, RewardCountList);
            break;
        }
        case ReawrdBoxType::ExtraReward: {
            // For a skin the num would be read as its id, as in any other list. OnClick reads the
            // same record again to adjust the coin offset.
            const auto& extra = CloudCtrlManager::GetInstance()->CurExtraReward;
            ExtraNameList = {extra.reward};
            ExtraCountList = {std::to_string(extra.num)};
            InitReward_Extra(1, ExtraNameList, ExtraCountList, c->ExtraRewardBoxAnime.Get());
            break;
        }
        case ReawrdBoxType::FreeCoins:
            // One plain coin reward, with no box and no firework; StartMoveIn goes straight to
            // Open for this source.
            InitReward_Free("coins", GameDef::FreeCoinsNum);
            break;
        default:
            engine::Log::Warning("GeneralRewardBoxLayer: opened for no source");
            break;
    }
    if (Rewards.empty())
        engine::Log::Warning("GeneralRewardBoxLayer: nothing to show for source " +
                             std::to_string(static_cast<int>(Source)));
}

// Rebuilds RewardCount and the two parallel lists from RewardDic, which has to be filled first.
// With {Undo: 2, Hint: 0} either threshold gives a count of 1, the name list {"Undo"} and the
// count list {"2"}.
void GeneralRewardBoxLayer::CountRewards(int least) {
    RewardCount = 0;
    RewardNameList.clear();
    RewardCountList.clear();
    for (const auto& [name, count] : RewardDic) {
        // The recurring festival shows every kind it holds; the arena one of at least `least`.
        if (least == 0 ? count == 0 : count < least) continue;
        ++RewardCount;
        RewardNameList.push_back(name);
        RewardCountList.push_back(std::to_string(count));
    }
}

// Builds two lists of equal length from the redeemed rewards: a name is pushed just together with
// its count. The names are the lower-case ones that KindOf and IsSkin accept. Counts below 1 and
// prop types without a case are left out, so they get neither a cell nor a flight.
void GeneralRewardBoxLayer::DecodeRewardData_DeepLink() {
    DeepLinkNameList.clear();
    DeepLinkNumList.clear();
    for (const auto& [type, count] : RedeemManager::GetInstance()->GetRewardDict()) {
        if (count < 1) continue;
        const char* name = nullptr;
        switch (type) {
            case puzzle::PropType::Undo:
                name = "undo";
                break;
            case puzzle::PropType::Faucet:
                name = "faucet";
                break;
            case puzzle::PropType::ShopCoin:
                name = "coins";
                break;
            case puzzle::PropType::Tube_Skin:
                name = "tube_skin";
                break;
            default:
                break;
        }
        if (!name) continue;
        DeepLinkNameList.push_back(name);
        DeepLinkNumList.push_back(count);
    }
}

// ---------------------------------------------------------------- view: cells

void GeneralRewardBoxLayer::InitReward(int rewardNum, const std::vector<std::string>& rewardNameArr,
                                       const std::vector<std::string>& rewardNumArr,
                                       engine::anim::SkeletonAnimation* box, int BoxType) {
    // The common end of the InitReward variants. Rewards is replaced as a whole, so a second call,
    // as after the error board, doesn't add to an earlier list.
    Rewards = FromLists(rewardNameArr, rewardNumArr);
    // rewardNum is an upper limit: 2 with three pairs drops the third, while 5 with three pairs
    // changes nothing. A negative number sets no limit and has to be ruled out before the cast to
    // size_t.
    if (rewardNum >= 0 && static_cast<int>(Rewards.size()) > rewardNum)
        Rewards.resize(static_cast<size_t>(rewardNum));
    // The daily box's look by its grade: the third step shows "1", the first "3".
    if (Source == ReawrdBoxType::DaliyChallengesReawrd && box && BoxType >= 1 && BoxType <= 3)
        SetBoxSkin(box, std::to_string(4 - BoxType));
    // Comes last, because the cells are made from the shortened list.
    BuildCells();
}

void GeneralRewardBoxLayer::InitReward_FestivalGen2(int rewardNum,
                                                    const std::vector<std::string>& rewardNameArr,
                                                    const std::vector<std::string>& rewardNumArr) {
    // The null box and the -1 mean that the box's skin isn't touched; the festival box gets its
    // look in Bind.
    InitReward(rewardNum, rewardNameArr, rewardNumArr, nullptr, -1);
}

void GeneralRewardBoxLayer::InitReward_DeepLink(const std::vector<std::string>& rewardNameArr,
                                                const std::vector<int>& rewardNumArr) {
    // FromLists takes text on both sides, so the numbers are turned into strings and Fly reads
    // them back with ToInt.
    std::vector<std::string> counts;
    for (int n : rewardNumArr) counts.push_back(std::to_string(n));
    InitReward(static_cast<int>(rewardNameArr.size()), rewardNameArr, counts, nullptr, -1);
}

void GeneralRewardBoxLayer::InitReward_Cyclical(int rewardNum,
                                                const std::vector<std::string>& rewardNameArr,
                                                const std::vector<std::string>& rewardNumArr) {
    InitReward(rewardNum, rewardNameArr, rewardNumArr, nullptr, -1);
}

void GeneralRewardBoxLayer::InitReward_Arena(int rewardNum,
                                             const std::vector<std::string>& rewardNameArr,
                                             const std::vector<std::string>& rewardNumArr) {
    // The arena box wears the skin of the reward level.
    if (auto* box = _LayerCtrl->ArenaBoxAnime.Get())
        SetBoxSkin(box, std::to_string(GameDef::RewardLevel));
    InitReward(rewardNum, rewardNameArr, rewardNumArr, nullptr, -1);
}

void GeneralRewardBoxLayer::InitReward_Extra(int rewardNum,
                                             const std::vector<std::string>& rewardNameArr,
                                             const std::vector<std::string>& rewardNumArr,
                                             engine::anim::SkeletonAnimation* AnimeBox) {
    if (AnimeBox) AnimeBox->ClearTracks();
    InitReward(rewardNum, rewardNameArr, rewardNumArr, nullptr, -1);
}

void GeneralRewardBoxLayer::InitReward_Free(const std::string& rewardName, int rewardNum) {
    InitReward(1, {rewardName}, {std::to_string(rewardNum)}, nullptr, -1);
}

// Tells the single display, which uses objects that are part of the layout, from the list of
// cloned cells. BuildCells, the move-in, the opening, Fly and Landed all ask this and must get the
// same answer, so Source and the size of Rewards must not change once the cells are built.
bool GeneralRewardBoxLayer::SingleFestival() const {
    return Source == ReawrdBoxType::FestivalGen2 && Rewards.size() <= 1;
}

std::shared_ptr<engine::Sprite> GeneralRewardBoxLayer::Picture(const Reward& reward) const {
    AnimeManager* anime = AnimeManager::GetInstance();
    if (IsSkin(reward.name)) {
        // The count is the skin's id: {"tube_skin", "12"} takes the picture stored under 12.
        const auto& skins = RemoteBottleManager::GetInstance()->Bottle_;
        auto it = skins.find(ToInt(reward.count));
        if (it == skins.end()) {
            engine::Log::Warning("GeneralRewardBoxLayer: no picture of bottle skin " +
                                 reward.count);
            // The cell is still built without a picture, so the reward can be collected all the
            // same.
            return nullptr;
        }
        return it->second;
    }
    // The picture set depends on where the names come from, since the lists spell them
    // differently. A new source with capitalised names needs a case here.
    switch (Source) {
        case ReawrdBoxType::Cyclical:
            return anime->GetRewardNormalIcon_Cyclical(reward.name, 0);
        // The extra reward's table names its rewards as its grant does ("coins",
        // "faucet"); their pictures are the general atlas' "<name>_big".
        case ReawrdBoxType::ExtraReward:
            return anime->GetRewardIcon(reward.name, 0);
        case ReawrdBoxType::Arena:
        case ReawrdBoxType::FreeCoins:
            return anime->GetRewardNormalIcon_Arena(reward.name, 0);
        default:
            return anime->GetRewardIcon(reward.name, 0);
    }
}

// Clones the template that fits the reward into the list and fills it. A null return, when a
// template or the list is missing, is still stored by BuildCells, so the indices stay in step.
SceneObject* GeneralRewardBoxLayer::NewCell(const Reward& reward) {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    const bool skin = IsSkin(reward.name);
    SceneObject* tpl = skin ? c->BaseSkinItem.Get() : c->BaseItem.Get();
    SceneObject* list = c->RewardList.Get();
    if (!tpl || !list) return nullptr;
    // Reveal recognises skin cells by exactly this name when it moves them to the end, so the two
    // strings have to be the same.
    const std::string name = skin ? "tube_skin" : tpl->Name() + "(Clone)";
    SceneObject* cell = ui::Instantiate(*tpl, list, &name);
    cell->SetActive(true);
    // The cell waits in the centre at size zero; Reveal moves and grows it from there.
    cell->Transform().localScale = {0, 0, 0};
    cell->Transform().anchoredPosition = {0, 0};
    if (skin) {
        // Reveal reads this flag to choose the layout with the skin cell above the others.
        IsHaveTuebSkin = true;
        ItemSprite = Picture(reward);
        if (SceneObject* image =
                GameFrameWork::SceneObjectHelper::FindTheChildNode(cell, "SkinImage"))
            SetPicture(image->GetComponent<ui::Image>(), ItemSprite);
        return cell;
    }
    // A medal has its own picture node, so the ordinary picture and text are hidden.
    // IsHaveMetal_gen2 makes Places lower the row's last cell a little.
    if (Source == ReawrdBoxType::FestivalGen2 && reward.name == "metal") {
        IsHaveMetal_gen2 = true;
        for (const char* hide : {"Image", "Text"})
            if (SceneObject* o = GameFrameWork::SceneObjectHelper::FindTheChildNode(cell, hide))
                o->SetActive(false);
        SceneObject* medal =
            GameFrameWork::SceneObjectHelper::FindTheChildNode(cell, "FestivalGen2Metal");
        if (medal) medal->SetActive(true);
        const int n = ToInt(reward.count);
        // Up to 15 the count itself names the picture: "7" asks for picture "7" at scale 0.65. A
        // count of 20 asks for "huodong" at scale 1, and just then is the halo enlarged as well.
        // MetalScale is static on AnimeManager, so the value set here lasts beyond this cell.
        const bool local = n <= 15;
        AnimeManager::MetalScale = local ? 0.65f : 1.0f;
        AnimeManager::GetInstance()->GetRewardMetalIcon_festivalGen2(
            medal, local ? reward.count : "huodong", local, AnimeManager::MetalScale, local);
        if (!local)
            if (SceneObject* halo =
                    GameFrameWork::SceneObjectHelper::FindTheChildNode(cell, "HaloCtrl"))
                halo->Transform().localScale = {1.75f, 1.75f, 1.75f};
        return cell;
    }
    ItemSprite = Picture(reward);
    SetPicture(FirstImage(cell), ItemSprite);
    // The lookup may find no text node; the cell then shows its picture alone.
    if (ui::Text* text = FirstText(cell)) text->text = "X " + reward.count;
    return cell;
}

void GeneralRewardBoxLayer::BuildFestivalSingle() {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    // Needs at least one reward; BuildCells returns on an empty list before it calls this.
    const Reward& r = Rewards.front();
    // One empty handle keeps Cells as long as Rewards. Fly doesn't use it: it starts from the
    // layout's own object in this case.
    Cells.assign(1, {});
    if (IsSkin(r.name)) {
        IsHaveTuebSkin = true;
        ItemSprite = Picture(r);
        if (SceneObject* obj = c->FestivalGen2SkinItemObj.Get())
            if (SceneObject* image =
                    GameFrameWork::SceneObjectHelper::FindTheChildNode(obj, "SkinImage"))
                SetPicture(image->GetComponent<ui::Image>(), ItemSprite);
        // The picture goes on the separate skin object, the same one that the move-in and Fly
        // choose through IsSkin.
        return;
    }
    SceneObject* obj = c->FestivalGen2BoxObj.Get();
    if (!obj) return;
    SceneObject* image = obj->FindChild("Image");
    SceneObject* text = GameFrameWork::SceneObjectHelper::FindTheChildNode(obj, "Text");
    SceneObject* num = GameFrameWork::SceneObjectHelper::FindTheChildNode(obj, "Num");
    if (r.name == "metal") {
        IsHaveMetal_gen2 = true;
        if (text) text->SetActive(false);
        if (SceneObject* halo = GameFrameWork::SceneObjectHelper::FindTheChildNode(obj, "HaloCtrl"))
            halo->Transform().localScale = {1.75f, 1.75f, 1.75f};
        const int n = ToInt(r.count);
        // Unlike a medal in the list, the single one is shown at scale 1 on both sides of the
        // limit of 15.
        AnimeManager::MetalScale = 1;
        const bool local = n <= 15;
        AnimeManager::GetInstance()->GetRewardMetalIcon_festivalGen2(
            image, local ? r.count : "huodong", local, 1, local);
        return;
    }
    // Undoes what the medal branch sets, so the amount is shown by the text node and the number
    // node stays hidden.
    if (text) text->SetActive(true);
    if (num) num->SetActive(false);
    ItemSprite = AnimeManager::GetInstance()->GetRewardIcon_festivalGen2(r.name, 0);
    // The festival's own picture comes first; the general one stands in when the festival has none
    // for this name.
    if (!ItemSprite) ItemSprite = AnimeManager::GetInstance()->GetRewardIcon(r.name, 0);
    SetPicture(FirstImage(obj), ItemSprite);
    if (ui::Text* t = FirstText(obj)) t->text = "X " + r.count;
}

void GeneralRewardBoxLayer::BuildCells() {
    // Also set when the list is empty, because OnClick refuses to collect at 0 and
    // LogicFixedUpdate wants at least 1 before it believes that flights have landed.
    ReawrdTypeNum = static_cast<int>(Rewards.size());
    Cells.clear();
    if (Rewards.empty()) return;
    if (SingleFestival()) {
        BuildFestivalSingle();
        return;
    }
    for (const Reward& r : Rewards) {
        // A background skin has no cell except in the extra reward's box.
        if (IsBgSkin(r.name) && Source != ReawrdBoxType::ExtraReward) {
            // The empty handle holds the reward's place, so that Cells[k] still belongs to
            // Rewards[k]. With {coins, bg_skin, undo} the undo cell is at index 2 in both, though
            // the list on screen has two children.
            Cells.emplace_back();
            continue;
        }
        Cells.emplace_back(NewCell(r));
    }
}

// ---------------------------------------------------------------- view: move-ins

engine::anim::SkeletonAnimation* GeneralRewardBoxLayer::BoxOf(ReawrdBoxType source) const {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    switch (source) {
        case ReawrdBoxType::DaliyChallengesReawrd:
            return c->DcBoxAnime.Get();
        case ReawrdBoxType::NewRankReawrd:
            return c->RankBoxAnime.Get();
        case ReawrdBoxType::Thanksgiving:
            return c->TanksGivingBoxAnime.Get();
        case ReawrdBoxType::FestivalGen2:
            return c->FestivalGen2BoxAnime.Get();
        case ReawrdBoxType::DeepLink:
            return c->DeepLinkBoxAnime.Get();
        case ReawrdBoxType::Cyclical:
            return c->CyclicalBoxAnime.Get();
        case ReawrdBoxType::Arena:
            return c->ArenaBoxAnime.Get();
        case ReawrdBoxType::ExtraReward:
            return c->ExtraRewardBoxAnime.Get();
        default:
            return nullptr;
    }
}

SceneObject* GeneralRewardBoxLayer::FireworkOf(ReawrdBoxType source) const {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    switch (source) {
        case ReawrdBoxType::DaliyChallengesReawrd:
            return c->DCFirework.Get();
        case ReawrdBoxType::NewRankReawrd:
            return c->RankFirework.Get();
        case ReawrdBoxType::Thanksgiving:
            return c->ThinksGivingFirework.Get();
        case ReawrdBoxType::FestivalGen2:
            return c->FestivalGen2FireworK.Get();
        case ReawrdBoxType::DeepLink:
            return c->DeepLinkFireworK.Get();
        case ReawrdBoxType::Cyclical:
            return c->CyclicalFireworK.Get();
        case ReawrdBoxType::Arena:
            return c->ArenaFireworK.Get();
        case ReawrdBoxType::ExtraReward:
            return c->ExtraRewardFireworK.Get();
        default:
            return nullptr;
    }
}

void GeneralRewardBoxLayer::StartMoveIn() {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    // The move-ins that run to their end call this exactly where the box should open. Open guards
    // itself with Opened, so a late call after the player opened the rank box by hand does
    // nothing.
    const MoveDone open = [this] { Open(); };
    switch (Source) {
        case ReawrdBoxType::DaliyChallengesReawrd: {
            auto* box = c->DcBoxAnime.Get();
            EnlargeMoveReawrdBox(box ? box->Owner() : nullptr, open);
            return;
        }
        case ReawrdBoxType::NewRankReawrd:
            RankRewardBoxEnter(c->RankBoxAnime.Get(), open);
            return;
        case ReawrdBoxType::Thanksgiving:
            ThanksGivingBoxEnter(c->TanksGivingBoxAnime.Get(), GameDef::ThanksGivingGrade, open);
            return;
        case ReawrdBoxType::FestivalGen2:
            EnlargeMoveReawrdBox_FestivalGen2(open);
            return;
        case ReawrdBoxType::DeepLink:
            EnlargeMoveReawrdBox_DeepLink(open);
            return;
        case ReawrdBoxType::Cyclical:
            EnlargeMoveReawrdBox_Cyclical(open);
            return;
        case ReawrdBoxType::Arena:
            EnlargeMoveReawrdBox_Arena(open);
            return;
        case ReawrdBoxType::ExtraReward:
            EnlargeMoveReawrdBox_Extra(open, c->ExtraRewardBoxAnime.Get());
            return;
        case ReawrdBoxType::FreeCoins:
            Open();  // no move-in
            return;
        default:
            return;
    }
}

void GeneralRewardBoxLayer::EnlargeMoveReawrdBox(SceneObject* RewardBox, MoveDone done) {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    if (!RewardBox) return;
    // The box starts at the place and size that GameDef holds for the small box and grows towards
    // the centre from there. Both have to be set before it becomes visible, or it would show for a
    // moment somewhere else.
    RewardBox->Transform().localScale = GameDef::SmallRewardBoxScale;
    ui::SetWorldPosition(*RewardBox, {GameDef::SmallRewardBoxPos.x, GameDef::SmallRewardBoxPos.y});
    RewardBox->SetActive(true);
    AudioManager::GetInstance()->PlayClip(ClipType::DC_GetReward_01);
    SceneObject* bg = c->BgImage ? c->BgImage->Owner() : nullptr;
    AnimeManager::GetInstance()->EnlargeAndMoveCenterPos(
        bg, RewardBox, {0, 0, 0}, c->RewardBoxCurve,
        [this, done = std::move(done)] { Later(this, 0.2f, done); });
}

void GeneralRewardBoxLayer::RankRewardBoxEnter(engine::anim::SkeletonAnimation* RewardBox,
                                               MoveDone done) {
    EnterBox(RewardBox, "ruchang", std::move(done));
}

void GeneralRewardBoxLayer::ThanksGivingBoxEnter(engine::anim::SkeletonAnimation* RewardBox,
                                                 int Type, MoveDone done) {
    if (RewardBox) {
        // The grade picks the skin before the entrance starts; a grade outside 1 to 3 leaves the
        // skin alone.
        if (Type == 3) SetBoxSkin(RewardBox, "gold");
        if (Type == 2) SetBoxSkin(RewardBox, "silver");
        if (Type == 1) SetBoxSkin(RewardBox, "copper");
    }
    EnterBox(RewardBox, "CX", std::move(done));
}

// Darkens the background, plays the box's entrance once and runs `done` when that animation
// completes. It is shared by the rank and thanksgiving boxes, which move in through their skeleton
// and not through a tween.
void GeneralRewardBoxLayer::EnterBox(engine::anim::SkeletonAnimation* box,
                                     const std::string& entrance, MoveDone done) {
    if (ui::Image* bg = _LayerCtrl->BgImage.Get()) tween::ColorTo(bg, {0, 0, 0, 0.9f}, 0.3f);
    if (!box) return;
    box->Owner()->SetActive(true);
    // Just the rank box's entrance has this sound; the other entrance plays without one.
    if (entrance == "ruchang") AudioManager::GetInstance()->PlayClip(ClipType::Rank_Open_Box);
    // The listener has to know its own id to remove itself, but AddListener returns the id after
    // the lambda is built. The shared int bridges that, and a value below 0 also means "not yet
    // registered" or "already done".
    auto id = std::make_shared<int>(-1);
    *id = box->onComplete.AddListener(
        [this, box, entrance, id, done = std::move(done)](const std::string& name) {
            // Completions of other animations on the same skeleton are ignored, and so is a second
            // one after the id has been cleared.
            if (name != entrance || *id < 0) return;
            const int listener = *id;
            *id = -1;
            // The removal waits for the queue because this code runs inside the onComplete call
            // itself; taking a listener out there would change the list while it is being walked.
            Later(this, 0, [box, listener] { box->onComplete.RemoveListener(listener); });
            done();
        });
    // Started after the listener is in place, so the completion can't be missed.
    box->SetAnimation(entrance, false);
}

// Sends either the box or, for a single reward, the item itself along the arc. With one reward
// there is no box to open: the object that flies in is the one that stays on show.
void GeneralRewardBoxLayer::EnlargeMoveReawrdBox_FestivalGen2(MoveDone done) {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    auto* anim = c->FestivalGen2BoxAnime.Get();
    SceneObject* moving = anim ? anim->Owner() : nullptr;
    SceneObject* inner = nullptr;
    ClipType clip = ClipType::Festival_get_Box_rweard_fly_gen2;
    if (SingleFestival()) {
        const bool skin = IsSkin(Rewards.front().name);
        moving = skin ? c->FestivalGen2SkinItemObj.Get() : c->FestivalGen2BoxObj.Get();
        // The first child is what ArcMoveIn fades in while the object itself moves; without a
        // child there is no fade.
        inner = moving && moving->ChildCount() > 0 ? moving->Child(0) : nullptr;
        clip = skin ? ClipType::Festival_fly_tube_gen2 : ClipType::Festival_fly_item_gen2;
    }
    Messenger::Broadcast(GameDef::MSG_CLOSE_REWARD_IMAGE_GEN2);
    AudioManager::GetInstance()->PlayClip(clip);
    ArcMoveIn(moving, GameDef::SmallRewardBoxPos_FestivalGen2,
              GameDef::SmallRewardBoxScale_FestivalGen2, inner, std::move(done));
}

void GeneralRewardBoxLayer::EnlargeMoveReawrdBox_DeepLink(MoveDone done) {
    auto* anim = _LayerCtrl->DeepLinkBoxAnime.Get();
    AudioManager::GetInstance()->PlayClip(ClipType::Cyclical_Reward_Show);
    // With no animation in the layout a null box goes in, and ArcMoveIn then opens the rewards at
    // once.
    ArcMoveIn(anim ? anim->Owner() : nullptr, GameDef::SmallRewardBoxPos,
              GameDef::SmallRewardBoxScale, nullptr, std::move(done));
}

void GeneralRewardBoxLayer::EnlargeMoveReawrdBox_Cyclical(MoveDone done) {
    auto* anim = _LayerCtrl->CyclicalBoxAnime.Get();
    AudioManager::GetInstance()->PlayClip(ClipType::Festival_fly_tube_gen2);
    ArcMoveIn(anim ? anim->Owner() : nullptr, GameDef::SmallRewardBoxPos_Cyclical,
              GameDef::SmallRewardBoxScale_Cyclical, nullptr, std::move(done));
}

void GeneralRewardBoxLayer::EnlargeMoveReawrdBox_Arena(MoveDone done) {
    auto* anim = _LayerCtrl->ArenaBoxAnime.Get();
    AudioManager::GetInstance()->PlayClip(ClipType::Festival_fly_tube_gen2);
    ArcMoveIn(anim ? anim->Owner() : nullptr, GameDef::SmallRewardBoxPos_Arena,
              GameDef::SmallRewardBoxScale_Arena, nullptr, std::move(done));
}

void GeneralRewardBoxLayer::EnlargeMoveReawrdBox_Extra(MoveDone done,
                                                       engine::anim::SkeletonAnimation* AnimeBox) {
    AudioManager::GetInstance()->PlayClip(ClipType::Festival_fly_tube_gen2);
    ArcMoveIn(AnimeBox ? AnimeBox->Owner() : nullptr, GameDef::SmallRewardBoxPos_Extra,
              GameDef::SmallRewardBoxScale_Extra, nullptr, std::move(done));
}

// Builds the points of a curved path from p0 to p2 in the box's local space, bent towards the
// upper left. It doesn't touch the scene.
std::vector<engine::Vector3> GeneralRewardBoxLayer::ArcPath(engine::Vector3 p0,
                                                            engine::Vector3 p2) {
    const engine::Vector3 d3 = p2 - p0;
    const float d = std::sqrt(d3.x * d3.x + d3.y * d3.y + d3.z * d3.z);
    // With start and end in the same place there is no direction to normalise, so u stays zero and
    // the division is avoided.
    const engine::Vector3 u = d > 0.00001f ? d3 * (1 / d) : engine::Vector3{};
    engine::Vector3 p1 = p0 + u * (d / 2);
    // The bend is the midpoint moved by 150 to the left and 150 up. From (0, -400) to (0, 0) the
    // midpoint is (0, -200) and the control point (-150, -50).
    p1 = {p1.x - 150, p1.y + 150, 0};
    MyBezier bezier(p0, p1, p2, 10);
    std::vector<engine::Vector3> points = bezier.vertexs;
    // Adds the end point itself, so the box stops exactly on the target wherever the curve's
    // samples end.
    points.push_back(p2);
    return points;
}

// Puts the box at its small place and size, then moves it along ArcPath while it grows to size 1.
// `done` runs once, 0.2 seconds after the move ends, or at once if there is no box to move.
void GeneralRewardBoxLayer::ArcMoveIn(SceneObject* box, engine::Vector3 pos, engine::Vector3 scale,
                                      SceneObject* inner, MoveDone done) {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    if (!box) {
        done();
        return;
    }
    box->Transform().localScale = scale;
    ui::SetWorldPosition(*box, {pos.x, pos.y});
    box->SetActive(true);
    // Read after the world position is set, because the path tween works in local coordinates and
    // has to start where the box now is.
    const engine::Vector2 local = ui::LocalPosition(*box);
    // The centre is the fallback when the target object or the root is missing.
    engine::Vector3 target{};
    SceneObject* root = GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIViewRoot();
    if (SceneObject* t = c->TargetObj.Get(); t && root) {
        // The target is somewhere else in the layout, so its world position is converted to the
        // view root's local space before it is used as the path's end.
        const engine::Vector2 p = ui::WorldToLocal(*root, ui::WorldPosition(*t));
        target = {p.x, p.y, 0};
    }
    Path = ArcPath({local.x, local.y, 0}, target);

    if (ui::Image* bg = c->BgImage.Get()) tween::ColorTo(bg, {0, 0, 0, 0.9f}, 0.5f);
    if (inner)
        if (auto* group = inner->GetComponent<ui::CanvasGroup>()) {
            // The content stays invisible for the first half second and is fully visible after one
            // second, when the move has just ended.
            group->alpha = 0;
            tween::Fade(group, 1, 0.5f).SetDelay(0.5f);
        }
    // The growth takes 0.95 seconds and the move 0.9. With the pause of 0.2 seconds `done` comes
    // at about 1.1 seconds, so the box has its full size before it opens.
    tween::ScaleTo(box, 1.0f, 0.95f).SetEase(c->RewardBoxCurve);
    tween::LocalPath(box, Path, 0.9f)
        .SetEase(tween::Ease::OutQuad)
        .OnComplete([this, done = std::move(done)] { Later(this, 0.2f, done); });
}

// ---------------------------------------------------------------- view: open

void GeneralRewardBoxLayer::Vibrate() {
    AudioManager::GetInstance()->PlayVibrate(50, 1);
}

// The visible part that most openings share. A missing box or firework is skipped, but the panel
// is turned on in any case, so the cells can appear. Reveal is left to the caller because the
// placing differs.
void GeneralRewardBoxLayer::OpenBoxRoute(engine::anim::SkeletonAnimation* box,
                                         SceneObject* firework, const char* animation,
                                         bool hideBox) {
    if (box) {
        box->Owner()->SetActive(true);
        box->SetAnimation(animation, false);
    }
    Vibrate();
    if (firework) firework->SetActive(true);
    if (box && hideBox) box->Owner()->SetActive(false);
    if (SceneObject* panel = _LayerCtrl->RewardPanel.Get()) panel->SetActive(true);
}

// Opened lets one opening through. OpenRankRewardBoxOnClick sets the same flag, so whichever comes
// first, the move-in's end or the tap, opens the rank box.
void GeneralRewardBoxLayer::Open() {
    if (Opened) return;
    Opened = true;
    switch (Source) {
        case ReawrdBoxType::DaliyChallengesReawrd:
            OpenDcRewardBox();
            return;
        case ReawrdBoxType::NewRankReawrd:
            OpenRankRewardBox();
            return;
        case ReawrdBoxType::Thanksgiving:
            OpenThanksGivingBox();
            return;
        case ReawrdBoxType::FestivalGen2:
            OpenFestivalGen2Box();
            return;
        case ReawrdBoxType::DeepLink:
            OpenRewardBox_DeepLink();
            return;
        case ReawrdBoxType::Cyclical:
            OpenCyclicalBox();
            return;
        case ReawrdBoxType::Arena:
            OpenRewardBox_Arena();
            return;
        case ReawrdBoxType::ExtraReward:
            OpenRewardBox_Extra();
            return;
        case ReawrdBoxType::FreeCoins:
            OpenRewardBox_Free();
            return;
        default:
            return;
    }
}

void GeneralRewardBoxLayer::OpenDcRewardBox() {
    AudioManager::GetInstance()->PlayClip(ClipType::DC_GetReward_02);
    OpenBoxRoute(_LayerCtrl->DcBoxAnime.Get(), _LayerCtrl->DCFirework.Get(), "daiji", true);
    // The daily box uses the plain rows, and a skin among its rewards doesn't change their places.
    Reveal(Placing::Rows, true);
}

// The opening that follows the move-in: the box stays visible and the cells come 0.2 seconds after
// its animation starts. After a tap, OpenRankRewardBoxOnClick waits for the animation to finish
// and hides the box.
void GeneralRewardBoxLayer::OpenRankRewardBox() {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    if (auto* box = c->RankBoxAnime.Get()) {
        box->Owner()->SetActive(true);
        box->SetAnimation("kai", false);
    }
    if (SceneObject* fw = c->RankFirework.Get()) fw->SetActive(true);
    AudioManager::GetInstance()->PlayClip(ClipType::DC_GetReward_02);
    Later(this, 0.2f, [this] {
        Vibrate();
        if (SceneObject* panel = _LayerCtrl->RewardPanel.Get()) panel->SetActive(true);
        Reveal(Placing::Rows, false);
    });
}

void GeneralRewardBoxLayer::OpenThanksGivingBox() {
    if (auto* box = _LayerCtrl->TanksGivingBoxAnime.Get()) {
        box->Owner()->SetActive(true);
        box->SetAnimation("Open", false);  // its event "Open" reveals the cells
    }
}

void GeneralRewardBoxLayer::OpenFestivalGen2Box() {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    // Doesn't go through Reveal, because a single reward has no child in the list to place. It
    // therefore has to grow the button and scale the panel itself.
    if (SingleFestival()) {
        // The single display stays where the move-in left it: no clip, no firework.
        Vibrate();
        SceneObject* panel = c->RewardPanel.Get();
        if (panel) panel->SetActive(true);
        GrowButton(c->CollectBt.Get(), 0.75f);
        if (panel) tween::ScaleTo(panel, FullScale, 1);
        return;
    }
    AudioManager::GetInstance()->PlayClip(ClipType::Festival_get_Box_rweard_open_gen2);
    OpenBoxRoute(c->FestivalGen2BoxAnime.Get(), c->FestivalGen2FireworK.Get(), "CX", true);
    Reveal(Placing::Festival, true);
}

void GeneralRewardBoxLayer::OpenRewardBox_DeepLink() {
    AudioManager::GetInstance()->PlayClip(ClipType::Festival_get_Box_rweard_open_gen2);
    OpenBoxRoute(_LayerCtrl->DeepLinkBoxAnime.Get(), _LayerCtrl->DeepLinkFireworK.Get(), "CX",
                 true);
    Reveal(Placing::DeepLink, true);
}

void GeneralRewardBoxLayer::OpenCyclicalBox() {
    OpenRowsBox(_LayerCtrl->CyclicalBoxAnime.Get(), _LayerCtrl->CyclicalFireworK.Get());
}
void GeneralRewardBoxLayer::OpenRewardBox_Arena() {
    OpenRowsBox(_LayerCtrl->ArenaBoxAnime.Get(), _LayerCtrl->ArenaFireworK.Get());
}
void GeneralRewardBoxLayer::OpenRewardBox_Extra() {
    OpenRowsBox(_LayerCtrl->ExtraRewardBoxAnime.Get(), _LayerCtrl->ExtraRewardFireworK.Get());
}

// Shared by the recurring festival, the arena and the extra reward, which differ just in their box
// and firework. For these three Reveal takes a skin cell into account when it places the rows.
void GeneralRewardBoxLayer::OpenRowsBox(engine::anim::SkeletonAnimation* box,
                                        SceneObject* firework) {
    AudioManager::GetInstance()->PlayClip(ClipType::Cyclical_Reward_Open);
    OpenBoxRoute(box, firework, "CX", true);
    Reveal(Placing::Rows, true);
}

void GeneralRewardBoxLayer::OpenRewardBox_Free() {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    if (SceneObject* panel = c->RewardPanel.Get()) panel->SetActive(true);
    if (ui::Image* bg = c->BgImage.Get()) tween::ColorTo(bg, {0, 0, 0, 0.9f}, 0.3f);
    SceneObject* list = c->RewardList.Get();
    // InitReward_Free makes one cell, so one child is the normal case. No other code here shows a
    // button for this source, so with another number of children nothing can be collected.
    if (list && list->ChildCount() == 1) {
        // The tween may end after the button has gone; the handle then gives null, which
        // GrowButton accepts. This is the one source that collects with the upper button.
        engine::Handle<SceneObject> bt(c->TopToCollectBt.Get());
        tween::ScaleTo(list->Child(0), FullScale, kEnlargeTime)
            .SetEase(tween::Ease::OutBack)
            .OnComplete([this, bt] { GrowButton(bt.Get(), 0.5f); });
    }
    if (SceneObject* panel = c->RewardPanel.Get()) tween::ScaleTo(panel, FullScale, 1);
}

// Lets the player open the rank box by tapping, before the move-in opens it. Other sources and a
// box that is already open ignore the tap.
void GeneralRewardBoxLayer::OpenRankRewardBoxOnClick(SceneObject*) {
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    if (Source != ReawrdBoxType::NewRankReawrd || Opened) return;
    Opened = true;
    if (SceneObject* bt = c->OpenRankBoxBt.Get()) {
        if (auto* button = bt->GetComponent<ui::Button>()) button->interactable = false;
        bt->SetActive(false);
    }
    auto* box = c->RankBoxAnime.Get();
    if (SceneObject* fw = c->RankFirework.Get()) fw->SetActive(true);
    if (!box) {
        Reveal(Placing::Rows, true);
        return;
    }
    // Stops what the box is playing, since the listener below doesn't compare names and would take
    // the end of another animation for the opening.
    box->ClearTracks();
    // The same id scheme as in EnterBox: it clears itself on the first completion and is removed
    // later through the queue.
    auto id = std::make_shared<int>(-1);
    *id = box->onComplete.AddListener([this, box, id](const std::string&) {
        if (*id < 0) return;
        const int listener = *id;
        *id = -1;
        Later(this, 0, [box, listener] { box->onComplete.RemoveListener(listener); });
        Vibrate();
        box->Owner()->SetActive(false);
        if (SceneObject* panel = _LayerCtrl->RewardPanel.Get()) panel->SetActive(true);
        Reveal(Placing::Rows, true);
    });
    box->SetAnimation("kai", false);
}

void GeneralRewardBoxLayer::EventOpenThanksGivingBox() {
    // The event can be raised again after the cells are out; Revealed stops that, and Reveal tests
    // the same flag once more after the delay.
    if (Source != ReawrdBoxType::Thanksgiving || Revealed) return;
    AudioManager::GetInstance()->PlayClip(ClipType::DC_GetReward_02);
    if (SceneObject* fw = _LayerCtrl->ThinksGivingFirework.Get()) fw->SetActive(true);
    Later(this, 0.2f, [this] {
        Vibrate();
        if (SceneObject* panel = _LayerCtrl->RewardPanel.Get()) panel->SetActive(true);
        Reveal(Placing::Thanksgiving, false);
    });
}

// Gives one place per cell, in the order of the list's children: x, y, the delay before it sets
// off and the time its move takes. It reads no state of the view, so Reveal passes in what counts,
// and it must have put the skin cell last already when `skin` is true.
std::vector<GeneralRewardBoxLayer::Place> GeneralRewardBoxLayer::Places(Placing placing, int n,
                                                                        bool skin, bool medal) {
    // The row's height, the two-cell spread and second height, the three-cell
    // spread and third height.
    float rowY = 350, x2 = 200, y2 = 350, x3 = 200, y3 = 350;
    bool skinAware = true;
    if (placing == Placing::Thanksgiving) {
        rowY = y2 = y3 = 250;
        skinAware = false;
    }
    if (placing == Placing::Festival) {
        // The festival box spreads two cells wider when one is a skin and puts a medal's row end
        // at 325. With two cells and a medal the places are (-200, 350) and (200, 325).
        x2 = skin ? 250 : 200;
        y2 = medal && !skin ? 325 : 350;
        x3 = 300;
        y3 = medal ? 325 : 350;
    }
    if (!skinAware) skin = false;
    std::vector<Place> p;
    switch (n) {
        case 1:
            p = {{0, rowY, 0, kMoveTime}};
            break;
        case 2:
            p = {{-x2, rowY, 0, kMoveTime}, {x2, y2, 0, 0.5f}};
            break;
        case 3:
            // With a skin the last place is the upper one at (0, 150), which is the skin's since
            // Reveal sorts it to the end. Without one the three cells stand in a single row.
            if (skin)
                p = {{200, -200, 0, kMoveTime},
                     {-200, -200, 0.1f, kMoveTime},
                     {0, 150, 0.3f, kMoveTime}};
            else
                p = {{-x3, rowY, 0, kMoveTime},
                     {0, rowY, 0.1f, kMoveTime},
                     {x3, y3, 0.2f, kMoveTime}};
            break;
        case 4:
            // The same four spots in both cases, but the upper one is the last place with a skin
            // and the first place without.
            if (skin)
                p = {{-200, -200, 0, kMoveTime},
                     {0, -200, 0.1f, kMoveTime},
                     {200, -200, 0.2f, kMoveTime},
                     {0, 150, 0.3f, kMoveTime}};
            else
                p = {{0, 150, 0, kMoveTime},
                     {-200, -200, 0.1f, kMoveTime},
                     {0, -200, 0.2f, kMoveTime},
                     {200, -200, 0.3f, kMoveTime}};
            break;
        // For the sixth cell, i = 5, this gives x = -100, y = 100 and a delay of 0.3; the delay
        // stops rising there so that long lists don't keep the player waiting.
        default:
            // More than the layouts hold: rows of four from the top, so that all
            // can still be collected.
            for (int i = 0; i < n; ++i)
                p.push_back({-300.0f + 200.0f * static_cast<float>(i % 4),
                             350.0f - 250.0f * static_cast<float>(i / 4),
                             0.1f * static_cast<float>(std::min(i, 3)), kMoveTime});
            break;
    }
    return p;
}

// Spreads the cells from the centre to their places and lets the last one bring up the collect
// button. It works once per view, since several openings may lead here.
void GeneralRewardBoxLayer::Reveal(Placing placing, bool outBack) {
    if (Revealed) return;
    Revealed = true;
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    SceneObject* list = c->RewardList.Get();
    if (!list) return;
    // Counts the children that exist and not Rewards, because a background skin or a failed clone
    // has no child. The list must hold nothing but the cloned cells.
    const int n = static_cast<int>(list->ChildCount());
    // The daily and rank boxes also use the rows but keep their usual places with a skin; the same
    // goes for the thanksgiving box.
    const bool skinAware = placing != Placing::Thanksgiving &&
                           (placing != Placing::Rows || Source == ReawrdBoxType::Cyclical ||
                            Source == ReawrdBoxType::Arena || Source == ReawrdBoxType::ExtraReward);
    if ((n == 3 || n == 4) && skinAware && IsHaveTuebSkin) {
        std::vector<SceneObject*> skins;
        // The skins are gathered first and moved afterwards, as moving a child during the walk
        // would shift the indices. {tube_skin, coins, undo} becomes {coins, undo, tube_skin}.
        for (size_t i = 0; i < list->ChildCount(); ++i)
            if (list->Child(i)->Name() == "tube_skin") skins.push_back(list->Child(i));
        for (SceneObject* s : skins) s->SetAsLastSibling();
    }
    if (n == 0) {
        // Only rewards shown without a cell: the player still collects, and closes the box.
        GrowButton(c->CollectBt.Get(), 0.75f);
        return;
    }
    const auto places = Places(placing, n, skinAware && IsHaveTuebSkin, IsHaveMetal_gen2);
    // The rank box opening by itself and the thanksgiving box move their two
    // cells with the plain ease.
    const bool plain = !outBack && n == 2;
    for (int i = 0; i < n; ++i) {
        // A handle and not a pointer, because the step runs later and the cell may have been
        // destroyed by then.
        engine::Handle<SceneObject> cell(list->Child(static_cast<size_t>(i)));
        const Place place = places[static_cast<size_t>(i)];
        // In all layouts no cell has a longer delay than the last one, so the button waits for the
        // whole set. With three cells and no skin it is fully grown after about 0.2 + 0.75 + 0.75
        // = 1.7 seconds.
        const bool last = i == n - 1;
        Later(this, place.delay, [this, cell, place, last, plain] {
            SceneObject* o = cell.Get();
            if (!o) return;
            auto move = tween::LocalMove(o, {place.x, place.y}, place.moveTime);
            auto grow = tween::ScaleTo(o, FullScale, kEnlargeTime);
            if (!plain) {
                move.SetEase(tween::Ease::OutBack);
                grow.SetEase(tween::Ease::OutBack);
            }
            if (last)
                grow.OnComplete([this] {
                    if (_LayerCtrl) GrowButton(_LayerCtrl->CollectBt.Get(), 0.75f);
                });
        });
    }
    if (SceneObject* panel = c->RewardPanel.Get()) tween::ScaleTo(panel, FullScale, 1);
}

// Shows a collect button and allows collecting just when it has reached full size. CanCollect is
// set nowhere else here, so every opening has to end in this method or the box can't be collected.
void GeneralRewardBoxLayer::GrowButton(SceneObject* button, float seconds) {
    if (!button) return;
    button->SetActive(true);
    tween::ScaleTo(button, 1.0f, seconds).SetEase(tween::Ease::OutBack).OnComplete([this] {
        CanCollect = true;
    });
}

// ---------------------------------------------------------------- view: collect

void GeneralRewardBoxLayer::OnClick(SceneObject*) {
    // Collecting is set on the first accepted tap and not cleared, so two quick taps on either
    // button can't claim or fly the rewards twice.
    if (ReawrdTypeNum == 0 || !CanCollect || Collecting) return;
    Collecting = true;
    GeneralRewardBoxLayerCtrl* c = _LayerCtrl;
    for (const auto* bt : {&c->CollectBt, &c->TopToCollectBt})
        if (SceneObject* o = bt->Get())
            if (auto* button = o->GetComponent<ui::Button>()) button->interactable = false;
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    // Done for every source, not just the daily box. The grade was already used in LoadRewards.
    DailyChallengeManager::GetInstance()->IsNeedRewardAnime = 0;
    CoinManager* coins = CoinManager::GetInstance();
    switch (Source) {
        case ReawrdBoxType::FestivalGen2:
            // The claim moves the collect index on, so the grant reads it afresh; a
            // refused claim grants nothing, or the stage before would be paid twice.
            // The festival button drops the claimed stage from its badge before the grant.
            if (festival) {
                // For the error gift the test stops at the first half: TempGetReward isn't called,
                // claimed is false and nothing is granted here.
                const bool claimed =
                    !IsErrorGift_gen2 && festival->TempGetReward(festival->curGetRewardIndex());
                if (FestivalEntrance* entrance = festival->entrance.Get())
                    entrance->RefreshEntranceView();
                if (claimed) festival->ApplyGetReward(festival->curGetRewardIndex());
            }
            coins->ChangeCoinView_Fast();
            break;
        case ReawrdBoxType::DeepLink:
            coins->ChangeCoinView_Fast();
            break;
        case ReawrdBoxType::FreeCoins:
            if (ui::Image* bg = c->BgImage.Get()) bg->Owner()->SetActive(false);
            break;
        case ReawrdBoxType::ExtraReward: {
            const auto& extra = CloudCtrlManager::GetInstance()->CurExtraReward;
            // Happens before CollectItem, so the offset is already lowered when the first coin
            // takes off. Extra rewards other than coins leave it alone.
            if (extra.reward == "coins") coins->CoinsOffest -= extra.num;
            break;
        }
        default:
            break;
    }
    // Comes after the switch, so the claim is made even if the view is closed while items are in
    // the air.
    CollectItem();
    for (const auto* bt : {&c->CollectBt, &c->TopToCollectBt})
        if (SceneObject* o = bt->Get()) {
            o->Transform().localScale = {0, 0, 0};
            o->SetActive(false);
        }
}

// Gives 0, 0.3 and 0.6 seconds for the first three rewards and 0.6 for those that follow, so a
// long list doesn't stretch the collecting.
float GeneralRewardBoxLayer::FlightDelay(size_t k) {
    return 0.3f * static_cast<float>(std::min<size_t>(k, 2));
}

void GeneralRewardBoxLayer::CollectItem() {
    // Has to be sized before the first Fly, because Fly may call Landed at once. While it is still
    // empty LogicFixedUpdate can't mistake the box for a finished one.
    AnimeDone.assign(Rewards.size(), 0);
    for (size_t k = 0; k < Rewards.size(); ++k) {
        const float delay = FlightDelay(k);
        if (delay <= 0)
            Fly(k);
        else
            Later(this, delay, [this, k] { Fly(k); });
    }
}

// Sends reward k to its target and makes sure that Landed is called for it once the flight is
// over. The start is the layout's own object for a single festival reward and the reward's cell
// otherwise.
void GeneralRewardBoxLayer::Fly(size_t k) {
    using K = AnimeManager::AnimeItemType;
    const Reward& reward = Rewards[k];
    const K kind = KindOf(reward.name, Source == ReawrdBoxType::FestivalGen2);
    SceneObject* start = nullptr;
    if (SingleFestival())
        start = IsSkin(reward.name) ? _LayerCtrl->FestivalGen2SkinItemObj.Get()
                                    : _LayerCtrl->FestivalGen2BoxObj.Get();
    else if (k < Cells.size())
        start = Cells[k].Get();
    const int count = ToInt(reward.count);
    // For a skin the count is an id and for a medal it names the picture, so the test for a count
    // below 1 applies to neither.
    const bool skin = kind == K::tube_skin || kind == K::bg_skin;
    // A flight that could never call back ends at once, so that the box still closes.
    if (!start || kind == K::Null || (count < 1 && !skin && kind != K::metal)) {
        Landed(k);
        return;
    }
    SceneObject* target = nullptr;
    // Coins go to the icon in the coin bar. The redeemed rewards accept just a bar called
    // "Image_Coin_Bg"; with another bar, or none, the target stays null, as it does for the kinds
    // without a target here.
    if (kind == K::coins)
        if (SceneObject* bar = AnimeManager::CoinBar.Get())
            if (Source != ReawrdBoxType::DeepLink || bar->Name() == "Image_Coin_Bg")
                target = GameFrameWork::SceneObjectHelper::FindTheChildNode(bar, "Image_Icon");
    if (kind == K::metal) target = AnimeManager::ShowroomBt.Get();
    engine::Handle<SceneObject> cell(start);
    // AnimeManager may call back after this view has been destroyed, so the landing checks the
    // weak pointer before it touches the view.
    std::weak_ptr<GameFrameWork::UIHelper::UIViewBase> weak = weak_from_this();
    AnimeManager::GetInstance()->GetItemAnim_2(
        count, kind, target, start,
        [cell] {
            if (SceneObject* o = cell.Get())
                if (auto* group = o->GetComponent<ui::CanvasGroup>())
                    tween::Fade(group, 0, kFadeTime);
        },
        [this, weak, k] {
            if (weak.lock()) Landed(k);
        });
}

void GeneralRewardBoxLayer::Landed(size_t k) {
    if (k >= AnimeDone.size()) return;
    // Setting the mark a second time changes nothing, so a repeated callback for the same reward
    // does no harm.
    AnimeDone[k] = 1;
    // The cells are destroyed together, after the last landing, and not one by one while other
    // flights may still start from theirs.
    if (std::count(AnimeDone.begin(), AnimeDone.end(), 0) > 0) return;
    if (SingleFestival()) return;  // the single display belongs to the layout
    for (auto& cell : Cells)
        if (SceneObject* o = cell.Get()) engine::Destroy(o);
}

// ---------------------------------------------------------------- view: close

void GeneralRewardBoxLayer::LogicFixedUpdate() {
    // Checked on each update in place of closing from Landed. Closed makes it a one-time step, and
    // the error board is left open until it is confirmed.
    if (Closed || !_LayerCtrl || Source == ReawrdBoxType::FestivalGen2_Error) return;
    const bool nothing = Rewards.empty();
    // AnimeDone has the size of Rewards just after CollectItem has run, so before the tap this is
    // false and the box waits for the player.
    const bool allLanded = ReawrdTypeNum >= 1 && AnimeDone.size() == Rewards.size() &&
                           std::count(AnimeDone.begin(), AnimeDone.end(), 0) == 0;
    if (nothing || allLanded) Close();
}

// Closes the view first and informs the others afterwards, so a receiver that opens another view
// doesn't find this one still up.
void GeneralRewardBoxLayer::Close() {
    Closed = true;
    // Copied before the close, since the view may be released by it and the switch below must not
    // read a member then.
    const ReawrdBoxType source = Source;
    OpenViewManager::CloseGeneralRewardBoxLayer();
    Messenger::Broadcast(GameDef::MSG_FESTIVAL_REFRESH_SECOND_PANEL_GEN2);
    switch (source) {
        case ReawrdBoxType::NewRankReawrd:
            // The rank reward is taken here, after the view has closed, while the festival's stage
            // is claimed in OnClick.
            LocalRankManager::GetInstance()->GetReward();
            break;
        case ReawrdBoxType::Thanksgiving:
            Messenger::Broadcast(GameDef::MSG_COLLET_FESTICVAL_REWARD);
            break;
        case ReawrdBoxType::DeepLink:
            Messenger::Broadcast(GameDef::MSG_DEEPLINK_FINISHED);
            break;
        case ReawrdBoxType::Cyclical:
            // The manager is told first, the coin display is refreshed next and the message goes
            // out last, so its receivers see both already up to date.
            CyclicalFestivalManager::GetInstance()->OnRewardsCollected();
            CoinManager::GetInstance()->ChangeCoinView_Fast();
            Messenger::Broadcast(GameDef::MSG_CYCLICAL_REWARD_ANIME_DONE_SETP_2);
            break;
        case ReawrdBoxType::Arena:
            Messenger::Broadcast(GameDef::MSG_ARENA_REWARD_ANIME_DONE);
            break;
        case ReawrdBoxType::ExtraReward:
            Messenger::Broadcast(GameDef::MSG_EXTRAREWARD_FINISHED);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- view: the error gift

void GeneralRewardBoxLayer::ConfirmErrorGift(SceneObject*) {
    // Source changes further down, so a second tap on the confirm button ends here.
    if (Source != ReawrdBoxType::FestivalGen2_Error) return;
    festival = FocusUnit();
    // Without a focused festival or a stored reward this uses an empty Product.
    FestivalGen2Data =
        NeedRewardData(festival && festival->needReward ? *festival->needReward : Product());
    // ArcMoveIn reads these two, so the item starts at the world origin with size zero and grows
    // from there.
    GameDef::SmallRewardBoxPos_FestivalGen2 = {};
    GameDef::SmallRewardBoxScale_FestivalGen2 = {};
    if (SceneObject* board = _LayerCtrl->FestivalRewardCheckBoard_Gen2.Get())
        board->SetActive(false);
    // Makes OnClick leave out the festival claim when this gift is collected.
    IsErrorGift_gen2 = true;
    // Has to be set before the cells are built, because SingleFestival and NewCell test for this
    // source. It also lets LogicFixedUpdate work again, which closes the view if Rewards turns out
    // empty.
    Source = ReawrdBoxType::FestivalGen2;
    InitReward_FestivalGen2(FestivalGen2Data.Count, FestivalGen2Data.nameStr,
                            FestivalGen2Data.CoutnStr);
    if (!Rewards.empty()) StartMoveIn();
}
