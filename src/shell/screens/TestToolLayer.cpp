/*
 * Builds the panel on its loaded layout and runs its actions. LoadSuccess binds the controller,
 * then registers one handler on the fixed controls and on each child of the button group; OnClick
 * picks the action by the clicked object's name. Most branches call a manager singleton or a
 * screen opener directly, while the longer ones go to the private methods below. The panel keeps
 * no state of its own beyond the controller pointer, so what it shows is read from the managers
 * when needed. Stored callbacks hold only a weak pointer to the layer.
 */
#include "shell/screens/TestToolLayer.h"

// Sections: controller - building - click actions - detail panel - downloads - replay.

#include <charconv>
#include <filesystem>
#include <optional>

#include "arena/DataController.h"
#include "cloudsave/SyncToolsLayer.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "events/FestivalTestToolLayer.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/Tool.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "remote/CloudCtrlManager.h"
#include "remote/FirebaseSetManager.h"
#include "remote/OverwriteManager.h"
#include "sdk/deeplink/DeeplinkManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/DataManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::SceneObjectHelper;
using puzzle::PropType;

namespace {

// Accepts null, so the result of a FindChild that found nothing can be passed straight in.
engine::ui::InputField* FieldOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::ui::InputField>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- controller

void TestToolLayerCtrl::Bind() {
    // The flag is set before the lookups, so an element missing from the layout is logged once, is
    // not searched for again and leaves its handle empty. This is why users of the handles test
    // Get() first.
    if (bound_) return;
    bound_ = true;
    engine::Log::Info("test tool layer ctrl");
    engine::SceneObject* root = Owner();
    const auto find = [root](const char* name) {
        engine::SceneObject* found = SceneObjectHelper::FindTheChildNode(root, name);
        if (!found) engine::Log::Error(std::string("TestToolLayerCtrl: no ") + name);
        return found;
    };
    Buttons = find("Buttons");
    CloseBtn = find("CloseBtn");
    RemoteGroup = find("RemoteGroup");
    SkipLevel = find("SkipLevel");
    if (engine::SceneObject* toggle = find("RewardVideoState"))
        RewardVideoState = toggle->GetComponent<engine::ui::Toggle>();
    ABTestDetail = find("ABTestDetail");
    Active = find("Active");
    if (engine::SceneObject* form = Active.Get()) form->SetActive(false);
}

void TestToolLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<TestToolLayerCtrl>("TestToolLayerCtrl");
}

// ---------------------------------------------------------------- building

TestToolLayer::TestToolLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("TestToolLayer", std::move(param)) {
    engine::Log::Info("test tool layer 构造");
}

// Without a controller this stops before any listener is added and _LayerCtrl stays null, which
// OnClick also checks.
void TestToolLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<TestToolLayerCtrl>();
    if (!_LayerCtrl) {
        engine::Log::Error("TestToolLayer: the layout has no TestToolLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    MySdkTool* sdk = MySdkTool::GetInstance();
    if (engine::ui::Toggle* toggle = _LayerCtrl->RewardVideoState.Get()) {
        // The current state is set without notifying and before the listener is added, so opening
        // the panel does not itself call SetLoaded.
        toggle->SetIsOnWithoutNotify(sdk->loaded);
        toggle->onValueChanged.AddListener(
            [](bool on) { MySdkTool::GetInstance()->SetLoaded(on); });
    }
    if (engine::SceneObject* detail = _LayerCtrl->ABTestDetail.Get()) detail->SetActive(false);
    // The callbacks below are held by interface elements and the controller. A weak pointer keeps
    // them from extending the layer's life, and a click that arrives after the layer is gone does
    // nothing.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    const auto handler = [weak](engine::SceneObject* clicked) {
        if (auto self = std::static_pointer_cast<TestToolLayer>(weak.lock()))
            self->OnClick(clicked);
    };
    for (engine::SceneObject* element :
         {_LayerCtrl->RemoteGroup.Get(), _LayerCtrl->SkipLevel.Get(), _LayerCtrl->CloseBtn.Get()})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(element, handler, 1, true);
    // Every direct child gets the handler, whatever its name. A new button therefore needs only a
    // name and a matching branch in OnClick; a name without a branch is ignored.
    if (engine::SceneObject* buttons = _LayerCtrl->Buttons.Get())
        for (size_t i = 0; i < buttons->ChildCount(); ++i)
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(buttons->Child(i), handler, 1,
                                                                     true);
    // Follows changes of the ads state made elsewhere while the panel is open. The toggle is again
    // set without notifying, so a state that was just announced is not passed back into SetLoaded.
    _LayerCtrl->AddListener(GameDef::MSG_TEST_ADS_STATE,
                            GameFrameWork::MsgCallback<bool>([weak](bool on) {
                                auto self = std::static_pointer_cast<TestToolLayer>(weak.lock());
                                if (!self || !self->_LayerCtrl) return;
                                if (auto* t = self->_LayerCtrl->RewardVideoState.Get())
                                    t->SetIsOnWithoutNotify(on);
                            }));
}

