// AnimeManager: the reward icon lookups shared by the reward screens, and the
// item fly that scatters a reward's icons along curves to where they go.

#include <cmath>
#include <memory>
#include <string>

#include "economy/CoinManager.h"
#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/GameUIManager.h"
#include "levels/RemoteBottleManager.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"
#include "shell/screens/MyBezier.h"

using GameFrameWork::GameDef;
using GameFrameWork::AssetHelper::AssetManager;
using GameFrameWork::UIHelper::LayerPriority;
namespace tween = engine::tween;
namespace ui = engine::ui;

namespace {

using Picture = AnimeManager::Picture;

// The atlas string goes to the loader exactly as given. The reward icons use the default
// "general", while the medal lookups pass "General", so keep the case when adding a lookup.
Picture General(const std::string& name, const char* atlas = "general") {
    return AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas("general", "general", atlas, name,
                                                                  true);
}
// Answers null until the festival has bound its atlas, so callers must cope with an empty picture.
Picture Festival(const std::string& name) {
    const auto& atlas = GameDef::SpriteAtlasFestivalGen2;
    return atlas ? atlas->GetSprite(name) : nullptr;
}
// A missing index becomes a null picture, and the shared map is left as it was.
Picture FromMap(const std::map<int, std::shared_ptr<engine::Sprite>>& pictures, int index) {
    auto it = pictures.find(index);
    return it == pictures.end() ? nullptr : it->second;
}
Picture BottleFestival(int index) {
    return FromMap(RemoteBottleManager::GetInstance()->BottleFestival, index);
}
Picture BottleFestivalBig(int index) {
    return FromMap(RemoteBottleManager::GetInstance()->BottleFestivalBig, index);
}

// The general atlas's picture of a prop name, as the recurring-festival and
// arena lookups name them.
Picture ByPropName(const std::string& name, int bottleIndex, bool& known) {
    // Assumed known until no name matches. The flag lets callers tell an unknown name from a known
    // one whose picture is missing, since both come back as null.
    known = true;
    if (name == "Undo") return General("undo_big");
    if (name == "Faucet") return General("faucet_big");
    if (name == "ShopCoin") return General("coins_big");
    if (name == "Tube_Skin") return BottleFestival(bottleIndex);
    known = false;
    return nullptr;
}

// Indexed by the tier worked out in GetRewardMetalIcon_festivalGen2. Entry 0 stands for no tier
// and keeps tiers 1 to 3 lined up with their names.
const char* const kMedalTiers[] = {"", "tong", "yin", "jin"};

// Hands over only the sprite's name. A missing object, image or picture leaves the image as it
// was, so the result of FindChild can be passed without a check.
void SetPicture(engine::SceneObject* object, const Picture& picture) {
    if (!object) return;
    auto* image = object->GetComponent<ui::Image>();
    if (!image || !picture) return;
    image->sprite = picture->Name();
}

}  // namespace

// ---------------------------------------------------------------- reward icons

Picture AnimeManager::GetRewardIcon(int rewardIndex, int bottle_index) {
    switch (rewardIndex) {
        case 1:
            return General("undo_big");
        case 6:
            return General("faucet_big");
        case 7:
            return General("coins_big");
        case 8:
            return BottleFestivalBig(bottle_index);
        default:
            engine::Log::Error("GetRewardIcon index error");
            return nullptr;
    }
}

Picture AnimeManager::GetRewardIcon(const std::string& rewardName, int bottle_index) {
    // A bottle index above 100 has its own picture in the bottle map. Index 100 or less falls
    // through to the general atlas, so 101 looks in BottleFestivalBig and 100 asks for
    // "tube_skin_big".
    if (rewardName == "tube_skin" && bottle_index > 100) return BottleFestivalBig(bottle_index);
    return General(rewardName + "_big");
}

Picture AnimeManager::GetRewardIcon_festivalGen2(int rewardIndex, int bottle_index) {
    // Without the atlas the answer is null with no log line, even for case 8, which reads the
    // bottle map instead. The error below is kept for an index that has no case.
    if (!GameDef::SpriteAtlasFestivalGen2) return nullptr;
    switch (rewardIndex) {
        case 1:
            return Festival("undo_festival");
        case 6:
            return Festival("faucet_festival");
        case 7:
            return Festival("coins_festival");
        case 8:
            return BottleFestival(bottle_index);
        default:
            engine::Log::Error("GetRewardIcon index error");
            return nullptr;
    }
}

