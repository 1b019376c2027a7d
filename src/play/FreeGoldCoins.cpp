/*
 * Slides a coin offer into view, counts it down and slides it out again, paying the coins if it is
 * clicked in between. Place has to run before any move, since it records the resting position.
 * Showed blocks a new offer until the slide-out ends, and CanClick opens only once the slide-in is
 * done.
 */
#include "play/FreeGoldCoins.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/ReawrdBoxType.h"
#include "framework/ui/SceneObjectHelper.h"
#include "play/PlayNeighbours.h"
#include "play/VideoAwards.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;

void FreeGoldCoins::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "FreeGoldCoins", [](engine::SceneObject& node, const engine::ui::LayoutFields&) {
            node.AddComponent<FreeGoldCoins>();
        });
}

// Start, Reset and Show all call this, as any of them may come first. The flag prevents a second
// click listener and keeps BasePos from being read again while the node is displaced.
void FreeGoldCoins::Place() {
    if (placed_) return;
    placed_ = true;
    engine::SceneObject* self = Owner();
    if (!TimeText) TimeText = GameFrameWork::SceneObjectHelper::FindTheChildNode(self, "TimeText");
    if (auto* button = self->GetComponent<engine::ui::Button>())
        button->onClick.AddListener([this] { OnClick(); });
    BasePos = self->Transform().anchoredPosition;
    GameDef* def = GameDef::GetInstance();
    const float w = def->realSize.x > 0 ? def->realSize.x : 1080;
    // With BasePos.x 600 and a width of 1080 this gives 345. On a PAD 1536 wide a further 228 is
    // taken off, leaving 117.
    float x = BasePos.x - 100 - std::min(w, 1080.0f) / 1080 * 100 - 55;
    if (def->DeviceScreen == GameDef::ScreenType::PAD) x -= (w - 1080) / 2;
    OutPos = {x, BasePos.y};
}

void FreeGoldCoins::Start() {
    Place();
}

void FreeGoldCoins::RefreshText() {
    if (engine::SceneObject* t = TimeText.Get())
        if (auto* text = t->GetComponent<engine::ui::Text>())
            text->text = play::CountDownText(static_cast<float>(CountDown));
}

void FreeGoldCoins::Reset() {
    Place();
    CountDown = 20;
    // A resting position of exactly (0, 0) leaves the node where it is.
    if (BasePos.x != 0 || BasePos.y != 0) {
        engine::tween::Kill(Owner());
        Owner()->Transform().anchoredPosition = BasePos;
    }
}

void FreeGoldCoins::Show(int coins, int seconds, engine::SceneObject* target) {
    if (coins <= 0 || Showed) return;
    Place();
    Showed = true;
    TargetObject = target;
    CountDown = seconds;
    Coins = coins;
    RefreshText();
    engine::tween::Kill(Owner());
    // The callback holds a handle, not this, because the object may be gone when the tween ends.
    engine::Handle<FreeGoldCoins> self(this);
    engine::tween::AnchorPos(Owner(), OutPos, 0.5f)
        .SetEase(engine::tween::Ease::OutBack)
        .OnComplete([self] {
            FreeGoldCoins* f = self.Get();
            if (!f) return;
            f->routine_ = f->StartRoutine(f->CountDownRoutine());
            f->CanClick = true;
        });
}

engine::Routine FreeGoldCoins::CountDownRoutine() {
    for (;;) {
        // Counts down before the first wait, so an offer of 3 seconds drops to 2 at once and hides
        // after two waits.
        --CountDown;
        RefreshText();
        if (CountDown < 1) {
            CountDown = 0;
            routine_ = {};  // ends by itself: Hide must not stop the routine it runs in
            Hide();
            co_return;
        }
        co_await engine::WaitSeconds(1);
    }
}

// Showed stays true until the slide-out completes, so a Show during that half second is ignored.
// The earlier tween is killed first so that two do not drive one position.
void FreeGoldCoins::Hide() {
    if (!Showed) return;
    CanClick = false;
    StopRoutine(routine_);
    routine_ = {};
    engine::tween::Kill(Owner());
    engine::Handle<FreeGoldCoins> self(this);
    engine::tween::AnchorPos(Owner(), BasePos, 0.5f)
        .SetEase(engine::tween::Ease::InBack)
        .OnComplete([self] {
            if (FreeGoldCoins* f = self.Get()) f->Showed = false;
        });
}

void FreeGoldCoins::OnClick() {
    if (!CanClick) return;
    // Cleared before anything else, so a second tap cannot pay twice.
    CanClick = false;
    Hide();
    play::PlayNeighbours::Get().ChangeCoinData(Coins, play::CoinLocation::restartclick);
    // Set before the layer opens, so the type and amount are already in place when it is built.
    GameDef::MyRewardBoxType = ReawrdBoxType::FreeCoins;
    GameDef::FreeCoinsNum = Coins;
    OpenViewManager::OpenLayer("GeneralRewardBoxLayer", "generalrewardboxlayer");
}
