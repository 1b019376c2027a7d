#pragma once
// The player's side of cloud save: the sign-in choice, the loading screen of a
// run, its error screen with the retry, the choice between the cloud copy and
// the local save with its confirmation, the logout confirmation, and two
// screens nothing opens yet (a Facebook sign-in with a reward, the notice that
// closes the save before the game ends). Every
// screen finds its elements by name in its layout and dispatches clicks by the
// clicked element's name.

#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/Messenger.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace MyCloudSync {
struct CS_MyData;
}

// One controller type for every sync screen: the elements are found by name.
class SyncLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    engine::SceneObject* Find(const std::string& name) const;
    engine::ui::Text* TextOf(const std::string& name) const;
    // `value` as the single argument of the element's localised text (the text
    // itself where the element has no key).
    void SetArgument(const std::string& name, const std::string& value) const;
    static void RegisterLayoutType();
};

// The base of the sync screens: binds every button to OnClick, scales and pops
// in the panel.
class SyncLayerBase : public GameFrameWork::UIHelper::UIViewBase {
  public:
    SyncLayerBase(const char* name, const char* bundle,
                  std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param,
                  bool popIn = true);
    void LoadSuccess() override;
    // Plays the button sound and dispatches by the element's name.
    void OnClick(engine::SceneObject* clicked);

  protected:
    virtual void Opened() {}
    // False for a name the screen does not know.
    virtual bool Clicked(const std::string& name) = 0;
    void CloseSelf();
    SyncLayerCtrl* ctrl_ = nullptr;

  private:
    const char* bundle_;
    bool popIn_;
};

// Sign-in platforms; `recommended` is the pop-up the daily hint and the shop open.
class CloudSyncLayer : public SyncLayerBase {
  public:
    explicit CloudSyncLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);

  protected:
    CloudSyncLayer(const char* name, const char* bundle,
                   std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);
    void Opened() override;
    bool Clicked(const std::string& name) override;
};
class SyncRecommendLoginLayer : public CloudSyncLayer {
  public:
    explicit SyncRecommendLoginLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);
};

class SyncLoadingLayer : public SyncLayerBase {
  public:
    explicit SyncLoadingLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);
    ~SyncLoadingLayer() override;
    void LogicFixedUpdate() override;
    // The dots after the loading text: ".", "..", "..." every 0.2 s once the home
    // screen's entry is done.
    std::string Dots() const { return dots_; }

  protected:
    void Opened() override;
    bool Clicked(const std::string& name) override;

  private:
    GameFrameWork::MsgCallback<> close_;
    double countdown_ = 0.1;
    int count_ = 1;
    bool ready_ = false;
    std::string dots_;
};

class SyncErrorLayer : public SyncLayerBase {
  public:
    explicit SyncErrorLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);

  protected:
    void Opened() override;
    bool Clicked(const std::string& name) override;
};

class SyncSelectLayer : public SyncLayerBase {
  public:
    explicit SyncSelectLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);

  protected:
    void Opened() override;
    bool Clicked(const std::string& name) override;
};

class SyncDataConfirmLayer : public SyncLayerBase {
  public:
    explicit SyncDataConfirmLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);

  protected:
    void Opened() override;
    bool Clicked(const std::string& name) override;
};

class SyncLogoutLayer : public SyncLayerBase {
  public:
    explicit SyncLogoutLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);

  protected:
    bool Clicked(const std::string& name) override;
};

// A Facebook sign-in offer; its close button only takes it off the stack.
class SyncRewardLoginLayer : public SyncLayerBase {
  public:
    explicit SyncRewardLoginLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);

  protected:
    bool Clicked(const std::string& name) override;
};

// Its button closes the player store's file, as the last step before the game ends.
class SyncCloseGameLayer : public SyncLayerBase {
  public:
    explicit SyncCloseGameLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);

  protected:
    bool Clicked(const std::string& name) override;
};