Picture AnimeManager::GetRewardIcon_festivalGen2(const std::string& rewardstr, int bottle_index) {
    // The names here are lower case ("undo", "coins"). ByPropName matches other spellings ("Undo",
    // "ShopCoin"), so a name that works in one lookup may be unknown to the other.
    if (!GameDef::SpriteAtlasFestivalGen2) return nullptr;
    if (rewardstr == "undo") return Festival("undo_festival");
    if (rewardstr == "faucet") return Festival("faucet_festival");
    if (rewardstr == "coins") return Festival("coins_festival");
    if (rewardstr == "tube_skin") return BottleFestival(bottle_index);
    engine::Log::Error("GetRewardIcon index error " + rewardstr);
    return nullptr;
}

Picture AnimeManager::GetRewardIcon_Cyclical(const std::string& rewardstr, int bottle_index) {
    // Asked only once the festival has bound its atlas, even for the general pictures.
    if (!GameDef::SpriteAtlasFestivalGen2) return nullptr;
    bool known = false;
    Picture picture = ByPropName(rewardstr, bottle_index, known);
    // Tests the flag and not the picture: a known name with a missing sprite returns null without
    // a log line.
    if (!known) engine::Log::Error("GetRewardIcon index error " + rewardstr);
    return picture;
}

Picture AnimeManager::GetRewardNormalIcon_Cyclical(const std::string& rewardstr, int bottle_index) {
    return GetRewardIcon_Cyclical(rewardstr, bottle_index);
}

Picture AnimeManager::GetRewardIcon_Arena(const std::string& rewardstr, int bottle_index) {
    // Needs no festival atlas, because ByPropName reads only the general atlas and the bottle map.
    // An unknown name is a warning here, not an error as in the cyclical lookup.
    bool known = false;
    Picture picture = ByPropName(rewardstr, bottle_index, known);
    if (!known) engine::Log::Warning("GetRewardIcon index error " + rewardstr);
    return picture;
}

Picture AnimeManager::GetRewardNormalIcon_Arena(const std::string& rewardstr, int bottle_index) {
    // ByPropName knows coins only as "ShopCoin". Without this line "coins" would log a warning and
    // give no picture.
    if (rewardstr == "coins") return General("coins_big");
    return GetRewardIcon_Arena(rewardstr, bottle_index);
}

// Picks the medal picture from one of three places: a local level number split into tier and step,
// a local name used whole, or the festival atlas. It then dresses "back" and its "Num" child to
// match.
void AnimeManager::GetRewardMetalIcon_festivalGen2(engine::SceneObject* back,
                                                   const std::string& rewardStr, bool isLocal,
                                                   float scale, bool needSplit) {
    if (!back) return;
    Picture picture;
    int tier = 0, step = 0;
    if (isLocal) {
        if (needSplit) {
            // Text that does not start with a number gives 0, which is out of range and so ends at
            // the placeholder.
            const int n = std::atoi(rewardStr.c_str());
            // Levels outside 1 to 15 have no tier and show the placeholder.
            if (n >= 1 && n <= 15) {
                // Integer division groups the levels in fives: 1 to 5 are tier 1, 6 to 10 tier 2,
                // 11 to 15 tier 3. Level 7 gives tier (7 + 4) / 5 = 2 and step (7 - 1) % 5 + 1 =
                // 2.
                tier = (n + 4) / 5;
                step = (n - 1) % 5 + 1;
                picture = General(std::string("huizhang_") + kMedalTiers[tier], "General");
            }
        } else {
            picture = General("huizhang_" + rewardStr, "General");
        }
    } else {
        picture = Festival("huizhang_" + rewardStr);
    }
    // Catches every lookup that came back empty: a level out of range, a name the atlas lacks, or
    // a festival atlas not bound yet.
    if (!picture) picture = General("huizhang_jiazai", "General");
    SetPicture(back, picture);
    engine::SceneObject* num = back->FindChild("Num");
    if (num) {
        // A level without a tier has no step: its "Num" would show a stale or blank picture.
        num->SetActive(needSplit && tier > 0);
        // The tier is above 0 only on the split path, so the empty entry of kMedalTiers is never
        // used here. Level 7 asks for "huizhang_yin2".
        if (tier > 0)
            SetPicture(num,
                       General(std::string("huizhang_") + kMedalTiers[tier] + std::to_string(step),
                               "General"));
    }
    // Sets the scale outright, so calling this again on the same object does not compound it.
    back->Transform().localScale = {scale, scale, scale};
}

// ---------------------------------------------------------------- item fly

int AnimeManager::ItemPieceCount(int count) {
    // Up to ten items fly one piece each; anything more flies a flat 20. So 10 gives 10, 11 gives
    // 20 and 500 gives 20. Zero and negative counts pass through, and ItemFly stops on them.
    return count <= 10 ? count : 20;
}

