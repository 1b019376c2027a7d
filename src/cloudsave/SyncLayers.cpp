/*
 * Runs the cloud-save screens and passes the player's answers on to CloudSyncManager. The base
 * class does the common work once a layout has loaded: it finds the controller, binds the buttons,
 * scales the panel and then calls the screen's own Opened. A click travels from the button through
 * OnClick to the screen's Clicked, which compares element names and reports whether it knew the
 * name. The choice and confirmation screens share the static summaries in CloudSyncManager and the
 * flag GameDef::Sync_IsKeepData, so the first must fill them before it opens the second.
 */
#include "cloudsave/SyncLayers.h"

#include <algorithm>

#include "cloudsave/CloudSyncManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "remote/MonetizeManager.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::SceneObjectHelper;
using MyCloudSync::CloudSyncManager;
using MyCloudSync::CS_MyData;
using MyCloudSync::CSLoginType;
using Param = std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase>;

// ---------------------------------------------------------------- controller

engine::SceneObject* SyncLayerCtrl::Find(const std::string& name) const {
    return SceneObjectHelper::FindTheChildNode(Owner(), name);
}

engine::ui::Text* SyncLayerCtrl::TextOf(const std::string& name) const {
    engine::SceneObject* node = Find(name);
    return node ? node->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

// A localised text takes precedence over a plain one: its whole argument list is replaced by this
// one value and the text is set up again. An element missing from the layout is skipped without a
// message.
void SyncLayerCtrl::SetArgument(const std::string& name, const std::string& value) const {
    engine::SceneObject* node = Find(name);
    if (!node) return;
    if (auto* localised = node->GetComponentInChildren<LocalizationCtrl>(true)) {
        // Init binds the text element even before the element's first frame.
        localised->UserData = {value};
        localised->Init();
    } else if (engine::ui::Text* text = node->GetComponentInChildren<engine::ui::Text>(true))
        text->text = value;
}

void SyncLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<SyncLayerCtrl>("SyncLayerCtrl");
}

// ---------------------------------------------------------------- base

SyncLayerBase::SyncLayerBase(const char* name, const char* bundle, Param param, bool popIn)
    : UIViewBase(name, std::move(param)), bundle_(bundle), popIn_(popIn) {}

// Opened runs only after the controller is found and the buttons are bound, so the Opened
// overrides may rely on ctrl_. Without a controller the method stops early and ctrl_ stays null,
// which is why code that runs outside Opened has to test it.
void SyncLayerBase::LoadSuccess() {
    ctrl_ = CtrlAs<SyncLayerCtrl>();
    if (!ctrl_) {
        engine::Log::Error(std::string(bundle_) + ": the layout has no SyncLayerCtrl");
        return;
    }
    // Every button of the layout reaches OnClick.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    // Walks the whole element tree with an explicit stack, starting at the layout's root, so a
    // button is found at whatever depth it sits. The visiting order does not matter here.
    std::vector<engine::SceneObject*> pending{ctrl_->Owner()};
    while (!pending.empty()) {
        engine::SceneObject* node = pending.back();
        pending.pop_back();
        if (node->GetComponent<engine::ui::Button>())
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(
                node,
                [weak](engine::SceneObject* clicked) {
                    // The handler holds the screen weakly, so a click that arrives after the
                    // screen is gone does nothing. While the click is handled, self keeps the
                    // screen alive, even if Clicked closes it.
                    if (auto self = std::static_pointer_cast<SyncLayerBase>(weak.lock()))
                        self->OnClick(clicked);
                },
                1);
        for (size_t i = 0; i < node->ChildCount(); ++i) pending.push_back(node->Child(i));
    }
    engine::SceneObject* panel = ctrl_->Find("Panel");
    if (panel) {
        // The panel keeps the design's proportions on narrow screens, never grows.
        const float width = GameDef::GetInstance()->realSize.x;
        // The scale is the smaller of real and design width, divided by the design width. Half the
        // design width gives 0.5, a wider screen gives 1, and a width of zero or less is treated
        // as the design width and also gives 1.
        const float design = GameDef::ResolutionWidth;
        const float s = std::min(width > 0 ? width : design, design) / design;
        panel->Transform().localScale = {s, s, s};
    }
    // The screen fills in its texts before the pop-in starts, so the animation never begins on an
    // unfilled panel.
    Opened();
    if (popIn_ && panel) AnimeManager::InAnime(panel);
}

