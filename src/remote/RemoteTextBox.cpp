/*
 * Shows or hides the bucket input according to Allowed, and passes a typed number to
 * CloudCtrlManager. OnEnable sets the visibility at each enable and attaches the click listener
 * once; the click leads to OnButton.
 */
#include "remote/RemoteTextBox.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "framework/Extensions.h"
#include "framework/Mydebug.h"
#include "framework/ui/SceneObjectHelper.h"
#include "play/PlayDeveloperSetting.h"
#include "remote/CloudCtrlManager.h"
#include "remote/RemoteSettings.h"
#include "sdk/facade/MySdkTool.h"

using GameFrameWork::SceneObjectHelper;

bool RemoteTextBox::Allowed() {
    if (!play::DeveloperSettingOn()) return false;
    const std::string id = MySdkTool::Instance()->GetDeviceID();
    // Current returns by value; binding a reference to its member keeps the whole temporary alive
    // until the function ends.
    const auto& list = remote::RemoteSettings::Current().debugDeviceAllowList;
    return !id.empty() && std::find(list.begin(), list.end(), id) != list.end();
}

void RemoteTextBox::OnEnable() {
    GameFrameWork::Mydebug::Log("id = " + MySdkTool::Instance()->GetDeviceID());
    const bool allowed = Allowed();
    engine::SceneObject* input = SceneObjectHelper::FindTheChildNode(Owner(), "InputField");
    engine::SceneObject* button = SceneObjectHelper::FindTheChildNode(Owner(), "Button");
    if (input) input->SetActive(allowed);
    if (button) button->SetActive(allowed);
    // Repeated enabling must not add a second listener, or one click would act twice. The flag is
    // set only after a Button was found, so a later enable can try again.
    if (!bound_ && button) {
        if (auto* b = button->GetComponent<engine::ui::Button>()) {
            // The listener may outlive this component, so it holds a handle and checks it at each
            // click.
            engine::Handle<RemoteTextBox> self(this);
            b->onClick.AddListener([self] {
                if (RemoteTextBox* live = self.Get()) live->OnButton();
            });
            bound_ = true;
        }
    }
}

void RemoteTextBox::OnButton() {
    // Asked again because the developer setting may have changed since OnEnable.
    if (!Allowed()) return;
    auto* input = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::InputField>(
        Owner(), "InputField");
    int bucket = 0;
    if (input && GameFrameWork::Extensions::IntTryParse(input->GetText(), bucket))
        CloudCtrlManager::Instance()->RemoteGroupTestMethod(bucket);
}
