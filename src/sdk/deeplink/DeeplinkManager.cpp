/*
 * Receives the links that open or resume the game and acts on them. Init loads the link settings
 * and subscribes to the SDK callback, which leads to OnDeepLinkIntent. A festival link sets a flag
 * and, once showing is allowed, clears other screens out of the way and hands over to the festival
 * unit. A reward link is parsed and either sent to the redeem service or turned into a failure
 * result, which Update shows when the redeem manager's IsCanShow permits it.
 */
#include "sdk/deeplink/DeeplinkManager.h"

#include <charconv>
#include <optional>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsText.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/Mydebug.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "play/PlayModes.h"
#include "remote/CloudCtrlManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/callback/VNSDKCallBackHelper.h"
#include "sdk/deeplink/DeepLinkHelper.h"
#include "sdk/deeplink/RedeemGrant.h"
#include "sdk/deeplink/RedeemManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/RedeemResultLayerParam.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using VELUNOR::DeepLink::DeepLinkHelper;
using VELUNOR::Tools::Wrapper::VNSDK;

DeeplinkManager::DeeplinkManager() : RedeemParam(std::make_shared<RedeemResultLayerParam>()) {}

void DeeplinkManager::Init() {
    MonoSingleton::Init();
    const std::string path =
        engine::Files::Combine(engine::Application::BundlePath(), SettingsFile);
    std::string error;
    std::map<std::string, std::string, std::less<>> settings;
    // A missing or unreadable file leaves the settings empty; start-up goes on, with reward
    // payloads undecipherable and links ignored for want of an identifier.
    if (std::optional<std::string> text = engine::Files::ReadText(path)) {
        if (auto parsed = engine::SettingsText::Parse(*text, error))
            settings = std::move(*parsed);
        else
            engine::Log::Error("deeplink: " + path + " does not read: " + error);
    }
    const auto value = [&settings](const char* key) {
        auto it = settings.find(key);
        return it == settings.end() ? std::string() : it->second;
    };
    AppId = value("DeepLinkAppId");
    const std::string offsetText = value("DeepLinkOffset");
    // from_chars leaves the value alone when it finds no number or one that overflows, so -1
    // survives and SetCipher refuses it.
    int offset = -1;
    std::from_chars(offsetText.data(), offsetText.data() + offsetText.size(), offset);
    if (AppId.empty()) engine::Log::Error("deeplink: " + path + " names no DeepLinkAppId");
    DeepLinkHelper::SetCipher(value("DeepLinkKeys"), offset);
    // Comes after SetCipher because the Init call inside builds the character index from the
    // alphabet stored there.
    AddListener();
}

// Each call appends another callback, so a second call would make every link be handled twice.
void DeeplinkManager::AddListener() {
    DeepLinkHelper::Init(VNSDK::getVersion());
    VELUNOR::VNSDKFramework::VNSDKCallBackHelper::GetInstance()->delNewIntent.push_back(
        [](const std::string& data) {
            // The callback holds no pointer to the manager and looks it up on each link, since the
            // SDK's list may outlive the instance.
            if (DeeplinkManager::HasInstance()) DeeplinkManager::Instance()->OnDeepLinkIntent(data);
        });
}

void DeeplinkManager::OnDeepLinkIntent(const std::string& jsonData) {
    GameFrameWork::Mydebug::Log("deeplink jsonData = " + jsonData);
    engine::Log::Info("deeplink jsonData = " + jsonData);
    // Without an identifier every payload would match the bare paths.
    if (AppId.empty()) return;
    if (jsonData.find(AppId + FestivalPath) != std::string::npos) {
        // The request is remembered even when the festival cannot be shown yet; DoFestivalAction
        // does not clear it, so it can still be met later.
        ShouldOpenFestival = true;
        if (FestivalIsCanShow) DoFestivalAction();
    }
    if (jsonData.find(AppId + RewardPath) != std::string::npos) {
        // A fresh object is made for each link, so a result already handed to a screen is not
        // changed underneath it.
        RedeemParam = std::make_shared<RedeemResultLayerParam>();
        ParseDeeplinkStr(jsonData);
        ShouldShow = !RedeemParam->success || !RedeemParam->deeplinkIdStr.empty();
        // A result shown from here is accepted now; links grant nothing of their own.
        if (ShouldShow) RedeemGrant::Grant(*RedeemParam);
    }
}

