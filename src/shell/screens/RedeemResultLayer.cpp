/*
 * Presents the outcome of redeeming a deep link's code and leads on from it. LoadSuccess binds the
 * controller, copies the result from the opening parameters, and calls Show, which picks the
 * success or the failure panel and words a failure through FailureKeys. OnClick then either
 * announces that the deep link is finished or opens the reward box, and closes the screen in both
 * cases.
 */
#include "shell/screens/RedeemResultLayer.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::SceneObjectHelper;

// ---------------------------------------------------------------- controller

void RedeemResultLayerCtrl::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::SceneObject* root = Owner();
    const auto find = [root](const char* name) {
        engine::SceneObject* found = SceneObjectHelper::FindTheChildNode(root, name);
        if (!found) engine::Log::Error(std::string("RedeemResultLayerCtrl: no ") + name);
        return found;
    };
    // Null comes back both when the object is missing and when it has no Text; only the missing
    // object is logged.
    const auto text = [&](const char* name) {
        engine::SceneObject* found = find(name);
        return found ? found->GetComponent<engine::ui::Text>() : nullptr;
    };
    Panel = find("Panel");
    Success = find("Success");
    Failed = find("Failed");
    Tips_Success = text("Tips_Success");
    Title_Failed = text("Title_Failed");
    Tips_Failed = text("Tips_Failed");
    CloseBtn = find("CloseBtn");
    CollectBtn = find("CollectBtn");
    // 953 units of a 1080-unit design, narrower on narrower screens.
    const float width = GameDef::GetInstance()->realSize.x;
    // The factor is 953 / 1080, so both branches meet at width 1080. A width of 540 gives about
    // 476.5, and an unset width of 0 takes the full 953.
    if (engine::SceneObject* panel = Panel.Get())
        panel->Transform().sizeDelta.x = width <= 0 || width >= 1080 ? 953 : width * 0.8824074f;
}

void RedeemResultLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<RedeemResultLayerCtrl>(
        "RedeemResultLayerCtrl");
}

// ---------------------------------------------------------------- view

RedeemResultLayer::RedeemResultLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("redeemresultlayer", std::move(param)) {}

// Returns the localisation keys of the title and the tips, in that order. Codes without a case,
// such as 1, 7 or 8, share the default text. Code 10 alone has its own title, and OnClick tests
// the same number, so the two places must change together.
std::pair<const char*, const char*> RedeemResultLayer::FailureKeys(int code) {
    switch (code) {
        case 2:
            return {"b206", "b207"};
        case 3:
            return {"b206", "b211"};
        case 4:
            return {"b206", "b208"};
        case 5:
            return {"b206", "b212"};
        case 6:
            return {"b206", "b213"};
        case 9:
            return {"b206", "b161"};
        case 10:
            return {"b202", "b203"};
        case 11:
            return {"b206", "b214"};
        default:
            return {"b206", "b216"};
    }
}

void RedeemResultLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<RedeemResultLayerCtrl>();
    if (!_LayerCtrl) {
        engine::Log::Error("RedeemResultLayer: the layout has no RedeemResultLayerCtrl");
        return;
    }
    _LayerCtrl->Bind();
    // The buttons hold the view weakly, so a click that arrives after the view is gone finds
    // nothing to lock and is dropped.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    for (engine::SceneObject* button : {_LayerCtrl->CloseBtn.Get(), _LayerCtrl->CollectBtn.Get()})
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            button,
            [weak](engine::SceneObject* clicked) {
                if (auto self = std::static_pointer_cast<RedeemResultLayer>(weak.lock()))
                    self->OnClick(clicked);
            },
            1, true);
    AnimeManager::InAnime(_LayerCtrl->Panel.Get());
    // The fields are copied before Show, which reads only them; without parameters they keep their
    // initial values.
    if (const auto* param = OpenParamAs<RedeemResultLayerParam>()) {
        _deeplinkIdStr = param->deeplinkIdStr;
        _redeemCodeStr = param->redeemCodeStr;
        _success = param->success;
        _code = param->code;
        _awardDict = param->awardDict;
        engine::Log::Info("deeplink success = " + std::string(_success ? "True" : "False") +
                          ",code = " + std::to_string(_code) +
                          ",awardDict = " + param->AwardText());
    }
    Show();
}

void RedeemResultLayer::Show() {
    // The two panels get opposite states, so a result shows one of them and hides the other.
    if (engine::SceneObject* panel = _LayerCtrl->Success.Get()) panel->SetActive(_success);
    if (engine::SceneObject* panel = _LayerCtrl->Failed.Get()) panel->SetActive(!_success);
    engine::Log::Info("deeplink code = " + std::to_string(_code));
    // The failure texts are left untouched on success, since their panel is hidden.
    if (_success) return;
    const auto [titleKey, tipsKey] = FailureKeys(_code);
    const LocalizationManager* texts = LocalizationManager::GetInstance();
    const std::string title = texts->GetText(titleKey), tips = texts->GetText(tipsKey);
    if (engine::ui::Text* text = _LayerCtrl->Title_Failed.Get()) text->text = title;
    if (engine::ui::Text* text = _LayerCtrl->Tips_Failed.Get()) text->text = tips;
    engine::Log::Info("title = " + title + ",tips = " + tips);
}

void RedeemResultLayer::OnClick(engine::SceneObject* clicked) {
    if (!clicked) return;
    if (clicked->Name() == "CloseBtn") {
        // The link needs a newer game: the store page has it.
        if (_code == 10) MySdkTool::GetInstance()->OpenStore();
        // Sent only on the CloseBtn path; collecting goes on to the reward box without this
        // message.
        GameFrameWork::Messenger::Broadcast(GameDef::MSG_DEEPLINK_FINISHED);
    } else if (clicked->Name() == "CollectBtn") {
        // Set before the reward box layer opens, so the box type is already in place when it does.
        GameDef::MyRewardBoxType = ReawrdBoxType::DeepLink;
        OpenViewManager::OpenGeneralRewardBoxLayer();
    } else {
        // An object with any other name leaves the screen open, as the shared close below is
        // skipped.
        return;
    }
    OpenViewManager::CloseRedeemResultLayer();
}