// The sound plays before the name is looked at, so an unknown button is heard too. A null element
// becomes an empty name, which no screen knows, and ends in the error log.
void SyncLayerBase::OnClick(engine::SceneObject* clicked) {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    const std::string name = clicked ? clicked->Name() : std::string();
    if (!Clicked(name)) engine::Log::Error("cloud sync layer 点击错误：" + name);
}

void SyncLayerBase::CloseSelf() {
    OpenViewManager::PlainClose({ViewName().c_str(), bundle_});
}

// ---------------------------------------------------------------- sign-in

CloudSyncLayer::CloudSyncLayer(Param p) : CloudSyncLayer("CloudSyncLayer", "cloudsynclayer", p) {}
// Lets a derived screen bring its own name and bundle while it keeps the sign-in behaviour.
CloudSyncLayer::CloudSyncLayer(const char* name, const char* bundle, Param p)
    : SyncLayerBase(name, bundle, std::move(p)) {}
// Opened and Clicked are inherited, so this layout has to use the same button names as the plain
// sign-in screen.
SyncRecommendLoginLayer::SyncRecommendLoginLayer(Param p)
    : CloudSyncLayer("SyncRecommendLoginLayer", "syncrecommendloginlayer", std::move(p)) {}

void CloudSyncLayer::Opened() {
    // No Apple sign-in on this platform.
    if (engine::SceneObject* apple = ctrl_->Find("AppleLogin")) apple->SetActive(false);
    if (engine::SceneObject* google = ctrl_->Find("GoogleLogin")) google->SetActive(true);
}