void AnimeManager::GetItemAnim_2(int count, AnimeItemType item, engine::SceneObject* target,
                                 engine::SceneObject* startObj, Callback OneLastCallBack,
                                 Callback allFinishCallBack) {
    // Each public overload only tags its call with a FlyMember. ItemFly reads that tag to choose
    // positions, sound, bundle release and what happens on landing.
    ItemFly(FlyMember::TwoCallbacks, count, item, target, startObj, std::move(OneLastCallBack),
            std::move(allFinishCallBack));
}

void AnimeManager::GetItemAnim_2(int count, AnimeItemType item, engine::SceneObject* target,
                                 engine::SceneObject* startObj) {
    ItemFly(FlyMember::NoCallback, count, item, target, startObj, nullptr, nullptr);
}

void AnimeManager::GetItemAnim_2(int count, AnimeItemType item, engine::SceneObject* target,
                                 engine::SceneObject* startObj, Callback allFinishCallBack) {
    // The single callback is the finishing one; there is nothing to run at launch.
    ItemFly(FlyMember::OneCallback, count, item, target, startObj, nullptr,
            std::move(allFinishCallBack));
}

void AnimeManager::GetItemAnim(int count, AnimeItemType item, Callback allFinishCallBack) {
    // With neither target nor start object, the pieces leave from the root's origin and go to the
    // default end point.
    ItemFly(FlyMember::Plain, count, item, nullptr, nullptr, nullptr, std::move(allFinishCallBack));
}

