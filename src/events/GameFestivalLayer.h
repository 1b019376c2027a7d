#pragma once
// The first-generation festival screen, kept for the older single-festival
// store (GameFestivalDataManager): a bar with three gifts at three targets,
// each reached gift collected once through the reward box, and a countdown.
// Nothing configures that store any more, so its button stays hidden unless
// the store holds a festival (GameFestivalDataManager::ShowsEntrance).

#include <memory>
#include <vector>

#include "economy/Product.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace GameFrameWork {
class CustomLayerShow;
}

class GameFestivalLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class GameFestivalLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    static void RegisterLayoutType();
    // With the developer setting on, P starts gift 0's hint.
    void Update() override;
};

class GameFestivalLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* Bundle = "gamefestivallayer";
    // The festival character of the screen's layout.
    static constexpr const char* CharacterName = "Spine_Festival";
    explicit GameFestivalLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    // How many of the three targets the current score has reached.
    static int CanGetCount();
    void RefreshTexts();
    void RefreshIcons();
    // Rolls the bar from the last shown score to the current one.
    void ScoreRoll();
    // Gift icons pop in one after another; then the stored hints and the roll.
    void EntryAnimation();
    void ShowGift(int gift);
    void HideGift(int gift);
    // A loop named after the gift's icon: wobble and hop, then a pause of 4 to 5 s.
    void StartHint(int gift);
    void StopHint(int gift);
    void Collect();
    void Close();

    int canGetCount = 0;

  private:
    engine::SceneObject* Find(const std::string& name) const;
    engine::Handle<GameFrameWork::CustomLayerShow> customLayerShow;
    bool isClosing_ = false;
    Product Gift(int gift) const;
};
