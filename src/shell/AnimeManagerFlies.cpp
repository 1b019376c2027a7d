// The arc flights of rewards (pieces along a curve into a target) and the spin
// wheel's upgrade flight.

#include <memory>

#include "economy/MobileRewardManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "settings/AudioManager.h"
#include "shell/AnimeManager.h"
#include "shell/screens/MyBezier.h"

namespace tween = engine::tween;
namespace ui = engine::ui;
using engine::SceneObject;
using engine::Vector3;

namespace {

void Play(ClipType clip) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayClip(clip);
}

ui::Image* ImageOf(SceneObject* o) {
    return o ? o->GetComponent<ui::Image>() : nullptr;
}

// A copy of `original` standing at the world point `world`, moved under
// `parent` as its first child (drawn beneath the parent's other children).
SceneObject* CopyInto(SceneObject& original, SceneObject& parent, engine::Vector2 world) {
    SceneObject* copy = ui::Instantiate(original, original.Parent());
    copy->SetParent(&parent);
    // Each new copy goes below the earlier ones, so in a flight the pieces that leave first are
    // drawn on top of those still waiting.
    copy->SetAsFirstSibling();
    ui::SetWorldPosition(*copy, world);
    return copy;
}

Vector3 Local(const SceneObject& o) {
    const engine::Vector2 p = ui::LocalPosition(o);
    return {p.x, p.y, 0};
}

}  // namespace

// The settings of one flight. The defaults describe GetPropAnim's flight; the other members change
// only what differs and leave the rest to ArcFly.
struct AnimeManager::ArcDef {
    // Below 1, ArcFly returns at once and neither callback is called.
    int pieces = 0;
    // Reward units per piece, used to turn the pieces still to leave into the number shown by the
    // countdown.
    int offset = 1;
    bool countDown = false;
    bool fromStartPos = false;  // the pieces start at startPos's place, else at Root's
    bool transparent = true;    // the copies start transparent
    ClipType sound = ClipType::getItem;
    // Chooses when the per-piece callback comes: at the landing if set, otherwise as the piece
    // leaves.
    bool perPieceAtLanding = false;
    float finalScale = 0.25f;
    int raised = 11;          // leading points of the path raised by 10
    float bendX = 150;        // sideways bend of the curve
    float bendY = 100;        // downward bend of the curve
    bool fromOrigin = false;  // the pieces start at the world origin at scale 1
    bool fade = true;         // the piece fades in as it starts
    bool rotate = true;       // and turns as it flies
    // The path itself takes 1.2 s, so a shorter time here means the piece reaches its final scale
    // before it lands.
    float scaleTime = 1.2f;
};

// Callers divide showNum by this, rounding down: 300 lies between 201 and 500, so a piece stands
// for 25 units and 12 pieces fly.
int AnimeManager::ArcDivisor(int showNum) {
    if (showNum < 16) return 1;
    if (showNum <= 50) return 5;
    if (showNum <= 100) return 10;
    if (showNum <= 200) return 20;
    if (showNum <= 500) return 25;
    if (showNum <= 750) return 40;
    if (showNum <= 1000) return 50;
    return 100;
}

