// Play screen: the faces of the prop buttons (count, price, video mark or the
// unlimited badge with its time), the unlimited-use props, the video prompts
// that let the SDK load a video before the press, and the timed coin video.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "economy/CoinManager.h"
#include "economy/MobileRewardManager.h"
#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "framework/ui/UIGray.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayManagers.h"
#include "play/PlayNeighbours.h"
#include "play/VideoAwards.h"
#include "puzzle/Level.h"
#include "remote/MonetizeManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using play::LM;
using play::PlayNeighbours;
using play::VIDEO_INDEX;
using puzzle::PropType;

namespace {

// Draws each prop button from the owned count, the monetization switches and any running unlimited
// buff, and asks the SDK to get a video ready when a button starts to offer one. RefreshPropUI is
// the centre: the other refresh methods and the reward callbacks go through it, and it finds the
// button again on each call. InfinitePropDic, which maps a prop to its buff key, decides whether
// the ordinary face or the badge is shown. The prompt methods read the video mark that
// RefreshPropUI has set, so faces have to be drawn before prompts are asked for. Reward flights
// and the timed coin video make up the rest.
bool RemoveMonetiza() {
    return MonetizeManager::GetInstance()->IsRemoveMonetiza;
}
// With no level loaded this is false, so the faucet then gets its normal sprite and is not greyed.
bool FogLevel() {
    const puzzle::Level* level = LM()->CurLevel.get();
    return level && (level->IsDF || level->IsAllDF);
}

// What differs between props on an otherwise shared face. The price is display text only: changing
// it does not change AddPrice or FaucetPrice, which the click handlers test.
struct Face {
    const char* price;
    VIDEO_INDEX video;
};
Face FaceOf(PropType type) {
    switch (type) {
        case PropType::Add:
            return {"150", VIDEO_INDEX::Add};
        case PropType::Undo:
            return {"30", VIDEO_INDEX::Undo};
        case PropType::Faucet:
            return {"70", VIDEO_INDEX::Faucet};
        default:
            return {"0", VIDEO_INDEX::Null};
    }
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}
void SetText(engine::SceneObject* object, const std::string& text) {
    if (!object) return;
    if (auto* t = object->GetComponent<engine::ui::Text>()) t->text = text;
}
// Accepts a null parent and may return null, as SetActive and SetText accept a null object.
// Lookups can therefore be chained, and a layout that lacks one part simply leaves that part
// undrawn.
engine::SceneObject* Find(engine::SceneObject* parent, const char* name) {
    return parent ? GameFrameWork::SceneObjectHelper::FindTheChildNode(parent, name) : nullptr;
}

}  // namespace