void TestToolLayer::ViewShowCallback() {
    engine::Log::Info("ViewShowCallback");
}

// ---------------------------------------------------------------- click actions

void TestToolLayer::OnClick(engine::SceneObject* clicked) {
    if (!clicked || !_LayerCtrl) return;
    const std::string& name = clicked->Name();
    if (name == "RemoteGroup") {
        auto* field = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::InputField>(
            clicked, "InputField");
        // Text that does not parse as a whole number gives no value, and then nothing is sent.
        if (std::optional<int> group =
                field ? GameFrameWork::Extensions::StrictInt(field->GetText()) : std::nullopt)
            CloudCtrlManager::GetInstance()->RemoteGroupTestMethod(*group);
    } else if (name == "SkipLevel") {
        // While either of these layers exists the jump is refused, and the early return leaves the
        // typed number in the field.
        if (OpenViewManager::IsExist("HomeGuideBarLayer") ||
            OpenViewManager::IsExist("SettlementBetaLayer"))
            return;
        engine::ui::InputField* field = FieldOf(clicked->FindChild("InputField"));
        const std::optional<int> level =
            field ? GameFrameWork::Extensions::StrictInt(field->GetText()) : std::nullopt;
        // The message goes out even without a usable number: an empty or unparsable field falls
        // back to the current level's serial. A parsed number is passed on with no range check
        // here.
        Messenger::Broadcast<int>(GameDef::MSG_GAMELAYER_SKIPLEVEL,
                                  level ? *level : LevelManager::GetInstance()->CurLevelSerial);
        if (field) field->SetTextWithoutNotify("");
    } else if (name == "CloseBtn") {
        OpenViewManager::CloseTestToolLayer();
    } else if (name == "TestButton_1") {
        FestivalTestToolLayer::Open();
    } else if (name == "TestButton_2") {
        SyncToolsLayer::Open();
    } else if (name == "TestButton_3") {
        // Asks to step the leaderboard's group id; its setter keeps a stored one.
        auto* board = MyLeaderboard::DataController::GetInstance();
        // Ids cycle through 3, 4 and 5: from 3, (3 - 2) % 3 + 3 is 4; from 4 it is 5; from 5, 3 %
        // 3 + 3 is 3 again. "0" is handled apart because the formula would turn it into 1. An
        // empty or non-numeric id requests nothing.
        const std::string id = board->FireBaseABTestGroupID();
        int v = 0;
        if (id == "0")
            board->SetFireBaseABTestGroupID("3");
        else if (!id.empty() && GameFrameWork::Extensions::IntTryParse(id, v))
            board->SetFireBaseABTestGroupID(std::to_string((v - 2) % 3 + 3));
    } else if (name == "TestButton_4") {
        auto* festivals = GameFestivalManager::GetInstance();
        // With no unit listed under the focused festival's id, the button does nothing.
        if (GameFestivalUnit* unit = festivals->GameFestivalList.Get(festivals->FocusFestivalID()))
            unit->CheckData();
    } else if (name == "TestButton_5") {
        HandOutProps();
    } else if (name == "TestButton_6") {
        ForceSpinDay();
    } else if (name == "TestButton_7") {
        engine::Log::Info("随机解锁背景皮肤");
        PlayerSavedSetManager* skins = PlayerSavedSetManager::GetInstance();
        // The refresh message is sent only if some background was still locked, and after the
        // unlock, so its listeners run with the new state in place.
        if (!skins->IsAllBgUnlock()) {
            skins->UnlockBgSkin(0);
            Messenger::Broadcast("RefeshiBtRemindImg");
        }
    } else if (name == "TestButton_8") {
        engine::Log::Info("解锁所有瓶子皮肤");
        for (int skin : {1, 2, 3}) PlayerSavedSetManager::GetInstance()->UnlockTubeSkin(skin);
    } else if (name == "TestButton_9") {
        ToggleDetail();
    } else if (name == "TestButton_10") {
        OpenViewManager::OpenCoinToItemLayer();
    } else if (name == "TestButton_11") {
        DeleteDownloads();
    } else if (name == "TestButton_12") {
        OpenViewManager::OpenGDPRLayer();
    } else if (name == "TestButton_13") {
        LevelManager::GetInstance()->ResolveTest();
    } else if (name == "TestButton_14") {
        Messenger::Broadcast(GameDef::MSG_INFINITE_LEVEL_FAILED);
    } else if (name == "TestButton_15") {
        InitActives();
    } else if (name == "TestButton_16") {
        DeeplinkManager* links = DeeplinkManager::GetInstance();
        // The link is built from the manager's own app id and festival path and enters through the
        // intent handler, so the festival route can be tried without opening a link from outside
        // the game.
        links->OnDeepLinkIntent("velunor://" + links->AppId + DeeplinkManager::FestivalPath);
    }
}