// Makes all copies at once, then takes each through three steps: phaseA plays the sound and works
// out the path, phaseB marks the departure 0.1 s later, and phaseC reports the landing and
// destroys the piece. Piece i lands about 0.1 * i + 1.3 s after the call, so the last of ten after
// 2.2 s.
void AnimeManager::ArcFly(const ArcDef& def, SceneObject* targetRoot, SceneObject* Root,
                          SceneObject* startPos, ui::Text* text, Callback oneFinish,
                          Callback allFinish) {
    if (!targetRoot || !Root || def.pieces < 1) return;
    // Shared by the steps of all pieces, so they count down the same number and the callbacks live
    // until the last step is done. Root is held by a checked handle, but `text` is a plain
    // pointer, so the label must outlive a flight that counts down.
    struct Call {
        int itemNum = 0;
        int itemNumCount = 0;
        int offset = 1;
        Callback one, all;
        engine::Handle<SceneObject> root;
        ui::Text* text = nullptr;
    };
    auto call = std::make_shared<Call>();
    call->itemNum = call->itemNumCount = def.pieces;
    call->offset = def.offset;
    call->one = std::move(oneFinish);
    call->all = std::move(allFinish);
    call->root = engine::Handle<SceneObject>(Root);
    call->text = text;
    engine::Random& random = engine::Random::Shared();
    // Drawn once per flight, so its pieces all bend to the same side.
    const int nDir = random.Range(0, 10) < 5 ? -1 : 1;
    // Read once before any copy is made, so Root or startPos may move later without shifting the
    // pieces. A null startPos falls back to Root's place.
    const engine::Vector2 start =
        def.fromOrigin ? engine::Vector2{0, 0}
                       : ui::WorldPosition(def.fromStartPos && startPos ? *startPos : *Root);
    for (int i = 0; i < def.pieces; ++i) {
        SceneObject* piece = CopyInto(*Root, *targetRoot, start);
        piece->SetActive(true);
        if (def.fromOrigin) piece->Transform().localScale = Vector3::One();
        // Hides the copies that wait their turn; phaseA fades each in when it starts.
        if (def.transparent)
            if (ui::Image* image = ImageOf(piece)) image->color = {1, 1, 1, 0};
        const bool last = i + 1 == def.pieces;
        // The steps run after this method has returned, when the caller's `def` no longer exists,
        // so they need a copy of their own.
        const ArcDef d = def;
        const float bendX = def.bendX, bendY = def.bendY;
        // The per-piece callback comes before the final one, and both run while the piece still
        // exists.
        auto phaseC = [piece, call, last, d] {
            if (d.perPieceAtLanding && call->one) call->one();
            if (last && call->all) call->all();
            engine::Destroy(piece);
        };
        auto phaseB = [piece, call, d, phaseC] {
            if (!d.perPieceAtLanding && call->one) call->one();
            if (d.countDown) {
                // With 40 units the divisor is 5 and 8 pieces fly: the first departure leaves 7,
                // so the label reads 35 and Root's picture drops to an alpha of 7/8. The last
                // departure gives 0 for both.
                --call->itemNum;
                if (call->text) call->text->text = std::to_string(call->itemNum * call->offset);
                if (ui::Image* image = ImageOf(call->root.Get()))
                    image->color = {1, 1, 1,
                                    call->itemNum < 1 ? 0.0f
                                                      : static_cast<float>(call->itemNum) /
                                                            static_cast<float>(call->itemNumCount)};
            }
        };
        auto phaseA = [piece, d, nDir, bendX, bendY, phaseB, phaseC] {
            Play(d.sound);
            if (ui::Image* image = ImageOf(piece); image && d.fade)
                tween::ColorTo(image, {1, 1, 1, 1}, 0.75f);
            // The piece is a child of targetRoot and the path is in local coordinates, so the end
            // point zero is the target itself, even if it moves during the flight.
            const Vector3 p0 = Local(*piece);
            // The middle point pulls the curve sideways and down: from (300, 400) with nDir -1 and
            // bends of 150 and 100 it lies at (150, 300).
            const Vector3 p1{p0.x + bendX * static_cast<float>(nDir), p0.y - bendY, 0};
            const Vector3 p2{0, 0, 0};
            std::vector<Vector3> points = MyBezier(p0, p1, p2, 10).vertexs;
            points.push_back(p2);
            // The second test keeps the raise inside the path when it has fewer points than
            // `raised`.
            for (int k = 0; k < d.raised && k < static_cast<int>(points.size()); ++k)
                points[static_cast<size_t>(k)].y += 10;
            constexpr float moveTime = 1.2f;
            tween::DelayedCall(0.1f, [piece, d, points, phaseB, phaseC] {
                // Runs before the tweens are started, so the countdown and the departure callback
                // come at the moment the piece sets off.
                phaseB();
                if (d.rotate) tween::Rotate(piece, 60, moveTime).SetEase(tween::Ease::InQuart);
                tween::ScaleTo(piece, d.finalScale, d.scaleTime).SetEase(tween::Ease::Linear);
                tween::LocalPath(piece, points, moveTime)
                    .SetEase(tween::Ease::OutCubic)
                    .OnComplete(phaseC);
            }).SetTarget(piece);
        };
        // Only the starts are staggered, 0.1 s apart. Naming the piece as target ties the waiting
        // step to it.
        tween::DelayedCall(static_cast<float>(i) * 0.1f, phaseA).SetTarget(piece);
    }
}