// Works out start and end in the root's local space first, then loads the item's bundle, and
// builds and launches the pieces once that load reports back. On each early return that logs an
// error neither callback runs, so callers cannot count on being told of a flight that never
// started.
void AnimeManager::ItemFly(FlyMember member, int count, AnimeItemType item,
                           engine::SceneObject* target, engine::SceneObject* startObj,
                           Callback oneLast, Callback allFinish) {
    auto* uiManager = GameFrameWork::UIHelper::GameUIManager::GetInstance();
    engine::SceneObject* coinRoot = uiManager->GetUIViewRoot();
    if (!coinRoot) {
        engine::Log::Error("AnimeManager: no screen root for the item fly");
        return;
    }
    const engine::Vector2 size = GameDef::GetInstance()->realSize;
    // Brings a world position into the root's own space, where the pieces live, and flattens it to
    // z 0.
    auto inRoot = [coinRoot](const engine::SceneObject& o) {
        const engine::Vector2 p = ui::WorldToLocal(*coinRoot, ui::WorldPosition(o));
        return engine::Vector3{p.x, p.y, 0};
    };
    engine::Vector3 startpos{};
    // The default end lies 100 units beyond half the height: a height of 1920 gives y = 1060.
    engine::Vector3 endPos{0, size.y * 0.5f + 100, 0};
    if (member != FlyMember::Plain) {
        // Only coins head for the target. Other items keep the default end point even when a
        // target is passed.
        if (item == AnimeItemType::coins && target) endPos = inRoot(*target);
        if (startObj) startpos = inRoot(*startObj);
    }
    const bool skins = item == AnimeItemType::tube_skin || item == AnimeItemType::bg_skin;
    if (skins) {
        // SkinFly moves the start object itself and makes no pieces, so it cannot work without
        // one.
        if (member != FlyMember::TwoCallbacks || !startObj) {
            engine::Log::Error("AnimeManager: a skin flies only with its start object");
            return;
        }
        // The skin leaves towards the upper left: a 1080 by 1920 size gives (-690, 1110). The
        // launch callback is not passed on, so only the finishing one runs for a skin.
        SkinFly(startObj, startpos, {-(size.x * 0.5f) - 150, size.y * 0.5f + 150, 0},
                std::move(allFinish));
        return;
    }
    auto name = AnimeItemNameDic.find(item);
    if (name == AnimeItemNameDic.end()) {
        engine::Log::Error("AnimeManager: no icon for item kind " +
                           std::to_string(static_cast<int>(item)));
        return;
    }
    const std::string itemName = name->second;
    // For a medal the count is its level, not an amount, which changes how it is used below.
    const bool medal = member == FlyMember::TwoCallbacks && itemName == "metal";
    // The bundle may arrive after the root has been destroyed. The handle lets the loaded callback
    // find that out, where a raw pointer could not.
    const engine::Handle<engine::SceneObject> root(coinRoot);
    // Captures by value, since ItemFly's locals may be gone when the bundle arrives. It moves the
    // finishing callback out when it runs, so it is good for one run only.
    auto fly = [member, count, item, itemName, medal, root, startpos, endPos,
                oneLast = std::move(oneLast),
                allFinish = std::move(allFinish)](const std::string&) mutable {
        engine::SceneObject* parent = root.Get();
        auto* assets = AssetManager::GetInstance();
        auto text = assets->LoadObject<engine::TextAsset>("item", itemName, itemName, false);
        auto tpl =
            text ? ui::LayoutTemplate::Parse(text->Text(), "item/" + itemName) : std::nullopt;
        // Comes after the parse, because from here on only the parsed template is needed.
        if (member == FlyMember::Plain) assets->DisposeAssetBundle("item", itemName, false);
        if (!parent || !tpl) {
            engine::Log::Error("AnimeManager: no icon template item/" + itemName);
            return;
        }
        General(itemName + "_big");  // cached for the screens that show the reward next
        int units = count;
        // A medal's count must not decide the number of pieces: level 12 would otherwise send out
        // 20 medals.
        if (medal) units = 1;
        const int pieces = ItemPieceCount(units);
        // A count of zero or less ends here, and neither callback runs.
        if (pieces < 1) return;
        AnimeManager* self = AnimeManager::GetInstance();
        const engine::Vector3 endScale{0.5f, 0.5f, 0.5f};
        // Every piece's completion handler holds this one callback, which keeps it alive until the
        // last of them is gone.
        auto shared = std::make_shared<Callback>(std::move(allFinish));
        engine::Random& random = engine::Random::Shared();
        // The first piece waits 0.1 s and each later one 0.015 to 0.03 s more, so the last of 20
        // sets off after 0.385 to 0.67 s. All flights take the same time, which makes the last
        // piece launched also the last to land; the "last" test below relies on that.
        float wait = 0.1f;
        for (int k = 0; k < pieces; ++k) {
            if (k > 0) wait += random.Range(0.015f, 0.03f);
            engine::SceneObject* piece = tpl->Instantiate(parent);
            if (!piece) return;
            if (auto* canvas = piece->GetComponent<ui::Canvas>())
                self->SetCanvesLayer(canvas, LayerPriority::PriorityCommonMessageBoxTips_50,
                                     member == FlyMember::Plain ? 0 : 99);
            if (medal) {
                if (engine::SceneObject* halo = piece->FindChild("HaloCtrl"))
                    halo->SetActive(false);
                const float f = PlayerSavedSetManager::GetInstance()->SetHWRelate().x;
                // The factor is applied twice, so a value of 0.5 shrinks the medal to a quarter of
                // MetalScale.
                const float s = AnimeManager::MetalScale * f * f;
                // Levels below 16 use the local pictures, split into tier and step; from 16 on the
                // festival atlas is asked for "huizhang_huodong". A count of 0 is still local, has
                // no tier and shows the placeholder.
                const bool local = count < 16;
                const std::string which = local ? std::to_string(count) : "huodong";
                // A template lacking one of these children is fine: the call returns at once on
                // null.
                for (const char* child : {"metal", "Image"})
                    self->GetRewardMetalIcon_festivalGen2(piece->FindChild(child), which, local, s,
                                                          local);
            } else {
                // Starts at nothing so that the first tween below makes the piece pop up.
                piece->Transform().localScale = {0, 0, 0};
            }
            // Sideways offset of the curve's middle point. The random range fans the pieces out,
            // while a medal flies the same offset each time.
            const float ox = medal ? 200 : random.Range(-450.0f, 450.0f);
            const float oy = medal ? 200 : random.Range(-450.0f, 450.0f);
            const engine::Vector3 p0{startpos.x, startpos.y, 0};
            ui::SetLocalPosition(*piece, {p0.x, p0.y});
            if (engine::SceneObject* own = piece->FindChild(itemName))
                if (auto* image = own->GetComponent<ui::Image>()) image->color = {1, 1, 1, 0};
            const engine::Vector3 d = endPos - p0;
            const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // Start and end can coincide. The threshold avoids dividing by zero, and the curve is
            // then bent by the offset alone.
            const engine::Vector3 dir = length > 0.00001f
                                            ? engine::Vector3{d.x / length, d.y / length, 0}
                                            : engine::Vector3{};
            // The middle control point is halfway along the line plus the offset. From (0, 0) to
            // (0, 1060) with an offset of (200, -100) it is (200, 430).
            engine::Vector3 p1 = p0 + dir * (length * 0.5f) + engine::Vector3{ox, oy, 0};
            p1.z = 0;
            std::vector<engine::Vector3> points = MyBezier(p0, p1, endPos, 10).vertexs;
            // Ends the path exactly on the end point, wherever the curve's last sample falls.
            points.push_back(endPos);
            // One sound for the whole flight, with the first piece. It is given the number of
            // pieces, not the reward count.
            if (k == 0 && member != FlyMember::Plain && AudioManager::HasInstance())
                AudioManager::Instance()->PlayRewardClip(pieces, item);
            // Runs while the last piece is being launched, before its delay is over, and so well
            // before anything has landed.
            if (k == pieces - 1 && oneLast) oneLast();
            // A plain piece grows to 0.8 at once, without the launch delay, then shrinks to half
            // size after a further pause. A medal shrinks with the same delay, time and easing as
            // its flight, so both end together.
            if (!medal)
                tween::ScaleTo(piece, 0.8f, 0.4f).OnComplete([piece, endScale] {
                    tween::ScaleTo(piece, endScale, ItemMoveTime * 0.5f)
                        .SetDelay(ItemMoveTime * 0.5f);
                });
            else
                tween::ScaleTo(piece, endScale, ItemMoveTime)
                    .SetEase(tween::Ease::OutCubic)
                    .SetDelay(wait);
            const bool last = k == pieces - 1;
            tween::LocalPath(piece, std::move(points), ItemMoveTime)
                .SetEase(tween::Ease::OutCubic)
                .SetDelay(wait)
                .OnComplete([member, item, last, piece, shared] {
                    const bool coins = item == AnimeItemType::coins;
                    switch (member) {
                        case FlyMember::TwoCallbacks:
                            // The bars roll to the balance the coins went to.
                            if (last && coins) CoinManager::GetInstance()->ChangeCoinView();
                            // Runs after the balance has been refreshed, so the callback comes
                            // second here.
                            if (last && *shared) (*shared)();
                            break;
                        case FlyMember::NoCallback:
                            // No "last" test: the balance is refreshed as each piece lands,
                            // whatever the item is.
                            CoinManager::GetInstance()->ChangeCoinView();
                            break;
                        case FlyMember::OneCallback:
                            if (last) {
                                // The piece goes before the callback runs and the balance is
                                // refreshed after it. The return skips the shared Destroy below,
                                // which would otherwise get the same piece twice.
                                engine::Destroy(piece);
                                if (*shared) (*shared)();
                                CoinManager::GetInstance()->ChangeCoinView();
                                return;
                            }
                            break;
                        case FlyMember::Plain:
                            if (last && *shared) (*shared)();
                            break;
                    }
                    engine::Destroy(piece);
                });
        }
    };
    const std::string key = AssetManager::BundleKey("item", itemName);
    AssetManager::GetInstance()->LoadAssetBundle(
        "item", itemName, [key, fly = std::move(fly)](const std::string& loaded) mutable {
            // The loader reports a bundle key; only the key of this item's bundle starts the
            // flight.
            if (loaded == key) fly(loaded);
        });
}

