#pragma once
// The leaderboard event's screen manager, beside the game's screen stack. It
// shows and closes the event's screens (made by name from templates of the
// event's bundle under a mount the host screen hands over), runs the event's
// once-a-second check, handles the entry click and the error toast, drives
// the optional entry title and entry card, and serves the whole game as a
// registry of a few open game screens (tutorial overlay, home, level-complete
// screen, shops), held weakly: the screen stack owns them.
//
// The event's switch reads off, so the check routine ends in its first pass
// and no event screen opens in the running game.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arena/leaderboard/BaseUI.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "framework/MonoSingleton.h"

class GameHomeShopLayer;
class TutorialLayer;

namespace GameFrameWork::UIHelper {
class UIViewBase;
}

namespace MyLeaderboard {

class RankLayer;
class RankLayer2;

class UIManager : public GameFrameWork::MonoSingleton<UIManager> {
  public:
    using View = std::weak_ptr<GameFrameWork::UIHelper::UIViewBase>;

    // Stores the screen mount and the entry title's root.
    void SetUIRoot(engine::SceneObject* mount, engine::SceneObject* titleRoot);
    bool IsAnyLayerShow() const { return !_ShowUiNameList.empty(); }

    // Shows the named screen (made from its template when not kept); none when the
    // mount is gone, the name is empty or shown, or the bundle lacks the template.
    template <class T>
    T* ShowUI(const std::string& name) {
        if (!CanShow(name)) return nullptr;
        T* screen = nullptr;
        if (auto it = _AllUiDic.find(name); it != _AllUiDic.end() && it->second) {
            screen = dynamic_cast<T*>(it->second.Get());
            if (screen) screen->Display();
        }
        if (!screen) screen = LoadUI<T>(name);
        if (!screen) return nullptr;
        screen->Owner()->SetName(name);
        _ShowUiNameList.push_back(name);
        return screen;
    }
    // A new screen from the named template under the mount; none without the template.
    template <class T>
    T* LoadUI(const std::string& name) {
        engine::SceneObject* object = InstantiateTemplate(name, _TraCanvasTransfrom.Get());
        if (!object) return nullptr;
        T* screen = object->AddComponent<T>();
        screen->SetUIName(name);
        _AllUiDic[name] = engine::Handle<BaseUI>(screen);
        return screen;
    }
    // Destroys (or hides) a shown screen and forgets it.
    void CloseUI(const std::string& name, bool isDestory);
    void ExitUI(const std::string& name, bool isDestory);
    BaseUI* FindShown(const std::string& name) const;
    const std::vector<std::string>& ShownNames() const { return _ShowUiNameList; }

    // Moves the open tutorial overlay (if any) on by one of its steps.
    void TutorialStep(void (TutorialLayer::*step)());

    // The rank screens; none (logged) while the event has no reward range.
    RankLayer* ShowRankLayer();
    RankLayer2* ShowRankLayer2();
    // A copy of the named template of the event bundle under `parent` (null: a scene
    // root); none (logged) without it.
    static engine::SceneObject* InstantiateTemplate(const std::string& name,
                                                    engine::SceneObject* parent);
    // The error toast rising from under the middle for 2 s.
    void ShowErrorHint(const std::string& text);
    // Shows the announcement when an event runs and its hint has not been seen.
    void AutoShowHintLayer();
    // The entry click: the rank screens by the time state.
    void EntranceTitleClickEvent();
    // The event's per-second check; ends for good once the switch reads off. It runs on
    // the operations component and reaches the manager afresh on every pass.
    static engine::Routine RankUpdate();
    // "hh:mm:ss" within the last day, else text "13" with days and hours.
    static std::string TimeLeftText();

    // ---- entry title (no operation creates one) and entry card
    void RefreshTranceTitle() {}
    void CreateTranceTitle(engine::SceneObject* host, engine::SceneObject* titleRoot);
    void TranceRun();
    void TranceStayBy();
    void TranceTitleDoShow();
    void TranceTitleDoHide();
    void ShowTranceAction();
    void PlayTranceAction(const std::string& animation,
                          std::function<void(const std::string&)> action);
    void HideTranceTitle();
    engine::SceneObject* CreateMainItem();
    void RefreshMainItem();
    void UpdateMainItemTime();
    void CloseLeaderboard();

    // ---- registry of open game screens (held weakly)
    View tutorialLayer;
    engine::Handle<BaseUI> rankLayer;
    View homeLayer;
    View homeGuideBarLayer;
    View settlementBetaLayer;
    View gameShopLayer;
    // The home screen's shop page; set once, reads as absent after the home screen goes.
    engine::Handle<GameHomeShopLayer> gameHomeShopLayer;
    bool isCreateTranceTitle = false;
    engine::Handle<engine::SceneObject> tranceTitle;
    engine::Handle<engine::SceneObject> mainItem;

    engine::SceneObject* Mount() const { return _TraCanvasTransfrom.Get(); }
    engine::SceneObject* TitleRoot() const { return tranceTitleRoot.Get(); }

  private:
    bool CanShow(const std::string& name) const;
    void OnMainItemClick();

    std::map<std::string, engine::Handle<BaseUI>> _AllUiDic;
    std::vector<std::string> _ShowUiNameList;
    engine::Handle<engine::SceneObject> _TraCanvasTransfrom;
    engine::Handle<engine::SceneObject> tranceTitleRoot;
};

}  // namespace MyLeaderboard
