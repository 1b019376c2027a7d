/*
 * Turns the content's scroll offset into a range of item indices and keeps one pooled object for
 * each index in it. Init stores the data and the measures and sizes the content; CheckShowOrHide
 * then does the work and has to be called again whenever the content has moved. Between calls the
 * old index range and nowShowItems carry the state, so an unchanged range costs only a lookup per
 * item.
 */
#pragma once
// A generic list that shows only the items inside the visible band, with
// scene objects from an object pool. T is the data item; K the item component,
// which shows one T through SetData(const T&).

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"

namespace GameFrameWork {

// Where the list's objects come from and go back to (the game's object pool).
class ScrollObjectPool {
  public:
    virtual ~ScrollObjectPool() = default;
    // An object of that resource, at once (null when there is none).
    virtual engine::SceneObject* Get(const std::string& resName, const std::string& bundle) = 0;
    virtual void Put(const std::string& resName, engine::SceneObject* obj) = 0;
};

template <class T, class K>
class CustomSV {
  public:
    engine::Handle<engine::SceneObject> content;
    int viewportH = 0;
    std::map<int, engine::Handle<engine::SceneObject>> nowShowItems;
    std::vector<T> items;
    int oldMinIndex = -1, oldMaxIndex = -1;
    float itemW = 0, itemH = 0;
    engine::Vector3 itemScale{1, 1, 1};
    int col = 1;
    std::string itemResName, ABResName;
    int scrollDirect = -1;  // 1: the list grows upwards
    int startDistance = 0;

    // `pool` must outlive the list.
    explicit CustomSV(ScrollObjectPool& pool) : pool_(pool) {}

    // The item size is stored already scaled: a height of 200 at scale 0.5 gives rows of 100. That
    // height is later a divisor, so it must be above zero. A column count below 1 becomes 1, and
    // any `direct` other than "Up" makes the list grow downwards.
    void Init(std::string abStr, std::string name, float itemw, float itemh,
              engine::Vector3 itemscale, int columns, engine::SceneObject* trans, int viewporth,
              const std::string& direct, std::vector<T> list, int start, int endDistance) {
        ABResName = std::move(abStr);
        itemResName = std::move(name);
        content = trans;
        itemScale = itemscale;
        col = std::max(1, columns);
        itemH = itemscale.y * itemh;
        itemW = itemscale.x * itemw;
        viewportH = viewporth;
        items = std::move(list);
        scrollDirect = direct == "Up" ? 1 : -1;
        startDistance = start;
        if (trans)
            trans->Transform().sizeDelta.y =
                static_cast<float>(endDistance) +
                itemH * static_cast<float>(static_cast<int>(items.size()) / col) -
                static_cast<float>(startDistance);
    }

    void CheckShowOrHide() {
        engine::SceneObject* c = content.Get();
        if (!c || items.empty()) return;
        const float y = c->Transform().anchoredPosition.y;
        // The content is pulled past its start. The next line drops the sign of y, so without this
        // return the pull would count as progress into the list.
        if ((scrollDirect == 1 && y > 1) || (scrollDirect == -1 && y < -1)) return;
        const float a = std::fabs(y) + static_cast<float>(startDistance);
        const int count = static_cast<int>(items.size());
        // With 2 columns, rows of 100, a viewport of 500 and an offset of 250, the last row is 750
        // / 100 = 7, so maxIndex is 2 * 8 - 1 = 15, or the last item if that comes sooner. The
        // first row is 2, so minIndex is 4.
        const int maxIndex =
            std::min(col * (static_cast<int>((a + static_cast<float>(viewportH)) / itemH) + 1) - 1,
                     count - 1);
        // A negative startDistance can make the offset negative; the lower bound of 0 keeps the
        // index valid.
        const int minIndex = std::max(col * static_cast<int>(a / itemH), 0);
        if (minIndex != oldMinIndex || maxIndex != oldMaxIndex) {
            for (auto it = nowShowItems.begin(); it != nowShowItems.end();) {
                const int i = it->first;
                // Going from 4..15 to 8..19 drops 4 to 7. This runs before new objects are
                // requested, so those just put back are available to the pool again.
                if ((i >= oldMinIndex && i < minIndex) || (i > maxIndex && i <= oldMaxIndex)) {
                    if (engine::SceneObject* o = it->second.Get()) pool_.Put(itemResName, o);
                    it = nowShowItems.erase(it);
                } else {
                    ++it;
                }
            }
        }
        oldMinIndex = minIndex;
        oldMaxIndex = maxIndex;
        for (int i = minIndex; i <= maxIndex; ++i) {
            if (nowShowItems.count(i)) continue;
            // The index is reserved before the pool is asked. If the pool has nothing, the null
            // entry stays and the index is not requested again until it has left the range.
            nowShowItems[i] = nullptr;
            engine::SceneObject* o = pool_.Get(itemResName, ABResName);
            if (!o) continue;
            o->SetParent(c);
            o->Transform().localScale = itemScale;
            // Row and column come from the index: with 3 columns, item 7 sits in column 1 of row
            // 2. A startDistance of -20 moves row 0 20 units away from the edge, in the direction
            // of growth.
            engine::ui::SetLocalPosition(
                *o, {itemW * static_cast<float>(i % col),
                     (itemH * static_cast<float>(i / col) - static_cast<float>(startDistance)) *
                         static_cast<float>(scrollDirect)});
            if (K* k = o->GetComponent<K>()) k->SetData(items[static_cast<size_t>(i)]);
            // The calls above may run code that removes this entry from the public map. The object
            // then has no owner here and goes back to the pool.
            if (nowShowItems.count(i))
                nowShowItems[i] = o;
            else
                pool_.Put(itemResName, o);
        }
    }

  private:
    ScrollObjectPool& pool_;
};

}  // namespace GameFrameWork
