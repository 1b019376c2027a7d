#pragma once
// The consent screen: in regions where the SDK says consent must be asked, the
// player confirms the privacy policy and terms of service (links in the text)
// before playing on. The agree button is its only way out.

#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace GameFrameWork {
class UIHyperlinkText;
}

class GDPRLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class GDPRLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::Handle<engine::SceneObject> Panel;
    engine::Handle<engine::SceneObject> AgreeBtn;
    engine::Handle<GameFrameWork::UIHyperlinkText> m_UIHyperlinkText;
    engine::Handle<GameFrameWork::UIHyperlinkText> m_UIHyperlinkTextAmazon;
    engine::Handle<engine::SceneObject> Content;
    engine::Handle<engine::SceneObject> ContentAmazon;

    // Finds the elements, scales the panel to the screen and shows the
    // variant in use. Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

class GDPRLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit GDPRLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    // "AgreeBtn" confirms and closes; "PrivacyBtn" and "TOSBtn" open the pages.
    void OnClick(engine::SceneObject* clicked);

    GDPRLayerCtrl* _LayerCtrl = nullptr;
    // The consent text with the two pages' links, from the facade's addresses.
    std::string GDPRText_EN_Amazon;
    // The consent text in the player's language, its links to the same pages; the
    // English one while the language table has none.
    std::string ConsentText() const;
};