// Repeated presses add up except for Add, which is only topped up from below 1. Starting from
// nothing, three presses give 15 each of the four listed props and 300 coins, but one Add.
void TestToolLayer::HandOutProps() {
    PropManager* props = PropManager::GetInstance();
    if (props->GetCount(PropType::Add) < 1) props->ChangeCount(PropType::Add, 1, true);
    for (PropType type : {PropType::Undo, PropType::Hint, PropType::Shuffle, PropType::Faucet})
        props->ChangeCount(type, 5, true);
    CoinManager::GetInstance()->ChangeCoinData(100, static_cast<int>(CoinLocation::NULL_));
}

// The broadcast layer's midnight steps, without their level and notification conditions.
void TestToolLayer::ForceSpinDay() {
    // Takes one of two paths by the lock state. In state 1 the reward is refreshed at once;
    // otherwise the data is initialised and the clock values are moved so that a new day appears
    // to have begun, ending in state 1. A second press then refreshes, unless something else has
    // changed the state in between.
    SpinDataManager* spin = SpinDataManager::GetInstance();
    if (spin->PalyerSpinLockState == 1) {
        spin->IsNotifiedPlayer = true;
        // Both flags are set before the refresh call so that they are already in place when it
        // runs.
        spin->IsPlayerReflashReward = 1;
        spin->ReflashSpinData();
        return;
    }
    spin->FirstInit();
    // The stored login is placed one second before the offset time, on the previous calendar day.
    // Pressed on 10 May, the offset is 11 May 00:00:00 and the login 10 May 23:59:59, which makes
    // the last login look like yesterday's.
    const engine::DateTime tomorrow = engine::DateTime::Today().AddDays(1);
    DataManager::GetInstance()->OffsetTime = tomorrow;
    auto* store = GameFrameWork::UserFileData::GetInstance();
    store->SetLongForKey("SpinLoginTime",
                         GameFrameWork::Tool::ConvertDateTimeToLong(tomorrow.AddSeconds(-1)), true);
    // The state is written to the manager and to the store, so that the running game and the next
    // load agree.
    spin->PalyerSpinLockState = 1;
    store->SetIntForKey("PalyerSpinLockState", 1, true);
}

