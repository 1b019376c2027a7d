// The bubble rewards' flights: the burst that scatters, drifts and shoots to a
// button, and the grow-in. The arc member lives with the other arc flights.

#include <memory>
#include <string>

#include "economy/MobileRewardManager.h"
#include "engine/BundleObjects.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "framework/Extensions.h"
#include "framework/Tool.h"
#include "framework/ui/GameUIManager.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/AnimeManager.h"

namespace tween = engine::tween;
namespace ui = engine::ui;
using engine::SceneObject;
using engine::Vector2;

namespace {

bool IsCoin(FlyPackType kind) {
    return kind == FlyPackType::COIN || kind == FlyPackType::FREE_COIN;
}
bool IsProp(FlyPackType kind) {
    return kind == FlyPackType::PROP || kind == FlyPackType::FREE_PROP;
}
bool IsBuff(FlyPackType kind) {
    return kind == FlyPackType::BUFF || kind == FlyPackType::FREE_BUFF;
}

// Returns null for a null parent or an index past the end, so a template with fewer children than
// expected passes through ImageOf and Show, which accept null too.
SceneObject* ChildAt(SceneObject* o, size_t i) {
    return o && i < o->ChildCount() ? o->Child(i) : nullptr;
}
ui::Image* ImageOf(SceneObject* o) {
    return o ? o->GetComponent<ui::Image>() : nullptr;
}
void Show(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
// With no audio manager up the clip is dropped, and the flight goes on without sound.
void Play(ClipType clip) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayClip(clip);
}

// The picture's rectangle takes the size of its sprite's image.
void SetNativeSize(SceneObject* o, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!o || !sprite) return;
    const auto [w, h] = sprite->PixelSize();
    // An image that reports a zero width or height leaves the rectangle as it was, so the picture
    // can't collapse to nothing.
    if (w > 0 && h > 0) o->Transform().sizeDelta = {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

// Props fly one piece per unit up to 5, then a fixed 8 up to 15 and 10 from there on: 12 props
// give 8 pieces with the default spread of 80, 16 give 10 with a spread of 100. Coins get at least
// ten pieces whatever the count.
AnimeManager::BurstPlan AnimeManager::PlanBurst(FlyPackType kind, int count) {
    BurstPlan plan{kind};
    if (IsCoin(kind)) {
        plan.grown = 0.6f;
        plan.driftMin = -150;
        plan.driftMax = 150;
        plan.pieces = count <= 100 ? 10 : count <= 200 ? 15 : 20;
        if (count > 200) {
            plan.spread = 100;
            plan.driftMin = -200;
        }
    } else if (IsProp(kind)) {
        plan.pieces = count < 1 ? 0 : count <= 5 ? count : count <= 15 ? 8 : 10;
        if (count >= 16) {
            plan.spread = 100;
            plan.driftMin = -250;
            plan.driftMax = 250;
        }
    } else {
        // A buff is a single piece whatever its count, and a kind that is neither coin, prop nor
        // buff gets 25.
        plan.pieces = IsBuff(kind) ? 1 : 25;
    }
    return plan;
}

std::string AnimeManager::BurstBuffText(double seconds) {
    const std::string infinity = "<size=50>∞</size> ";
    // Exactly 60 seconds already takes the minutes form, because only values strictly below 60
    // stay in seconds.
    if (seconds < 60) return infinity + GameFrameWork::Extensions::FormatNumber(seconds) + "s";
    return infinity + GameFrameWork::Extensions::FormatNumber(seconds / 60) + "m";
}

// Works on the template itself, so callers must run it before they copy the template; the copies
// then carry the picture, text and hidden children. `root` must not be null, which each caller
// checks first.
AnimeManager::BurstPlan AnimeManager::PrepareBubbleTemplate(int key, SceneObject* root, int order,
                                                            BuffText buffText) {
    MobileRewardManager* rewards = MobileRewardManager::GetInstance();
    const FlyPackType kind = rewards->GetType(key);
    const BurstPlan plan = PlanBurst(kind, rewards->GetCount(key));
    if (auto* canvas = root->GetComponent<ui::Canvas>())
        SetCanvesLayer(
            canvas, GameFrameWork::UIHelper::LayerPriority::PriorityCommonMessageBoxTips_50, order);
    SceneObject* picture = ChildAt(root, 1);
    // A reward without a picture leaves the sprite name the template already had.
    if (ui::Image* image = ImageOf(picture))
        if (auto sprite = GetRewardIcon(rewards->GetName(key), 0)) image->sprite = sprite->Name();
    if (IsCoin(kind) || IsProp(kind)) {
        for (size_t i : {0u, 2u, 3u}) Show(ChildAt(root, i), false);
    } else if (IsBuff(kind)) {
        const double seconds = rewards->GetDurationTime(key);
        if (auto* text = ChildAt(root, 3) ? ChildAt(root, 3)->GetComponentInChildren<ui::Text>(true)
                                          : nullptr)
            text->text = buffText == BuffText::Burst
                             ? BurstBuffText(seconds)
                             : "<size=50>∞</size> " + GameFrameWork::Tool::S2M(seconds);
    }
    return plan;
}

// Fills the template once, then gives each copy a sequence of its own and returns while they are
// still waiting or flying. If the template, the target or the screens' root is missing, it returns
// without calling endCallback.
void AnimeManager::GetCoinAnim(int key, SceneObject* coinPreb, SceneObject* TargetRoot,
                               Callback endCallback) {
    SceneObject* screens = GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIViewRoot();
    if (!coinPreb || !TargetRoot || !screens) return;
    const BurstPlan plan = PrepareBubbleTemplate(key, coinPreb, 2, BuffText::Burst);
    if (plan.pieces < 1) return;
    const bool coins = IsCoin(plan.kind);
    const auto picture = GetRewardIcon(MobileRewardManager::GetInstance()->GetName(key), 0);
    // Only the height of the burst point counts. It is converted to the local space of the
    // screens' root because the pieces are placed by local position, scattered around x = 0.
    const float y0 = ui::WorldToLocal(*screens, {MobileRewardPos.x, MobileRewardPos.y}).y;
    // A plain position is captured instead of the object, so the running sequences never touch
    // TargetRoot again.
    const Vector2 target = ui::WorldPosition(*TargetRoot);
    const float f = PlayerSavedSetManager::GetInstance()->SetHWRelate().x;
    auto end = std::make_shared<Callback>(std::move(endCallback));
    engine::Random& random = engine::Random::Shared();
    for (int k = 0; k < plan.pieces; ++k) {
        // Pieces set off 0.03 s apart: the first at once, the twentieth after 0.57 s.
        const float w = 0.03f * static_cast<float>(k);
        SceneObject* piece = ui::Instantiate(*coinPreb, screens);
        piece->SetActive(true);
        // Coins start at 0.4 and grow to 0.6 times the screen factor `f`; other kinds go from 1 to
        // 1.2 times `f`.
        piece->Transform().localScale = engine::Vector3::One() * (coins ? 0.4f : 1.0f);
        ui::SetLocalPosition(*piece, {random.Range(-plan.spread, plan.spread),
                                      y0 + random.Range(-plan.spread, plan.spread)});
        SceneObject* icon = ChildAt(piece, 1);
        // The picture stays invisible while its piece waits for its turn; the colour tween in the
        // sequence fades it in over 0.1 s.
        if (ui::Image* image = ImageOf(icon)) image->color = {1, 1, 1, 0};
        // The pictures keep their art's size while the piece grows and shrinks.
        tween::Virtual(0, 1, 0.02f, [](float) {})
            .SetDelay(w)
            .SetLoops(200)
            .OnStepComplete([icon = engine::Handle<SceneObject>(icon), picture] {
                // Runs every 0.02 s for 200 rounds, about 4 s, which outlasts the 1.3 s flight.
                // The checked handle covers an icon that is already gone.
                SetNativeSize(icon.Get(), picture);
            })
            .SetTarget(piece);
        const float e = random.Range(0.0f, 0.01f);
        const Vector2 at = ui::LocalPosition(*piece);
        // After its wait each sequence takes the same 0.7 + 0.1 + 0.5 = 1.3 s, so the piece made
        // last also lands last and can carry the callback. With twenty pieces that is about 1.87 s
        // after the call.
        const bool last = k + 1 == plan.pieces;
        tween::Tween grow = tween::ScaleTo(piece, plan.grown * f, 0.3f).SetDelay(e);
        tween::Tween sequence = tween::Sequence().SetTarget(piece);
        sequence.AppendInterval(w).Append(grow);
        if (ui::Image* image = ImageOf(icon))
            sequence.Join(tween::ColorTo(image, {1, 1, 1, 1}, 0.1f).SetDelay(e));
        // Both moves are joined to the growth, so the piece sinks by 100 and drifts sideways while
        // it grows. The shot at the target is appended and starts only after these have ended.
        sequence.Join(tween::LocalMoveY(piece, at.y - 100, 0.7f).SetEase(tween::Ease::InOutQuad))
            .Join(tween::LocalMoveX(piece, at.x + random.Range(plan.driftMin, plan.driftMax), 0.7f)
                      .SetEase(tween::Ease::InOutQuad))
            .AppendInterval(0.1f)
            .AppendCallback([coins] { Play(coins ? ClipType::getCoins : ClipType::getItem); })
            .Append(tween::Move(piece, target, 0.5f).SetEase(tween::Ease::InOutQuad))
            .Join(tween::ScaleTo(piece, 0.4f, 0.5f))
            .AppendCallback([piece, last, end] {
                // Locals first: destroying the piece ends this sequence.
                const auto done = last ? end : nullptr;
                engine::Destroy(piece);
                // `done` is set for the last piece only, and the callback inside it may still be
                // empty, hence the two tests.
                if (done && *done) (*done)();
            });
    }
}

void AnimeManager::MobileRewardFade(int key, SceneObject* root, SceneObject* targetRoot,
                                    Callback FinishCallBack) {
    if (!root || !targetRoot) return;
    // The returned plan is not used: one copy appears whatever the count, even for a prop row of
    // 0, for which GetCoinAnim makes no piece.
    PrepareBubbleTemplate(key, root, 1, BuffText::Burst);
    SceneObject* copy = ui::Instantiate(*root, root->Parent());
    copy->SetParent(targetRoot);
    copy->SetAsFirstSibling();
    // Set after the change of parent, so the copy stands at the world origin wherever targetRoot
    // is.
    ui::SetWorldPosition(*copy, {0, 0});
    copy->Transform().localScale = {0, 0, 0};
    tween::ScaleTo(copy, 1.0f, 1.0f).OnComplete([copy, finish = std::move(FinishCallBack)] {
        const Callback done = finish;  // destroying the copy ends this tween
        // Unlike in the burst, the callback runs before the copy is destroyed, so the copy is
        // still there during the call.
        if (done) done();
        engine::Destroy(copy);
    });
}