namespace {

// Zero asks for the default, so a caller can't request a flight without sideways bend this way.
float BendX(float fx) {
    return fx == 0 ? 150 : fx;
}
// Zero asks for a random bend. It is drawn while the settings are filled in, so the pieces of one
// flight share it.
float BendY(float fy) {
    return fy == 0 ? engine::Random::Shared().Range(50.0f, 150.0f) : fy;
}

}  // namespace

// The only arc member that passes its label on to ArcFly, where it is written only if `type` is 1.
// A showNum of 0 or less gives no piece, so nothing is called back.
void AnimeManager::GetPropAnim(int type, int showNum, ui::Text* Text, SceneObject* targetRoot,
                               SceneObject* Root, float fx, float fy, Callback oneFinishCallBack,
                               Callback allFinishCallBack) {
    ArcDef def;
    def.offset = ArcDivisor(showNum);
    def.pieces = showNum / def.offset;
    def.countDown = type == 1;
    def.bendX = BendX(fx);
    def.bendY = BendY(fy);
    ArcFly(def, targetRoot, Root, nullptr, Text, std::move(oneFinishCallBack),
           std::move(allFinishCallBack));
}

void AnimeManager::GetPropAnim2(SceneObject* startPos, int showNum, ui::Text*,
                                SceneObject* targetRoot, SceneObject* Root, float fx, float fy,
                                Callback oneFinishCallBack, Callback allFinishCallBack) {
    ArcDef def;
    def.offset = ArcDivisor(showNum);
    def.pieces = showNum / def.offset;
    def.fromStartPos = true;
    def.bendX = BendX(fx);
    def.bendY = BendY(fy);
    ArcFly(def, targetRoot, Root, startPos, nullptr, std::move(oneFinishCallBack),
           std::move(allFinishCallBack));
}

void AnimeManager::GetPropAnim3(SceneObject* startPos, int showNum, ui::Text*,
                                SceneObject* targetRoot, SceneObject* Root, float fx, float fy,
                                Callback oneFinishCallBack, Callback allFinishCallBack) {
    ArcDef def;
    def.offset = ArcDivisor(showNum);
    def.pieces = showNum / def.offset;
    def.fromStartPos = true;
    def.sound = ClipType::getCoins;
    // For the last piece this means oneFinishCallBack runs just before allFinishCallBack.
    def.perPieceAtLanding = true;
    def.finalScale = 0.75f;
    def.raised = 10;
    def.bendX = BendX(fx);
    def.bendY = BendY(fy);
    ArcFly(def, targetRoot, Root, startPos, nullptr, std::move(oneFinishCallBack),
           std::move(allFinishCallBack));
}

void AnimeManager::GenralRewardAnime(int showNum, SceneObject* targetRoot, SceneObject* Root,
                                     float fx, float fy, Callback oneFinishCallBack,
                                     Callback allFinishCallBack) {
    // Checked here as well as in ArcFly, because Root's children are looked up first. What is
    // hidden below stays hidden on Root after the flight.
    if (!Root) return;
    // The copies carry neither the halo nor the count.
    if (SceneObject* halo = Root->FindChild("HaloCtrl")) halo->SetActive(false);
    if (ui::Text* text = Root->GetComponentInChildren<ui::Text>(true))
        if (SceneObject* owner = text->Owner()) owner->SetActive(false);
    ArcDef def;
    // One piece per unit, and units above ten add no piece: 14 fly as 10. No divisor is needed
    // because no number is shown.
    def.pieces = std::min(showNum, 10);
    def.transparent = false;
    def.bendX = BendX(fx);
    def.bendY = BendY(fy);
    ArcFly(def, targetRoot, Root, nullptr, nullptr, std::move(oneFinishCallBack),
           std::move(allFinishCallBack));
}