// ---------------------------------------------------------------- detail panel

void TestToolLayer::ToggleDetail() {
    // Uses _LayerCtrl unchecked: OnClick, its caller, has already returned if it is null.
    engine::SceneObject* detail = _LayerCtrl->ABTestDetail.Get();
    if (!detail) return;
    if (detail->ActiveInHierarchy()) {
        detail->SetActive(false);
        return;
    }
    // The text is built anew at each showing and does not follow later changes while the panel
    // stays open. The panel is still hidden here, so the search has to include inactive children.
    if (auto* text = detail->GetComponentInChildren<engine::ui::Text>(true))
        text->text = RefeshParameterStatus();
    auto* field = detail->GetComponentInChildren<engine::ui::InputField>(true);
    // The button is found by position, as the fourth child, so reordering the panel's children in
    // the layout breaks this lookup. If the field or button is missing, the panel still opens,
    // just without the store action.
    engine::ui::Button* button =
        detail->ChildCount() > 3 ? detail->Child(3)->GetComponent<engine::ui::Button>() : nullptr;
    if (field && button) {
        // The handle lets the listener notice that the field has been destroyed; a raw pointer
        // captured in its place would dangle.
        engine::Handle<engine::ui::InputField> input(field);
        std::weak_ptr<UIViewBase> weak = weak_from_this();
        // Each showing adds one more listener; they all store the same.
        button->onClick.AddListener([input, weak] {
            auto self = std::static_pointer_cast<TestToolLayer>(weak.lock());
            engine::ui::InputField* live = input.Get();
            if (!self || !live) return;
            if (std::optional<int> n = GameFrameWork::Extensions::StrictInt(live->GetText()))
                self->SetFirebaseKey(*n);
        });
    }
    detail->SetActive(true);
}

std::string TestToolLayer::RefeshParameterStatus() {
    LevelManager* levels = LevelManager::GetInstance();
    MySdkTool* sdk = MySdkTool::GetInstance();
    // The labels read, in order: group; total levels, current level and mode; level table; cloud
    // control switches; whether cloud control is on, and the country.
    std::string text = "分组信息为：" + std::to_string(GroupKeyDown2Up()) + "\n";
    text += "总关卡数: " + std::to_string(levels->LevelConfigDic.size()) +
            " 当前:" + std::to_string(levels->CurLevelSerial) + " 模式:" + CheckGameModel() + "\n";
    text += "关卡配置：" + OverwriteManager::GetInstance()->TestLevelFile + "\n";
    text += "云控开关: " + std::to_string(sdk->FirebaseKey1) + " " +
            std::to_string(sdk->FirebaseKey2) + "\n";
    text += std::string("是否云控: ") + (FirebaseSetManager::IsCtrlByFbValue ? "True" : "False") +
            " 国家:" + sdk->GetCountryByMax() + "\n";
    return text;
}

// Returns only the number, not which group it came from: with LevelTest2304 at 2 and
// LevelFirebaseGroup at 5 the result is 2. It reads the SDK object's fields, whereas
// SetFirebaseKey writes the store.
int TestToolLayer::GroupKeyDown2Up() const {
    const MySdkTool* sdk = MySdkTool::GetInstance();
    for (int group :
         {sdk->LevelColor2307AndroidFirebaseGroup, sdk->LevelTest2304AndroidFirebaseGroup,
          sdk->DailyChallengeIOSFirebaseGroup, sdk->FestivalFirebaseGroup,
          sdk->DaliyChallengesFirebaseGroup, sdk->ModeFirebaseGroup, sdk->NewbiesGiftFirebaseGroup,
          sdk->OverwriteInstallFirebaseGroup, sdk->MobileRewardFirebaseGroup,
          sdk->ProgressBarFirebaseGroup, sdk->SpinFirebaseGroup, sdk->PropFirebaseGroup,
          sdk->ColorFirebaseGroup, sdk->LevelFirebaseGroup})
        if (group != 0) return group;
    return 0;
}

