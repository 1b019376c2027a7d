#pragma once
// The rank screens' recycling row list: it sits on a scroll view and keeps
// only `ViewCount` lines of rows alive, reusing rows that scroll out of view
// for the rows that scroll in. The owning screen fills rows through
// `OnInitializeItem` and is told of every move through `OnValueChange`.

#include <deque>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class ScrollView;
}

namespace MyLeaderboard {

class ScrollContent;

// The row's data index (-1 for a spare row) and its list.
class ScrollItem : public engine::Component {
  public:
    int Index() const { return _index; }
    // Places the row at the index's position, names it and fills it.
    void SetIndex(int index);
    void SetWarpContent(ScrollContent* content) { _scrollContent = content; }

  protected:
    void OnDestroy() override { _scrollContent.Reset(); }

  private:
    int _index = -1;
    engine::Handle<ScrollContent> _scrollContent;
};

enum class ScrollDir { Horizontal = 0, Vertical = 1 };

// Rows are children of the content, owned by the scene; the list holds them weakly.
using ScrollRows = std::vector<engine::Handle<ScrollItem>>;

class ScrollContent : public engine::Component {
  public:
    int MaxPerLine = 1;
    float CellWidth = 200, CellHeight = 200;
    float CellWidthSpace = 0, CellHeightSpace = 0;
    ScrollDir MyScrollDir = ScrollDir::Vertical;
    engine::Handle<engine::SceneObject> MyScrollContent;
    engine::Handle<engine::SceneObject> ItemTemplate;
    int ViewCount = 5;
    std::function<void(engine::SceneObject*, int)> OnInitializeItem;
    std::function<void(const ScrollRows&, engine::Vector2)> OnValueChange;

    void InitContent(int count, int firstIndex);
    void SetDataCount(int count);
    // Scrolls (animated, 0.5 s) so the index's line sits mid-view; ignored while one runs.
    void GotoItem(int index);
    void AddItem(int index);
    void DelItem(int index);
    bool IsScrollToTheTop() const;
    bool IsScrollToTheBottom() const;
    // The rows fly in one by one; `action` runs when the last one starts.
    void EnterAction(std::function<void()> action);
    void RefreshAllItem();

    engine::Vector2 GetLocalPositionByIndex(int index) const;
    int CurScrollPerLineIndex() const { return _curScrollPerLineIndex; }
    const ScrollRows& ItemsInUse() const { return _listItem; }
    std::size_t SpareCount() const { return _unUseItem.size(); }
    int DataCount() const { return _dataCount; }
    bool Animating() const { return _scorllAnim; }
    // The list's move handler, also for callers that move the content themselves.
    void OnValueChanged(engine::Vector2 position);

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    friend class ScrollItem;
    void SetUpdateContentSize();
    void SetUpdateRectItem(int line);
    int GetCurScrollPerLineIndex() const;
    bool IsExistDataByDataIndex(int index) const;
    void CreateItem(int index);
    engine::SceneObject* AddChild(engine::SceneObject* prefab, engine::SceneObject* parent);
    float ViewportHeight() const;
    float ContentHeight() const;

    engine::Handle<engine::ui::ScrollView> _scrollRect;
    int _dataCount = 0;
    ScrollRows _listItem;
    std::deque<engine::Handle<ScrollItem>> _unUseItem;
    int _curScrollPerLineIndex = -1;
    bool _scorllAnim = false;
    float _scorllAnimTargetPos = 0, _scorllAnimPos = 0;
    int _valueListener = -1;
};

}  // namespace MyLeaderboard