int AnimeManager::MobileRewardDivisor(int coins) {
    // 601 to 800 coins take the divisor of the range below them.
    if (coins <= 50) return 5;
    if (coins <= 100) return 10;
    if (coins <= 200) return 20;
    if (coins <= 400) return 40;
    if (coins <= 800) return 60;
    return 100;
}

// An arc flight with the settings of a bubble reward; ArcFly makes the copies, so the template has
// to be filled first. Only the kind is taken from the returned plan, as the pieces are worked out
// here from the row's count.
void AnimeManager::MobileRewardAnime(int key, SceneObject* root, SceneObject* targetRoot,
                                     Callback FinishCallBack) {
    if (!root) return;
    const FlyPackType kind = PrepareBubbleTemplate(key, root, 2, BuffText::Compact).kind;
    const int count = MobileRewardManager::GetInstance()->GetCount(key);
    const bool coins = kind == FlyPackType::COIN || kind == FlyPackType::FREE_COIN;
    ArcDef def;
    // 120 coins have a divisor of 20 and fly as 6 pieces; other kinds fly one piece per unit.
    def.pieces = coins ? count / MobileRewardDivisor(count) : count;
    def.fromOrigin = true;
    def.transparent = false;
    // The copies are visible from the start and wait together at the world origin, so there is
    // nothing to fade in.
    def.fade = false;
    def.rotate = false;
    def.sound = coins ? ClipType::getCoins : ClipType::getItem;
    def.finalScale = 0.4f;
    // The piece has shrunk to 0.4 after 0.7 s and keeps that size for the last 0.5 s of its path.
    def.scaleTime = 0.7f;
    def.raised = 10;
    def.bendX = 150;
    def.bendY = engine::Random::Shared().Range(50.0f, 150.0f);
    ArcFly(def, targetRoot, root, nullptr, nullptr, nullptr, std::move(FinishCallBack));
}

// Flies in two legs of one second each: oneFinishCallBack comes after the curve, allFinishCallBack
// after the straight move that follows. With any of the three objects missing, neither is called.
void AnimeManager::UpgradeAnim_type2(SceneObject* Root, SceneObject* EffectRoot,
                                     SceneObject* targetRoot, Callback oneFinishCallBack,
                                     Callback allFinishCallBack) {
    if (!Root || !EffectRoot || !targetRoot) return;
    Play(ClipType::UpgradeRward);
    const engine::Vector2 r = ui::WorldPosition(*Root);
    const engine::Vector2 t = ui::WorldPosition(*targetRoot);
    SceneObject* copy = CopyInto(*EffectRoot, *targetRoot, r);
    copy->SetActive(true);
    if (auto* canvas = copy->GetComponent<ui::Canvas>()) canvas->sortingLayer = 10;
    const Vector3 p0 = Local(*copy);
    // The curve swings out 200 from halfway between the two, to the left for a target at or right
    // of x = 0, else to the right: with r.x = -100 and t.x = 200 the middle point is at -200 + 50
    // = -150.
    const Vector3 p1{(t.x >= 0 ? -200.0f : 200.0f) + (r.x + t.x) * 0.5f, r.y + t.y, 0};
    const Vector3 p2{t.x, t.y, 0};
    std::vector<Vector3> points = MyBezier(p0, p1, p2, 10).vertexs;
    points.push_back(p2);
    auto one = std::make_shared<Callback>(std::move(oneFinishCallBack));
    auto all = std::make_shared<Callback>(std::move(allFinishCallBack));
    const engine::Handle<SceneObject> target(targetRoot);
    tween::LocalPath(copy, points, 1)
        .SetEase(tween::Ease::OutCubic)
        .OnComplete([copy, one, all, target] {
            if (*one) (*one)();
            SceneObject* to = target.Get();
            // The place is read again because the target may have moved during the first leg. With
            // an empty handle the copy's own place is the end, so the move has no distance to
            // cover.
            const engine::Vector2 end = to ? ui::WorldPosition(*to) : ui::WorldPosition(*copy);
            tween::Move(copy, end, 1).OnComplete([copy, all] {
                // Called before the copy is destroyed, so the effect is still on screen when the
                // screen reacts.
                if (*all) (*all)();
                engine::Destroy(copy);
            });
        });
}