// Minutes are not folded into hours, so 75 seconds gives "01:15" and 3661 gives "61:01". A buff
// that has already run out gives "00:00" instead of a negative time.
std::string GameLayer::BuffTimeText(long long seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

// Looks in the bottom bar first, then in the first child of the prop mask, because the shuffle and
// faucet modes move their button there while a bottle is being chosen. Without the second lookup a
// refresh during such a mode would find no button.
engine::SceneObject* GameLayer::FindPropButton(PropType type) const {
    GameLayerCtrl* c = Ctrl();
    if (!c) return nullptr;
    const std::string name = PropManager::PropName(type) + "Btn";
    if (engine::SceneObject* bar = c->BottomButtons.Get())
        if (engine::SceneObject* b = bar->FindChild(name)) return b;
    if (engine::SceneObject* mask = c->PropMask.Get())
        if (mask->ChildCount() > 0) return mask->Child(0)->FindChild(name);
    return nullptr;
}

// ---------------------------------------------------------------- faces

void GameLayer::RefreshPropUI(PropType type) {
    engine::SceneObject* button = FindPropButton(type);
    if (!button) return;
    engine::SceneObject* times = Find(button, "Times");
    engine::SceneObject* video = Find(button, "Video");
    engine::SceneObject* priceBg = Find(button, "Image_PriceBg");
    engine::SceneObject* infinite = Find(button, "Infinite");
    engine::SceneObject* timeBg = Find(button, "Image_TimeBg");
    const int n = PropManager::GetInstance()->GetCount(type);
    const Face face = FaceOf(type);
    auto* image = button->GetComponent<engine::ui::Image>();
    auto* assets = GameFrameWork::AssetHelper::AssetManager::GetInstance();
    // The sprite is assigned only once its bundle is loaded; until then the button keeps the
    // picture it has.
    if (type == PropType::Add && image && assets->AssetBundleLoaded("gamelayer", "gamelayer"))
        image->sprite = "AddBtn";
    if (type == PropType::Faucet && image)
        image->sprite = FogLevel() ? "FaucetBtnOff" : "FaucetBtn";

    // This block must run before the video mark is updated below, because it compares the old mark
    // with the new count. If Undo drops from 1 to 0 at serial 5, the mark is still hidden here and
    // CheckVideoShow is called. If the count rises while the mark is still showing, only a log
    // line is sent. Once the mark is updated, that change can no longer be seen.
    if (RemoveMonetiza()) {
        const bool videoShown = video && video->ActiveSelf();
        const int serial = LM()->CurLevelSerial;
        if (n > 0 && videoShown) {
            PlayNeighbours::Get().SdkDebugLog("reachreward " + play::VideoIndexName(face.video) +
                                              " miss not allow");
        } else if (!videoShown && n < 1 && serial > 3) {
            if ((type == PropType::Add && LM()->AddCount == 4) ||
                (type == PropType::Faucet && FogLevel()))
                PlayNeighbours::Get().SdkDebugLog(
                    "reachreward " + play::VideoIndexName(face.video) + " miss not allow");
            else if (serial > 8 || type != PropType::Faucet || LM()->IsNewTutorial)
                PlayNeighbours::Get().CheckVideoShow(face.video);
        }
    }
    // Three digits are never shown: 99 stays "99" and 100 becomes "99+".
    SetText(times, n > 99 ? "99+" : std::to_string(n));
    // With none owned, either the video mark or the price shows, depending on Monetized(); with
    // one or more owned, only the count shows.
    SetActive(video, !Monetized() && n <= 0);
    SetActive(times, n >= 1);
    SetActive(priceBg, Monetized() && n < 1);
    // Set in both directions, so the grey of a fog level is taken off again when the next level
    // has no fog.
    if (type == PropType::Faucet) {
        const bool grey = FogLevel();
        SetGray(video, grey, true);
        SetGray(priceBg, grey, true);
        SetGray(times, grey, true);
    }
    SetText(Find(priceBg, "Text_Price"), face.price);
    // The badge is hidden first and shown again only if a buff is found, so a prop whose buff was
    // just removed falls back to its ordinary face.
    SetActive(timeBg, false);
    SetActive(infinite, false);
    auto buff = InfinitePropDic.find(type);
    if (buff != InfinitePropDic.end()) {
        // An unlimited prop shows only its badge and the time left.
        SetActive(times, false);
        SetActive(video, false);
        SetActive(priceBg, false);
        SetActive(timeBg, true);
        SetActive(infinite, true);
        SetText(Find(timeBg, "Text_Time"),
                BuffTimeText(PlayNeighbours::Get().BuffSecondsLeft(buff->second)));
    }
}

void GameLayer::RefeshAllProp() {
    const auto& available = PropManager::GetInstance()->AvailableProps;
    for (PropType type : available) RefreshPropUI(type);
    // The layout also shows the hint and the shuffle when they are not offered
    // on the bar; their faces follow the same rules.
    for (PropType type : {PropType::Hint, PropType::Shuffle})
        if (std::find(available.begin(), available.end(), type) == available.end())
            RefreshPropUI(type);
}

// The prop types are copied out first, so the loop does not depend on the map staying unchanged
// while the faces are redrawn.
void GameLayer::RefreshInfinitPropUI() {
    std::vector<PropType> types;
    for (const auto& [type, key] : InfinitePropDic) types.push_back(type);
    for (PropType type : types) RefreshPropUI(type);
}

// With children set, the object and everything under it is covered, including inactive parts, so a
// part that is hidden now already has the right colour when it is shown later.
void GameLayer::SetGray(engine::SceneObject* object, bool gray, bool children) {
    if (!object) return;
    if (!children) {
        if (auto* filter = object->GetComponent<GameFrameWork::UIGray>()) filter->SetGray(gray);
        return;
    }
    std::vector<GameFrameWork::UIGray*> filters;
    object->GetComponentsInChildren(filters, true);
    for (GameFrameWork::UIGray* filter : filters) filter->SetGray(gray);
}

// ---------------------------------------------------------------- unlimited props

void GameLayer::AddInfiniteProp(int buffKey) {
    std::string name = PlayNeighbours::Get().BuffName(buffKey);
    if (name.empty()) return;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    PropType type;
    if (!PropManager::TryParsePropType(name, type)) return;
    InfinitePropDic.emplace(type, buffKey);
}

void GameLayer::RemoveInfiniteProp(int buffKey) {
    for (auto it = InfinitePropDic.begin(); it != InfinitePropDic.end(); ++it)
        if (it->second == buffKey) {
            // The type is copied because erase invalidates the iterator, and the refresh comes
            // after the erase so that it no longer finds the buff.
            const PropType type = it->first;
            InfinitePropDic.erase(it);
            RefreshPropUI(type);
            return;
        }
}

// Works in two stages: first it picks the button to fly to and the action to run on arrival, then
// it loads the effect bundle and starts the flight from the callback. A reward whose name matches
// no button, or whose button has no child to aim at, gets no flight.
void GameLayer::PlayMobileReawrdAnime(int key) {
    GameLayerCtrl* c = Ctrl();
    if (!c) return;
    MobileRewardManager* rewards = MobileRewardManager::GetInstance();
    const FlyPackType kind = rewards->GetType(key);
    const std::string name = rewards->GetName(key);
    const bool coins = kind == FlyPackType::COIN || kind == FlyPackType::FREE_COIN;
    const bool prop = kind == FlyPackType::PROP || kind == FlyPackType::FREE_PROP;
    const bool buff = kind == FlyPackType::BUFF || kind == FlyPackType::FREE_BUFF;
    engine::SceneObject* button = nullptr;
    std::function<void()> arrive;
    if (coins) {
        button = c->GoldBtn.Get();
        arrive = [key] {
            CoinManager::GetInstance()->ChangeCoinView(
                MobileRewardManager::GetInstance()->GetCount(key), nullptr);
        };
    } else if (prop || buff) {
        const std::pair<const char*, std::pair<engine::SceneObject*, PropType>> buttons[] = {
            {"undo", {c->UndoBtn.Get(), PropType::Undo}},
            {"add", {c->AddBtn.Get(), PropType::Add}},
            {"faucet", {c->FaucetBtn.Get(), PropType::Faucet}},
        };
        for (const auto& [propName, entry] : buttons)
            if (name == propName) {
                button = entry.first;
                const PropType type = entry.second;
                // The prop action uses this screen and is therefore wrapped in Guard; the coin and
                // buff actions capture only the key and reach their managers through singletons.
                if (prop)
                    arrive = Guard([this, type] { RefreshPropUI(type); });
                else
                    arrive = [key] { MobileRewardManager::GetInstance()->SetBuffParameter(key); };
            }
    }
    if (!button || button->ChildCount() == 0) return;
    // Held as a handle because the button may be destroyed while the bundle is loading; the
    // callback checks it again before it starts the flight.
    const engine::Handle<engine::SceneObject> target(button->Child(0));
    auto* assets = GameFrameWork::AssetHelper::AssetManager::GetInstance();
    assets->LoadAssetBundle(
        "effect", "prefab", Guard([this, key, target, arrive](const std::string&) {
            auto* assets = GameFrameWork::AssetHelper::AssetManager::GetInstance();
            engine::SceneObject* tpl = mobileRewardTemplate_.Get();
            // The layout is parsed and instantiated for the first flight only; later flights reuse
            // the hidden copy.
            if (!tpl) {
                auto text = assets->LoadObject<engine::TextAsset>("effect", "prefab",
                                                                  "mobilerewardanime2", false);
                auto layout = text ? engine::ui::LayoutTemplate::Parse(text->Text(),
                                                                       "prefab/mobilerewardanime2")
                                   : std::nullopt;
                GameLayerCtrl* c = Ctrl();
                if (!layout || !c) {
                    engine::Log::Error("GameLayer: no template prefab/mobilerewardanime2");
                    return;
                }
                // Kept hidden on the screen: every flight copies it.
                tpl = layout->Instantiate(c->Owner());
                if (!tpl) return;
                tpl->SetActive(false);
                mobileRewardTemplate_ = engine::Handle<engine::SceneObject>(tpl);
            }
            assets->DisposeAssetBundle("effect", "prefab", false);
            if (target.Get())
                AnimeManager::GetInstance()->GetCoinAnim(key, tpl, target.Get(), arrive);
        }));
}

// ---------------------------------------------------------------- video prompts

void GameLayer::PromptPropVideo(PropType type, bool checkButtonShown, bool stopAtMissing,
                                bool& stop) {
    // A missing button writes stopAtMissing into stop; no other path touches it, so the caller
    // must set it to false beforehand.
    engine::SceneObject* button = FindPropButton(type);
    if (!button) {
        stop = stopAtMissing;
        return;
    }
    const VIDEO_INDEX index = FaceOf(type).video;
    engine::SceneObject* video = Find(button, "Video");
    const int serial = LM()->CurLevelSerial;
    // A prompt needs none owned, a visible video mark and a serial above 3. Visibility is tested
    // through the whole hierarchy, so a mark under a hidden parent does not count.
    if (PropManager::GetInstance()->GetCount(type) >= 1 || !video || !video->ActiveInHierarchy() ||
        (checkButtonShown && !button->ActiveInHierarchy()) || serial <= 3)
        return;
    // An add prop used four times, or the faucet in a fog level, is only logged. Otherwise the
    // faucet at serials 4 to 8 is prompted only in the new tutorial; at serial 6 without it,
    // nothing happens.
    if ((type == PropType::Add && LM()->AddCount == 4) || (type == PropType::Faucet && FogLevel()))
        PlayNeighbours::Get().SdkDebugLog("reachreward " + play::VideoIndexName(index) +
                                          " miss not allow");
    else if (serial > 8 || type != PropType::Faucet || LM()->IsNewTutorial)
        PlayNeighbours::Get().CheckVideoShow(index);
}

// Walks the offered props in order and gives up at the first one without a button, so the props
// after it are not prompted either.
void GameLayer::RefreshAllPropEvent() {
    if (!RemoveMonetiza()) return;
    bool stop = false;
    for (PropType type : PropManager::GetInstance()->AvailableProps) {
        PromptPropVideo(type, true, true, stop);
        if (stop) return;
    }
}

void GameLayer::RefreshPropEvent(PropType type) {
    if (!RemoveMonetiza()) return;
    bool stop = false;
    PromptPropVideo(type, true, true, stop);
}

// Skips the given prop, except that Add is prompted even when it is the one named. Missing buttons
// are passed over here, and a button hidden by itself is not tested separately.
void GameLayer::RefreshOtherPropEvent(PropType leaveOut) {
    if (!RemoveMonetiza()) return;
    for (PropType type : PropManager::GetInstance()->AvailableProps) {
        if (type == leaveOut && leaveOut != PropType::Add) {
            engine::Log::Info("GameLayer: video prompt of " + PropManager::PropName(type) +
                              " left out");
            continue;
        }
        bool stop = false;
        PromptPropVideo(type, false, false, stop);
    }
}

// ---------------------------------------------------------------- timed coin video

void GameLayer::CheckVideo_Time() {
    // The widget's own state: it moves on by itself after the screen's last request.
    GameLayerCtrl* c = Ctrl();
    engine::SceneObject* widget = c ? c->VideoAwards.Get() : nullptr;
    const VideoAwards* awards = widget ? widget->GetComponent<VideoAwards>() : nullptr;
    // The state is read from the widget at the moment of the call, and an open pause, shop or
    // settlement layer holds the prompt back.
    if (!awards || awards->State != 1) return;
    if (OpenViewManager::IsExist("PauseLayer") || OpenViewManager::IsExist("GameShopLayer") ||
        OpenViewManager::IsExist("SettlementBetaLayer"))
        return;
    PlayNeighbours::Get().CheckVideoShow(VIDEO_INDEX::Time);
}

void GameLayer::CoinAnimation() {
    PlayNeighbours& n = PlayNeighbours::Get();
    n.SdkDebugLog("reachreward " + play::VideoIndexName(VIDEO_INDEX::Time));
    // The coins are credited before the flight starts, so the balance does not wait for the
    // animation. Both calls carry the amount 40 and have to be changed together.
    n.ChangeCoinData(40, play::CoinLocation::timegift);
    GameLayerCtrl* c = Ctrl();
    AnimeManager::GetInstance()->GetItemAnim_2(
        40, AnimeManager::AnimeItemType::coins,
        c ? GameFrameWork::SceneObjectHelper::FindTheChildNode(c->Owner(), "Image_Icon") : nullptr,
        nullptr);
}
