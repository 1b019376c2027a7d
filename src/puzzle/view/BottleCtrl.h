#pragma once
// The scene component of one bottle on the play screen: draws the bottle's
// slots from its model bottle, keeps its own fill units so that a pour can be
// shown gradually while the model has already changed, lays the slot images
// out for any tilt, places, scales, lifts and lowers the bottle, shows label
// bars, the cork and the completion effect; animates pours on fixed steps,
// shows the fog looks and runs the infinite mode's droplet refills.
//
// The bottle template (a skin's layout) has the named parts listed in
// BottlePart; under "Content" one slot object per slot named "0", "1", ...
// from the top, each with an image and the children "Up" (surface) and
// "Down" (bottom cap). The bottle is anchored at the board's centre and its
// pivot is its centre while at rest.
//
// Ownership: the component belongs to the bottle's scene object. The model
// bottle belongs to the level, which must outlive the view or re-bind it
// with Init. Source and target views refer to each other by handles.
//
// Sections: drawing and placement (BottleCtrl.cpp), pour animation
// (BottleCtrlPour.cpp), fog looks (BottleCtrlFog.cpp), droplet refills
// (BottleCtrlDroplets.cpp).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Clone.h"
#include "puzzle/view/BottleViewNeighbours.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Image;
class LayoutTemplate;
}  // namespace engine::ui

namespace puzzle {

class Bottle;
class WaterDroplet;

// One slot as the view shows it.
class Tier {
  public:
    Tier(int colorIndex, int fillAmount) : ColorIndex(colorIndex), FillAmount(fillAmount) {}
    int ColorIndex = 0;  // 0: empty
    int FillAmount = 0;  // fill units; FillAmountProportion units are one full slot
    bool operator==(const Tier&) const = default;
};

enum class PourDirection { Null = 0, UpperLeft = 1, UpperRight = 2, MiddleBottom = 3 };

// The template's parts the view is wired to, found by name.
enum class BottlePart {
    Cork,
    Content,
    Wave,
    WaterColumnTop,
    WaterColumnBottom,
    WaterColumnTopFaucet,
    WaterColumnBottomFaucet,
    FireWork,
    WaterParticle,
    Shadow,
    ClickImage,
    Faucet,
    Duck,
    IceCube,
    Baffle,
    Baffle1,
    Count
};

class BottleCtrl : public engine::Component, public engine::ui::Copyable {
  public:
    // ---------------------------------------------------------------- settings
    float Speed = 1.125f;             // speed factor of every pour movement
    float AnimationTime = 0.25f;      // base seconds of a pour movement
    int UnitFillAmount = 50;          // base fill units moved per fixed step
    int FillAmountProportion = 1000;  // fill units of one full slot
    float BaseHeight = 80;            // height of one slot in layout units
    float Scale = 1;                  // the scale the board gave this bottle
    int AbsoIndex = -1;               // the bottle's number for analytics

    // ---------------------------------------------------------------- state
    bool CanFirstBottleClick = true;                               // may be chosen as source
    bool CanSecondBottleClick = true;                              // may be chosen as target
    bool InAnimation = false;                                      // a placement animation runs
    puzzle::Bottle* Bottle = nullptr;                              // owned by its level
    std::vector<Tier> TierList;                                    // one per slot, top first
    std::vector<engine::Handle<engine::SceneObject>> Children;     // slot objects, top first
    std::vector<engine::Handle<engine::ui::Image>> ImageChildren;  // their body images
    ColorList WaterColorList, SurfaceColorList;
    int CurShowedFillAmount = 0;  // fill units shown now
    int CurRealFillAmount = 0;    // fill units to show when the animations settle
    // Anchor points in the board's space (set by SetPosition).
    engine::Vector2 BasePos, MidTop, MidBottom, LeftTopPos, RightTopPos, WaterTopPos;
    engine::Vector2 BasePosition;  // the position when the pour started
    engine::tween::Tween UpTweener, DownTweener;
    std::map<int, engine::Handle<engine::SceneObject>> BaffleDic, Baffle1Dic;
    bool refresh = false;     // lay the slots out on every Refresh
    int refreshInterval = 0;  // Refresh calls since the last layout
    float LastEulerAngle = 0;

    // Pour state.
    std::vector<engine::Handle<BottleCtrl>> PourIntoBottles;  // sources pouring into this one
    float UnitAngle = 0;                                      // tilt per pour step
    std::function<void()> PourOutCallback;
    engine::Handle<BottleCtrl> PourIntoBottle;  // the target while pouring
    PourDirection PourOutDirection = PourDirection::Null;
    float PourOutStartAngle = 0;  // start tilt; the running tilt while pouring
    float PourOutEndAngle = 0;

    // Fog: slots revealed by the last pour-out whose effect is still to play.
    std::vector<int> DuckAnima;
    // Droplets sent to this bottle, in landing order.
    std::vector<engine::Handle<WaterDroplet>> _WaterDroplets;

    // Neither pouring nor on the way back.
    bool AnastylosisState() const { return PourOutDirection == PourDirection::Null; }

    // ---------------------------------------------------------------- set-up
    // Registers the layout types "BottleCtrl" and "WaterDroplet" (idempotent).
    static void RegisterLayoutTypes();
    // Builds a bottle from a skin template under `board`; the view on it (added
    // when the template carries none), or null when the template is refused.
    static BottleCtrl* InstantiateBottle(const engine::ui::LayoutTemplate& tpl,
                                         engine::SceneObject* board);
    // The answers of the neighbouring managers; the game installs its own.
    static void SetNeighbours(std::unique_ptr<BottleViewNeighbours> neighbours);
    static BottleViewNeighbours& Neighbours();

