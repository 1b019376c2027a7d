#pragma once
// The level map: every configured level as a cell on a vertical snake path,
// highest at the top, in a recycling list (only the cells in view exist). A
// level already reached can be played from it.
//
// Sections: parameter and controller, the list's source, the cell, the view.

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RecycleList.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

class MapSnakeLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class MapSnakeLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    using Element = engine::Handle<engine::SceneObject>;
    Element TopArea, CloseBt, RelocaBt, _scrollRect, item, itemList, AnimeBox, BannerArea, BGArea;
    engine::Handle<engine::ui::RecycleList> List;

    // Finds the elements, puts the list and its source on the scroll object and
    // fits the top, the viewport and the banner strip. Idempotent.
    void Bind();
    static void RegisterLayoutType();

  private:
    bool bound_ = false;
};

// The list's source: the cell count, the cell pool, the first scroll.
class InitOnStart : public engine::ui::RecycleListSource {
  public:
    engine::Handle<engine::SceneObject> item;  // the cell template
    int totalCount = -1;
    int curLevel = 1;
    std::vector<engine::Handle<engine::SceneObject>> pool;

    void OnCreate() override;
    void Start() override;
    engine::SceneObject* TakeCell(engine::SceneObject& content, int position) override;
    void BindCell(engine::SceneObject& cell, int position) override;
    void ReturnCell(engine::SceneObject& cell) override;

    // What the map draws over the list's top (the title bar and its buttons):
    // a cell under one of them is not in clear view.
    std::vector<engine::Handle<engine::SceneObject>> covers;

    // Scrolls the list (at once for `seconds` <= 0) so that `level` stands in
    // clear view: an early level (one of the first 9 that also fit clear of the
    // covers) with the list's end in view, level 1 at the bottom; a later one
    // with 4 cells above it, or as many as fit.
    void ShowLevel(int level, float seconds);
    // A level has been started from the map: the map takes no more taps.
    bool Leaving = false;

  private:
    // Whole cells in clear view: under the covers at the top and wholly in the
    // view when a cell stands at the view's top edge, and clear of the covers
    // with the list's end in view.
    struct ClearFit {
        int under = 0, whole = 0, fromEnd = 0;
    };
    ClearFit FitClear(const engine::ui::RecycleList& list) const;
};

// One cell: the level button on its place of the path and its connectors.
class ScrollSnakeIndexCallback : public engine::Component {
  public:
    enum class PathType : int { Left = 0, Mind = 1, Right = 2, End = 3 };

    engine::Handle<engine::SceneObject> text, LevelBt, LockOBj, pathImg, pathImgNew, CurlevelHalo,
        ImgArr, LeftUp, LeftDown, RightUp, RightDown;
    int index = 0;
    int curLevel = 1;
    engine::Color Unlock_Color{1, 1, 1, 1};
    engine::Color Cur_Color{1, 0.85f, 0.35f, 1};
    engine::Color lock_Color{0.55f, 0.6f, 0.7f, 1};
    bool EffectFlag = true;
    // The map's source (for the leaving guard); set when the cell is made.
    engine::Handle<InitOnStart> owner;

    // Finds the cell's parts and binds its button.
    void Setup();
    // Binds the cell to value v (level v + 1).
    void ScrollCellIndex(int v);
    void setNewPath(PathType type);
    void GotoLevel();
    void SetItemEffect(int sortingOrder);
    void CloseItemEffect(int sortingOrder);
};

class MapSnakeLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    explicit MapSnakeLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> p);
    void LoadSuccess() override;
    void LogicUpdate() override;
    // The back key closes the map as its close button does.
    void OnBack() override { Close(); }

    MapSnakeLayerCtrl* _MapSnakeLayerCtrl = nullptr;
    std::string BGImageName = "0";
    int curLevel = 1;
    engine::Vector3 FullScale{1, 1, 1};

    void OnClick(engine::SceneObject* clicked);
    void Close();
    void RelocaLevels(int level);
    void RefreshBackground();
    // The panel pops in; then the buttons and the banner strip draw above the cells.
    void InAnime();

  private:
    InitOnStart* Source() const;
};