std::string TestToolLayer::CheckGameModel() const {
    // The names mean normal, random and map; any other value shows as Error.
    switch (LevelManager::GetInstance()->IsClearAllLevel) {
        case 0:
            return "普通";
        case 1:
            return "随机";
        case 2:
            return "地图";
        default:
            return "Error";
    }
}

int TestToolLayer::SetFirebaseKey(int n) {
    auto* store = GameFrameWork::UserFileData::GetInstance();
    // Zero counts as unset in GroupKeyDown2Up, so clearing these keys keeps an older group from
    // competing with the chosen one. A new group key has to be added here as well, or its old
    // value survives.
    for (const char* key :
         {"FirebaseGroup", "ColorFirebaseGroup", "PropFirebaseGroup", "CoinFirebaseGroup",
          "SpinFirebaseGroup", "ProgressBarFirebaseGroup", "MobileRewardFirebaseGroup",
          "OverwriteInstallFirebaseGroup", "NewbiesGiftFirebaseGroup", "ModeFirebaseGroup",
          "DaliyChallengesFirebaseGroup", "FestivalFirebaseGroup", "DailyChallengeIOSFirebaseGroup",
          "LevelTest2304AndroidFirebaseGroup"})
        store->SetIntForKey(key, 0, true);
    // The number is stored unchecked; 0 leaves all the keys listed here cleared. The return value
    // is 0 in every case and carries no result.
    store->SetIntForKey("LevelColor2307AndroidFirebaseGroup", n, true);
    return 0;
}

// ---------------------------------------------------------------- downloads

void TestToolLayer::DeleteDownloads() {
    namespace fs = std::filesystem;
    const fs::path root = MySdkTool::GetInternalPath();
    // An empty root would turn the folder names below into relative paths, and the deletion would
    // then act on the process's working directory.
    if (root.empty()) return;
    std::error_code ec;
    // A folder that does not exist fails the directory test and is skipped. The error code
    // overloads keep a file system failure from throwing out of the click handler.
    for (const char* folder : {"GroupConfigBackups", "LocalResConfig", "RemoteTempDir"})
        if (fs::is_directory(root / folder, ec)) fs::remove_all(root / folder, ec);
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Errors on a single entry go into their own code, because the loop stops as soon as ec is
        // set; one folder that cannot be deleted must not end the sweep.
        std::error_code inner;
        // Plain files are skipped even if the name fits. The match is case sensitive and may sit
        // anywhere in the name: a folder Update_12 or old_Use_3 is deleted, update_12 is kept.
        if (!it->is_directory(inner) ||
            (name.find("Update_") == std::string::npos && name.find("Use_") == std::string::npos))
            continue;
        fs::remove_all(it->path(), inner);
        if (inner)
            engine::Log::Info("Error deleting subdirectory " + name + ": " + inner.message());
        else
            engine::Log::Info("Deleted subdirectory: " + name);
    }
}

// ---------------------------------------------------------------- replay

void TestToolLayer::InitActives() {
    // Bind hides this form and nothing in this class shows it again; its fields are read whether
    // or not it is visible.
    engine::SceneObject* form = _LayerCtrl->Active.Get();
    if (!form || !OpenViewManager::IsExist("GameLayer") ||
        OpenViewManager::IsExist("HomeGuideBarLayer") ||
        OpenViewManager::IsExist("SettlementBetaLayer"))
        return;
    engine::SceneObject* autoPlay = form->FindChild("Auto");
    auto* toggle = autoPlay ? autoPlay->GetComponent<engine::ui::Toggle>() : nullptr;
    engine::ui::InputField* level = FieldOf(form->FindChild("LevelConfig"));
    engine::ui::InputField* actions = FieldOf(form->FindChild("ActiveStr"));
    // A replay needs both texts and the auto toggle; if one is absent or empty, nothing starts and
    // no message is logged.
    if (!toggle || !level || !actions || level->GetText().empty() || actions->GetText().empty())
        return;
    // Both texts are handed over as typed, without parsing or checking here.
    LevelManager::GetInstance()->InitActives(level->GetText(), actions->GetText(), toggle->IsOn());
}