bool CloudSyncLayer::Clicked(const std::string& name) {
    if (name == "CloseBtn") {
        CloseSelf();
        return true;
    }
    // Maps button names to login types. A further platform needs a row here and a layout element
    // with exactly that name.
    const std::pair<const char*, CSLoginType> platforms[] = {
        {"FacebookLogin", CSLoginType::FaceBook},
        {"GoogleLogin", CSLoginType::Google},
        {"AppleLogin", CSLoginType::AppID}};
    for (const auto& [button, type] : platforms)
        if (name == button) {
            CloudSyncManager::LoginCloudSync(type);
            CloseSelf();
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- loading

SyncLoadingLayer::SyncLoadingLayer(Param p)
    : SyncLayerBase("SyncLoadingLayer", "syncloadinglayer", std::move(p), false) {}

// Takes out the same callback object that Opened registered, which is why it is kept in close_.
SyncLoadingLayer::~SyncLoadingLayer() {
    GameFrameWork::Messenger::RemoveListener("CloseSyncLoadingLayer", close_);
}

void SyncLoadingLayer::Opened() {
    // Closing only takes the screen off the stack; the bundle stays for the next run.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    // The callback is stored in the screen itself. If it captured a shared pointer, the screen
    // would keep itself alive and its destructor would never remove the listener.
    close_ = GameFrameWork::MsgCallback<>([weak] {
        if (auto self = weak.lock()) self->OnClose();
    });
    GameFrameWork::Messenger::AddListener("CloseSyncLoadingLayer", close_);
    // No dots until the wait has gone on a while, rather than the text's bare "{0}".
    if (ctrl_) ctrl_->SetArgument("LoadingText", dots_);
    // The way out shows itself only once the wait has gone on for a while.
    if (engine::SceneObject* skip = ctrl_ ? ctrl_->Find("SkipBtn") : nullptr)
        if (auto* group = skip->GetComponent<engine::ui::CanvasGroup>())
            engine::tween::Fade(group, 1, 2.0f)
                .SetDelay(3.0f)
                .SetLoops(-1, engine::tween::LoopType::Incremental);
}

// Ends the wait or moves the dots on by one step. The first step is due after 0.1 s and later ones
// 0.2 s apart, but none is shown until the home screen's entry is done.
void SyncLoadingLayer::LogicFixedUpdate() {
    // The step it waits for can end while its bundle is still loading: the
    // close message then came before anyone listened, and the wait is over.
    if (!GameDef::Sync_IsLoading) {
        OnClose();
        return;
    }
    countdown_ -= engine::Time::FixedDeltaTime();
    // Once due, a step stays due through ready_, so it is shown on the first update after the home
    // animation ends.
    if (countdown_ <= 0) ready_ = true;
    if (!ready_ || !GameDef::isHomeAniDone) return;
    countdown_ = 0.2;
    ready_ = false;
    // With count_ starting at 1 the text runs ".", "..", "...". At 3 the counter drops to 0 and is
    // raised to 1 at once, so the next text is "." again and no empty step appears.
    dots_ = std::string(static_cast<size_t>(count_), '.');
    if (count_ == 3) count_ = 0;
    ++count_;
    if (ctrl_) ctrl_->SetArgument("LoadingText", dots_);
}

bool SyncLoadingLayer::Clicked(const std::string& name) {
    if (name != "SkipBtn") return false;
    CloseSelf();  // the run goes on without the screen
    return true;
}

// ---------------------------------------------------------------- error

SyncErrorLayer::SyncErrorLayer(Param p)
    : SyncLayerBase("SyncErrorLayer", "syncerrorlayer", std::move(p)) {}

// The code is read once, here, so it has to be set before this screen is opened.
void SyncErrorLayer::Opened() {
    ctrl_->SetArgument("ErrorText", std::to_string(GameDef::Sync_ErrorCode));
}

bool SyncErrorLayer::Clicked(const std::string& name) {
    if (name == "CancelBtn") {
        CloseSelf();
        return true;
    }
    if (name == "RetryBtn") {
        CloudSyncManager::ReCloudSync();
        CloseSelf();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- choice

namespace {

// One column of a summary: undo, faucet and coins as ":" + value; level, best
// score and (where the screen shows one) the date as their texts' argument.
void FillColumn(SyncLayerCtrl* ctrl, const std::string& side, const CS_MyData& data, bool date) {
    // Element names are the side plus the field: "Cloud" and "UndoText" give "CloudUndoText". One
    // function can thus serve the Cloud, Local, Keep and Delete columns, and a missing text is
    // skipped.
    const auto set = [ctrl, &side](const char* field, const std::string& value) {
        if (engine::ui::Text* text = ctrl->TextOf(side + field)) text->text = value;
    };
    set("UndoText", ":" + data.propUndo);
    set("FaucetText", ":" + data.propFaucet);
    set("CoinsText", ":" + data.coins);
    ctrl->SetArgument(side + "LevelText", data.maxlevel);
    ctrl->SetArgument(side + "BestText", data.bestscore);
    if (date) ctrl->SetArgument(side + "UploadTimeText", data.GetTimeTxt());
    // Without coins in the game there is no coins row.
    if (engine::SceneObject* coins = ctrl->Find(side + "CoinsText"))
        if (engine::SceneObject* row = coins->Parent())
            row->SetActive(!MonetizeManager::Instance()->IsRemoveMonetiza);
}

}  // namespace

SyncSelectLayer::SyncSelectLayer(Param p)
    : SyncLayerBase("SyncSelectLayer", "syncselectlayer", std::move(p)) {}

// The cloud summary must already be in place when this screen opens. The local one is read afresh,
// so the player compares against the save as it is now, and Clicked later copies that same
// snapshot.
void SyncSelectLayer::Opened() {
    FillColumn(ctrl_, "Cloud", CloudSyncManager::Sync_CloudData, true);
    CloudSyncManager::Sync_LocalData.InitData();
    FillColumn(ctrl_, "Local", CloudSyncManager::Sync_LocalData, true);
}

bool SyncSelectLayer::Clicked(const std::string& name) {
    const bool cloud = name == "CloudDataBtn";
    if (!cloud && name != "LocalDataBtn") return false;
    // Sorts the two summaries by the choice. CloudDataBtn keeps the cloud copy, gives up the local
    // one and sets the flag to false; LocalDataBtn does the reverse and sets it to true. Nothing
    // is saved yet, and all three values must be set before the confirmation screen opens, since
    // it reads them.
    CloudSyncManager::Sync_DeleteData =
        cloud ? CloudSyncManager::Sync_LocalData : CloudSyncManager::Sync_CloudData;
    CloudSyncManager::Sync_KeepData =
        cloud ? CloudSyncManager::Sync_CloudData : CloudSyncManager::Sync_LocalData;
    GameDef::Sync_IsKeepData = !cloud;
    CloseSelf();
    OpenViewManager::OpenSyncDataConfirmLayer();
    return true;
}

SyncDataConfirmLayer::SyncDataConfirmLayer(Param p)
    : SyncLayerBase("SyncDataConfirmLayer", "syncdataconfirmlayer", std::move(p), false) {}

void SyncDataConfirmLayer::Opened() {
    FillColumn(ctrl_, "Keep", CloudSyncManager::Sync_KeepData, false);
    FillColumn(ctrl_, "Delete", CloudSyncManager::Sync_DeleteData, false);
}

// Only ConfirmBtn carries out the choice, with true meaning that the local save is kept. CancelBtn
// goes back to the choice screen, where the next click overwrites the summaries and the flag.
bool SyncDataConfirmLayer::Clicked(const std::string& name) {
    if (name == "CancelBtn") {
        CloseSelf();
        OpenViewManager::OpenSyncSelectLayer();
        return true;
    }
    if (name == "ConfirmBtn") {
        CloudSyncManager::SaveData(GameDef::Sync_IsKeepData);
        CloseSelf();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- logout

SyncLogoutLayer::SyncLogoutLayer(Param p)
    : SyncLayerBase("SyncLogoutLayer", "synclogoutlayer", std::move(p)) {}

bool SyncLogoutLayer::Clicked(const std::string& name) {
    if (name == "CancelBtn") {
        CloseSelf();
        return true;
    }
    if (name == "LogoutBtn") {
        CloudSyncManager::Logout();
        CloseSelf();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- reward sign-in, close game

SyncRewardLoginLayer::SyncRewardLoginLayer(Param p)
    : SyncLayerBase("SyncRewardLoginLayer", "syncrewardloginlayer", std::move(p)) {}

bool SyncRewardLoginLayer::Clicked(const std::string& name) {
    if (name == "CloseBtn") {
        OnClose();  // the bundle stays loaded
        return true;
    }
    // The name must match the layout letter for letter; it is spelled differently from the
    // Facebook button of the sign-in screen.
    if (name == "FaceBookLoginBt") {
        CloudSyncManager::LoginCloudSync(CSLoginType::FaceBook);
        CloseSelf();
        return true;
    }
    return false;
}

SyncCloseGameLayer::SyncCloseGameLayer(Param p)
    : SyncLayerBase("SyncCloseGameLayer", "syncclosegamelayer", std::move(p)) {}

// Closes the store and does nothing more: the screen stays open and the process is not ended here.
bool SyncCloseGameLayer::Clicked(const std::string& name) {
    if (name != "OkBtn") return false;
    engine::Log::Info("now close");
    VNGameFrameworkHelper::MMKV::MMKVWrapper::Close();
    return true;
}
