#include "events/recurring/CyclicalFestivalPlayLayer.h"

#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "events/CyclicalFestivalManager.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/ReawrdBoxType.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "play/PlayDeveloperSetting.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "shell/openview/OpenViewManager.h"

namespace {

engine::SceneObject* FindIn(engine::SceneObject* root, std::string_view name) {
    return root ? GameFrameWork::SceneObjectHelper::FindTheChildNode(root, name) : nullptr;
}
void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}
CyclicalFestivalManager* Cf() {
    return CyclicalFestivalManager::GetInstance();
}
CyclicalUIDataManager* Ui() {
    return CyclicalUIDataManager::GetInstance();
}

}  // namespace

void CyclicalFestivalPlayLayerCtrl::Bind() {
    engine::SceneObject* root = Owner();
    TopArea = FindIn(root, "TopArea");
    LockImg = FindIn(root, "LockImg");
    TimeObj = FindIn(root, "TimeObj");
    CoinBarObj = FindIn(root, "CoinBarObj");
    CloseBt = FindIn(root, "CloseBt");
    PlayBtn = FindIn(root, "PlayBtn");
    TestInputerLevel = FindIn(root, "TestInputerLevel");
    TestClearBtn = FindIn(root, "TestClearBtn");
    if (auto* o = FindIn(TimeObj.Get(), "TimeText")) TimeText = o->GetComponent<engine::ui::Text>();
    if (auto* o = FindIn(PlayBtn.Get(), "PlayText")) PlayText = o->GetComponent<engine::ui::Text>();
}

void CyclicalFestivalPlayLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<CyclicalFestivalPlayLayerCtrl>(
        "CyclicalFestivalPlayLayerCtrl");
}

CyclicalFestivalPlayLayer::CyclicalFestivalPlayLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("CyclicalFestivalPlayLayer", std::move(param)) {}

void CyclicalFestivalPlayLayer::LoadSuccess() {
    LayerCtrl = CtrlAs<CyclicalFestivalPlayLayerCtrl>();
    if (!LayerCtrl) return;
    LayerCtrl->Bind();
    auto* c = LayerCtrl;
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<CyclicalFestivalPlayLayer>(weak.lock()); };
    auto unlock = [self] {
        if (auto me = self()) me->Lock(false);
    };
    c->AddListener("MSG_CYCLICAL_CLEARLEVEL_ANIME", GameFrameWork::MsgCallback<>([self, unlock] {
                       Ui()->ClearLevelIndex = 0;
                       unlock();
                   }));
    c->AddListener(
        "MSG_CYCLICAL_REWARD_ANIME_DONE_SETP_2", GameFrameWork::MsgCallback<>([self] {
            auto me = self();
            if (!me) return;
            if (Cf()->FestivalFinished() || me->isCollectReward) {
                me->Lock(false);
                return;
            }
            me->isCollectReward = true;
            // The path moves on to the next level half a second later. Its cells
            // are not built yet, so the board ends their step itself.
            GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
                [] {
                    GameFrameWork::Messenger::Broadcast("MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_3");
                    GameFrameWork::Messenger::Broadcast("MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_5");
                },
                0.5f);
        }));
    c->AddListener("MSG_CYCLICAL_REWARD_MOVE_DONE_SETP_5", GameFrameWork::MsgCallback<>([unlock] {
                       Ui()->ClearLevelIndex = 0;
                       unlock();
                   }));
    c->AddListener("MSG_CYCLICAL_ALL_LEVEL_CLEAR", GameFrameWork::MsgCallback<>(unlock));
    Init();
    Cf()->IsOpenCyclicalLevel = true;
    for (engine::SceneObject* b : {c->PlayBtn.Get(), c->CloseBt.Get(), c->TestClearBtn.Get()})
        if (b)
            GameFrameWork::EventTriggerListener::RigisterButtonEvent(
                b,
                [self](engine::SceneObject* e) {
                    if (auto me = self()) me->OnClick(e);
                },
                1);
    TestClearLevel = Cf()->CurCFLevel();
    // The developer's shortcut to a level, never a player's.
    const bool developer = play::DeveloperSettingOn();
    Show(c->TestInputerLevel.Get(), developer);
    Show(c->TestClearBtn.Get(), developer);
    if (developer)
        if (auto* field = c->TestInputerLevel->GetComponent<engine::ui::InputField>())
            field->onEndEdit.AddListener([self](const std::string& text) {
                if (auto me = self()) me->SetTestClearLevel(text);
            });
}

