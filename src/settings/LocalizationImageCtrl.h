#pragma once
// Binds an image element to the language's variant of a picture: the sprite
// Key + "_" + code from the atlas `AssetPath` of the bundle `AssetPath`.
// Refreshes when it starts and on every "MSG_SWITCH_LANGUAGE".
//
// In layouts: {"type": "LocalizationImageCtrl", "Key": "logo", "AssetPath": "general"}.

#include <string>

#include "engine/Object.h"
#include "framework/MsgBaseComponent.h"

namespace engine::ui {
class Image;
}

class LocalizationImageCtrl : public GameFrameWork::MsgBaseComponent {
  public:
    std::string Key = "-1";
    std::string AssetPath;
    engine::Handle<engine::ui::Image> ImageComponent;

    void Init();
    void SetImageByKey();

    void Start() override;

    static void RegisterLayoutType();

  private:
    void OnSwitchLanguage() { SetImageByKey(); }
    bool listening_ = false;
};