    // A part of the template, or null when it has none.
    engine::SceneObject* Part(BottlePart part);

    // ---------------------------------------------------------------- drawing (bottle view)
    // Binds the view to `bottle` and draws it from scratch. `name` is the bottle's
    // index as text; `wave` the wave template (may be null); `isAdd` for a bottle a
    // prop just added; `isUndo` for a redraw after an undo or a model change.
    void Init(const std::string& name, puzzle::Bottle* bottle, const engine::SceneObject* wave,
              bool isAdd, bool isUndo);
    void RefreshColorList();
    // Lays the slots out for the present tilt: on every call while `refresh` is
    // on, on every 30th call otherwise.
    void Refresh();
    void SetScale(float scale);
    // Sets the anchor points for `pos`; moves there at once, or animated (after a
    // delay with an ease-out when `ease`).
    void SetPosition(engine::Vector2 pos, bool animation, bool ease);
    // The board's free height above this bottle (0: unbounded). The falling
    // stream's upper piece, and with it `WaterTopPos`, is cut to fit it, so a
    // bottle pouring in from above stays clear of the row over this one.
    void SetStreamRoom(float room);
    void MoveUp();
    void MoveDown();
    void ShowBaffle(int index);
    void RefreshNormalUI();
    void ShowFireWork();
    // Drops the cork in when the cork setting is on; `action` runs at the end (at
    // once without the setting).
    void CorkAnimation(std::function<void()> action);
    engine::Color GetFirstColor() const;
    engine::Color GetLastColor() const;
    static float GetAdjustValue(float radian) { return radian * 30; }
    static void ColorGradualChangeAinma(engine::ui::Image* imgObj, engine::Color newColor,
                                        float time);

    // ---------------------------------------------------------------- pour animation
    // Pours `count` units (1 to 4) into the view `targetBottle`; the model has
    // poured already. `action` runs once when this bottle is back at rest. Not
    // to be called while AnastylosisState() is false.
    void PourAnimation(BottleCtrl* targetBottle, int count, bool faucet,
                       std::function<void()> action);
    void PourOutFillAmount();
    void PourInto(int fillAmount, int colorIndex, bool faucetState);
    void PourIntoEnd();
    void Anastylosis();
    void AnastylosisCallback();
    void RotateAndMoveToTarget(float rotate, BottleCtrl* targetBottle,
                               std::function<void()> action);
    void SetTransfromProperty(PourDirection pourDirection);
    PourDirection GetPourDirection(const BottleCtrl* targetBottle) const;
    float GetPourOutStartAngle() const;
    float GetPourOutEndAngle() const;
    void ShowWaterColumn(bool active, bool faucetState = false);
    void UpdateWaveProperty();
    // The pour's fixed step: pour out, end a finished receive, lay out.
    void FixedUpdate() override;

    // ---------------------------------------------------------------- fog looks
    // Fog mode two. At most one flag: the rest look (none), lifted, lowered,
    // receiving, end of pour, start of move, completed. `isUndo` has no effect.
    void FirstColorShow(bool isFirstBottle = false, bool isAllComplete = false,
                        bool isNoPourInto = false, bool isPourInto = false, bool isUndo = false,
                        bool isPourIntoEnd = false, bool isStartMove = false);
    // Fog mode one. `isUndo` has no effect.
    void RefreshDFUi(bool isPourOutEnd = false, bool isUndo = false, bool isBackingOrigin = false);
    // Shows a question-mark cover over every hidden filled slot, and no other.
    void AddDuck();
    void HideDuck();
    // The short question-mark effect on one slot object.
    void DenseFogoObjAnim(engine::SceneObject* pObj);

    // ---------------------------------------------------------------- droplet refills
    void AddWaterDroplets(const std::vector<WaterDroplet*>& droplets);
    void WaterDropletsAnimation();
    void WaterDropletsFallDown(int t);
    void WaterRiseAnimation(engine::SceneObject* water, int colorIndex,
                            std::function<void()> action);
    void PlayWaterDropletClip(int t);

    engine::Component* CopyTo(engine::SceneObject& copy) const override;

  private:
    struct Slot {
        engine::Handle<engine::SceneObject> object;
        engine::Handle<engine::ui::Image> body, up, down;
    };

    void Bind();
    void Layout();
    // Sets BasePos and the anchor points derived from it for `pos`.
    void UpdateAnchorPoints(engine::Vector2 pos);
    // A tween step that lays the bands out again, for the bottle's turns.
    std::function<void()> RelayoutEachTurn();
    int SlotCount() const { return static_cast<int>(slots_.size()); }
    bool IsFogOne() const;
    bool IsFogTwo() const;
    engine::Color WaterOf(int colorIndex) const;
    engine::Color SurfaceOf(int colorIndex) const;
    void PaintReal(int slot);
    void PaintCover(int slot, float fadeSeconds);
    void Paint(int slot, engine::Color body, engine::Color up, engine::Color down);
    void SetSprite(BottlePart part, BoardSprite role);
    void ArriveAtTarget(int count);
    void DrainTiers(int amount, bool faucet);
    // Runs `f` after `seconds` unless this view is gone by then.
    void After(float seconds, std::function<void()> f);
    engine::SceneObject* MakeCover(int slot);

    bool bound_ = false;
    engine::Handle<engine::SceneObject> parts_[static_cast<int>(BottlePart::Count)];
    std::vector<Slot> slots_;
    bool receiving_ = false;      // the stream and the wave are shown
    engine::Vector2 corkRest_{};  // the cork's place in the template
    int anastylosisPending_ = 0;  // return movements still running
    // The question-mark effect, loaded on first use.
    std::shared_ptr<const engine::ui::LayoutTemplate> effect_;
};

}  // namespace puzzle