void CyclicalFestivalPlayLayer::Init() {
    auto* c = LayerCtrl;
    MySdkTool::GetInstance()->MyFirebaseEvent("gga_event_login", {"location"}, {"Official"}, true);
    engine::Log::Info("==event== gga_event_login Official");
    if (auto& cf = Cf()->CurCF) {
        if (!cf->InProgressShowed) {
            cf->InProgressShowed = true;
            Cf()->StorageCurCF();
        }
        cf->PreheatShowed = true;
        Cf()->StorageCurCF();
    }
    if (engine::SceneObject* bar = c->CoinBarObj.Get())
        CoinManager::GetInstance()->SetCoinBar(bar, true);
    if (Cf()->FestivalFinished()) {
        Lock(true);
        GreyPlay();
    }
    if (auto* t = c->PlayText.Get()) t->text = std::to_string(Cf()->CurCFLevel());
    if (Cf()->GetRewardsBackups()) {
        Lock(true);
        // The chest's cell would hand it to the reward box; without the path list
        // the board does, so a won chest is always shown and collected.
        GameFrameWork::GameDef::MyRewardBoxType = ReawrdBoxType::Cyclical;
        OpenViewManager::OpenGeneralRewardBoxLayer();
    } else if (Ui()->ClearLevelIndex >= 1) {
        // No path animation to wait for: the clear is shown at once.
        Ui()->ClearLevelIndex = 0;
    }
}

void CyclicalFestivalPlayLayer::Lock(bool on) {
    Show(LayerCtrl ? LayerCtrl->LockImg.Get() : nullptr, on);
}

void CyclicalFestivalPlayLayer::GreyPlay() {
    engine::SceneObject* play = LayerCtrl->PlayBtn.Get();
    if (!play) return;
    if (auto* image = play->GetComponent<engine::ui::Image>()) image->sprite = "ty_paly_gray";
    if (auto* t = LayerCtrl->PlayText.Get()) {
        auto* key = t->Owner()->GetComponent<LocalizationCtrl>();
        (key ? key : t->Owner()->AddComponent<LocalizationCtrl>())->SetKey("b35");
    }
}

void CyclicalFestivalPlayLayer::LogicFixedUpdate() {
    if (!LayerCtrl || !Cf()->CurCF) return;
    const CFStatus status = Cf()->CurCF->Status;
    auto* time = LayerCtrl->TimeText.Get();
    if (status != CFStatus::Before && status != CFStatus::After) {
        if (time) time->text = CyclicalUIDataManager::GetLeftTime(Cf()->TimeLeft);
    } else if (status == CFStatus::After) {
        if (time) time->text = "00:00:00";
        GreyPlay();
    }
}

void CyclicalFestivalPlayLayer::OnClick(engine::SceneObject* element) {
    if (!element || leaving) return;
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    const std::string& name = element->Name();
    if (name == "PlayBtn") {
        Play();
    } else if (name == "CloseBt") {
        Close();
    } else if (name == "TestClearBtn" && play::DeveloperSettingOn() && Cf()->CurCF) {
        Cf()->CurCF->CurLevel = TestClearLevel;
        Cf()->StorageCurCF();
        Close();
    } else {
        engine::Log::Info("CyclicalFestivalPrepareLayer 点击错误");
    }
}

void CyclicalFestivalPlayLayer::SetTestClearLevel(const std::string& text) {
    int level = 0;
    if (GameFrameWork::Extensions::IntTryParse(text, level) && level >= 2 &&
        level < Cf()->GetLevelCount())
        TestClearLevel = level;
}

void CyclicalFestivalPlayLayer::Play() {
    if (Cf()->FestivalFinished()) {
        engine::Log::Info("最后一关");
        return;
    }
    if (Cf()->TimeLeft == -1) {
        OpenViewManager::OpenCyclicalFestivalErrorLayer();
        return;
    }
    if (!Cf()->CurCF || Cf()->CurCF->Status == CFStatus::After) return;
    leaving = true;
    Cf()->IsOpenCyclicalLevel = true;
    Cf()->StorageCurCF();
    GameFrameWork::GameDef::isHomeAniDone = true;
    OpenViewManager::OpenLoadPercentageLayer(FadeLoadType::LoadHomeCyclical);
    if (engine::SceneObject* bar = LayerCtrl->CoinBarObj.Get())
        CoinManager::GetInstance()->RemoveCoinBar(bar);
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [] {
            if (OpenViewManager::IsExist("HomeGuideBarLayer")) OpenViewManager::CloseHomeLayer();
            Ui()->CFLayerStack.push_back(Ui()->CFLayerState);
            Ui()->CFLayerState = CFLayerType::None;
            OpenViewManager::CloseCyclicalFestivalPlayLayer();
        },
        0.2f);
}

void CyclicalFestivalPlayLayer::Close() {
    leaving = true;
    Cf()->IsOpenCyclicalLevel = false;
    if (engine::SceneObject* bar = LayerCtrl->CoinBarObj.Get())
        CoinManager::GetInstance()->RemoveCoinBar(bar);
    OpenViewManager::CloseCyclicalFestivalPlayLayer();
    Cf()->OnLayerClosed();
    GameFrameWork::Messenger::Broadcast("MSG_CLOSE_CYCLICAL_FESTICVAL");
}