// Flies the caller's own object, not a copy, and does not destroy it. After landing it stays at
// the end point, shrunk and turned, for the caller to deal with.
void AnimeManager::SkinFly(engine::SceneObject* startObj, engine::Vector3 startpos,
                           engine::Vector3 endPos, Callback allFinish) {
    ui::Canvas* canvas = startObj->GetComponent<ui::Canvas>();
    // The sorting set below needs a canvas, so an object without one is given one, which it keeps
    // afterwards.
    if (!canvas) canvas = startObj->AddComponent<ui::Canvas>();
    canvas->overrideSorting = true;
    SetCanvesLayer(canvas, LayerPriority::PriorityCommonMessageBoxTips_50, 99);
    startObj->Transform().localScale = {0, 0, 0};
    ui::SetLocalPosition(*startObj, {startpos.x, startpos.y});
    // Delayed by the same 0.1 s as the move, so the sound comes as the skin sets off.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [] {
            if (AudioManager::HasInstance()) AudioManager::Instance()->PlayClip(ClipType::getItem);
        },
        0.1f);
    // Must be set before the tween below, which shrinks from the current scale. Shrinking and
    // turning begin at once, 0.1 s ahead of the move, and so end 0.1 s before it.
    startObj->Transform().localScale = {0.8f, 0.8f, 0.8f};
    tween::ScaleTo(startObj, 0.25f, ItemMoveTime);
    tween::Rotate(startObj, 25, ItemMoveTime);
    tween::LocalMove(startObj, {endPos.x, endPos.y}, ItemMoveTime)
        .SetEase(tween::Ease::OutQuad)
        .SetDelay(0.1f)
        .OnComplete([finish = std::move(allFinish)] {
            if (finish) finish();
            CoinManager::GetInstance()->ChangeCoinView();
        });
}
