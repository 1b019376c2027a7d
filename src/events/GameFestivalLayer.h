#pragma once
// The first-generation festival screen, kept for the older single-festival
// store (GameFestivalDataManager): a bar with three gifts at three targets,
// each reached gift collected once through the reward box, and a countdown.
// Nothing configures that store any more, so its button stays hidden unless
// the store holds a festival (GameFestivalDataManager::ShowsEntrance).

#include <memory>
#include <vector>

#include "economy/Product.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class GameFestivalLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class GameFestivalLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    static void RegisterLayoutType();
};

class GameFestivalLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* Bundle = "gamefestivallayer";
    explicit GameFestivalLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    // What the reward box shows for the gift just granted: at most four kinds.
    static std::vector<std::pair<eItemType, int>>& ThanksgivingRewards();

    void LoadSuccess() override;
    // How many of the three targets the current score has reached.
    static int CanGetCount();
    void RefreshTexts();
    void RefreshIcons();
    // Rolls the bar from the last shown score to the current one.
    void ScoreRoll();
    void StartHint(int gift);
    void StopHint(int gift);
    void Collect();
    void Close();

    int canGetCount = 0;

  private:
    engine::SceneObject* Find(const std::string& name) const;
    Product Gift(int gift) const;
};
