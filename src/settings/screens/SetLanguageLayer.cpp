/*
 * Drives two hosts of the same language list: a view that the view manager opens and closes, and a
 * component that only switches its own object on and off. The view builds its list when its layout
 * has loaded, the component on its first Show. Both react to a tap by the element's name, accept
 * only the close button and log anything else as an error.
 */
#include "settings/screens/SetLanguageLayer.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::SceneObjectHelper;

// ---------------------------------------------------------------- screen

void SetLanguageLayerCtrl::Bind() {
    root = SceneObjectHelper::FindTheChildNode(Owner(), "root");
    CloseBt = SceneObjectHelper::FindTheChildNode(Owner(), "CloseBt");
    Content = SceneObjectHelper::FindTheChildNode(Owner(), "Content");
    BaseBtObj = SceneObjectHelper::FindTheChildNode(Owner(), "BaseBtObj");
    const engine::Vector3 scale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    // Only the close button and the root take the device scale; an element the layout lacks is
    // skipped.
    for (const Element* e : {&CloseBt, &root})
        if (engine::SceneObject* o = e->Get()) o->Transform().localScale = scale;
}

void SetLanguageLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<SetLanguageLayerCtrl>("SetLanguageLayerCtrl");
}

SetLanguageLayer::SetLanguageLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("SetLanguageLayer", std::move(param)) {}

void SetLanguageLayer::LoadSuccess() {
    _LayerCtrl = CtrlAs<SetLanguageLayerCtrl>();
    if (!_LayerCtrl) return;
    _LayerCtrl->Bind();
    // Bind must have run by now, because the list is built from the two handles it fills: the
    // content parent and the template entry.
    list.Build(_LayerCtrl->Content.Get(), _LayerCtrl->BaseBtObj.Get());
    GameFrameWork::EventTriggerListener::RigisterButtonEvent(
        _LayerCtrl->CloseBt.Get(), [this](engine::SceneObject* e) { OnClick(e); }, 1, false);
}

void SetLanguageLayer::OnBack() {
    // Passing the close button itself keeps the back key on the same path, click sound included.
    // If the layout has no such button, OnClick gets null and returns.
    if (_LayerCtrl) OnClick(_LayerCtrl->CloseBt.Get());
}

void SetLanguageLayer::OnClick(engine::SceneObject* element) {
    if (!element) return;
    if (element->Name() == "CloseBt") {
        AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
        OpenViewManager::CLoseSetLanaguageLayer();
    } else {
        engine::Log::Error("set language ctrl 点击错误：" + element->Name());
    }
}

// ---------------------------------------------------------------- panel

void SetLanguageCtrl::Show() {
    engine::SceneObject* self = Owner();
    // Handles are looked up only while empty, so later calls reuse them. The search starts at the
    // panel's own object because the settings screen around it has a CloseBt as well.
    if (!CloseBt) CloseBt = SceneObjectHelper::FindTheChildNode(self, "CloseBt");
    if (!Content) Content = SceneObjectHelper::FindTheChildNode(self, "Content");
    if (!BaseBtObj) BaseBtObj = SceneObjectHelper::FindTheChildNode(self, "BaseBtObj");
    self->SetActive(true);
    // List and close handler are set up together behind one test, so showing the panel again
    // neither rebuilds the entries nor registers the handler a second time.
    if (!list.Built()) {
        list.Build(Content.Get(), BaseBtObj.Get());
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            CloseBt.Get(), [this](engine::SceneObject* e) { OnClick(e); }, 1, false);
    }
}

void SetLanguageCtrl::Hide() {
    // The object is only deactivated, so the built list and the handles stay ready for the next
    // Show.
    Owner()->SetActive(false);
}

void SetLanguageCtrl::OnClick(engine::SceneObject* element) {
    if (!element) return;
    if (element->Name() == "CloseBt") {
        AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
        Hide();
    } else {
        engine::Log::Error("set language ctrl 点击错误：" + element->Name());
    }
}