void DeeplinkManager::ParseDeeplinkStr(const std::string& jsonData) {
    std::string first;
    // Finds the first non-empty piece between '&' characters: "&&a&b" gives "a". Parameters after
    // it are not looked at.
    for (size_t start = 0; start <= jsonData.size();) {
        size_t end = jsonData.find('&', start);
        if (end == std::string::npos) end = jsonData.size();
        if (end > start) {
            first = jsonData.substr(start, end - start);
            break;
        }
        start = end + 1;
    }
    int code = 0;
    std::optional<VELUNOR::DeepLink::DeepLinkInfoPacket> packet =
        DeepLinkHelper::ParseDataToPacket(first);
    if (!packet) {
        engine::Log::Warning("deeplink 解析失败，jsonData = " + jsonData);
        // Result codes set here: 255 for no payload marker, 2 for an id already received, 10 for a
        // link that needs a newer game, and 1 for missing keys or unreadable text.
        code = 255;
    } else {
        engine::Log::Info("deeplink dataCode = " + std::to_string(packet->GetInvalidCode()));
        switch (packet->GetInvalidCode()) {
            case 0:
                // The id is looked up in both records, that of deep-link ids and that of redeem
                // codes, before the service is asked.
                if (DeeplinkIdAlreadyReceived(packet->GetID())) {
                    engine::Log::Info("deeplink 已经领过了");
                    code = 2;
                } else if (RedeemManager::GetInstance()->RedeemCodeAlreadyReceived(
                               packet->GetID())) {
                    code = 2;
                } else {
                    engine::Log::Info("deeplink 通过兑换码获得奖励");
                    // Returns without touching RedeemParam: the outcome arrives later through the
                    // SDK's redeem callback, which RedeemManager handles with a result object of
                    // its own.
                    VNSDK::UseRedeem(packet->GetID());
                    return;
                }
                break;
            case 2:
                engine::Log::Info("deeplink 需要先更新游戏版本");
                code = 10;
                break;
            default:
                engine::Log::Warning("deeplink 主要信息不全或者信息格式有问题");
                code = 1;
                break;
        }
    }
    RedeemParam->success = false;
    RedeemParam->code = code;
}

// Works out where the player is, closes what is open there and passes that place to the festival
// unit. It gives up without changing anything if the festival screen is already open, the
// festivals are not ready or no unit has the focused id.
void DeeplinkManager::DoFestivalAction() {
    if (!FestivalIsCanShow) return;
    auto* festivals = GameFestivalManager::GetInstance();
    if (OpenViewManager::IsExist("FestivalGen2Layer") || !festivals->isReady()) return;
    GameFestivalUnit* unit = festivals->GameFestivalList.Get(festivals->FocusFestivalID());
    if (!unit) return;
    const auto open = [](const char* view) { return OpenViewManager::IsExist(view); };
    // Stays Login when neither the home, settlement nor game screen is open.
    CheckScene scene = CheckScene::Login;
    if (open("HomeGuideBarLayer") || open("SettlementBetaLayer")) {
        // The settlement screen takes precedence: with it and the home bar both open, the scene is
        // GameFinish.
        scene = open("SettlementBetaLayer") ? CheckScene::GameFinish : CheckScene::Login;
        if (open("SetReleaseLayer")) OpenViewManager::CloseSetReleaseLayer();
        if (open("SpinLayer")) OpenViewManager::CloseSpinLayer();
        // The board's own close shows its origin again and keeps the way back to it.
        if (open("CyclicalFestivalPlayLayer")) OpenViewManager::CloseCyclicalFestivalPlayLayer();
    } else if (open("GameLayer")) {
        // Leave the level for home.
        OpenViewManager::CloseGameLayer();
        if (open("DailyChallengeLayer")) OpenViewManager::CloseDailyChallengeLayer();
        if (open("PauseLayer")) OpenViewManager::ClosePauseLayer();
        LevelManager* levels = LevelManager::GetInstance();
        // The player's acts, the timer pause and the event are dealt with before
        // LeaveLevelForHome, while the level has not yet been left.
        levels->SendPlayerActs();
        AudioManager::GetInstance()->PlayClip(ClipType::Button);
        CloudCtrlManager::GetInstance()->PauseCdTimer();
        MySdkTool::GetInstance()->SendEvent_TrytoPlay();
        play::LeaveLevelForHome();
        scene = CheckScene::BackHome;
    }
    // These screens are checked whichever branch ran, so they are closed before the unit gets the
    // scene.
    if (open("MapSnakeLayer")) OpenViewManager::CloseMapSnakeLayer();
    if (open("ShopLayer")) OpenViewManager::CloseShopLayer();
    // This one is closed by a broadcast message instead of a direct call to the view manager.
    if (open("GameShopLayer")) Messenger::Broadcast(GameDef::MSG_CLOSE_GAME_SHOP_LAYER);
    unit->SceneCheck(scene);
}

void DeeplinkManager::Update() {
    if (RedeemManager::GetInstance()->IsCanShow && ShouldShow && RedeemParam) {
        // Cleared before the opening is queued, otherwise each frame of the half-second delay
        // would queue another one.
        ShouldShow = false;
        OpenRedeemResultLayer();
    }
}

void DeeplinkManager::OpenRedeemResultLayer() {
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [] {
            // The manager may be gone when the delay ends, so it is looked up again here.
            if (DeeplinkManager::HasInstance())
                OpenViewManager::OpenRedeemResultLayer(DeeplinkManager::Instance()->RedeemParam);
        },
        0.5f);
}

bool DeeplinkManager::DeeplinkIdAlreadyReceived(const std::string& deeplinkId) const {
    // An id that was never stored is searched for in an empty text and so is not found.
    return GameFrameWork::UserFileData::GetInstance()
               ->GetStringForKey(RedeemGrant::DeepLinkAlreadyReceived, "")
               .find(deeplinkId) != std::string::npos;
}
