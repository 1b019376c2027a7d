/*
 * Drives the event announcement from setup to closing. Start fills in the texts, buttons and
 * turning images before the pop-in plays, and Update then refreshes the countdown about once a
 * second. Both buttons end in CloseAction, which shrinks the root, closes the form and then runs
 * the caller's follow-up. CanClick is the shared gate: the button handlers do nothing unless it is
 * set, and they clear it before closing.
 */
#include "arena/leaderboard/TournamentLayer.h"

#include "arena/DataController.h"
#include "arena/UIManager.h"
#include "arena/leaderboard/ParamDefine.h"
#include "arena/leaderboard/RankLayer.h"
#include "arena/leaderboard/ScreenHelpers.h"
#include "engine/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"

namespace MyLeaderboard {

using namespace screen;
using engine::SceneObject;

void TournamentLayer::Start() {
    SetSortingLayer(Owner(), 80);
    InitUI();
    EnterAction();
}

void TournamentLayer::InitUI() {
    SceneObject* root = Find(Owner(), "Root");
    SetScale(root, ParamDefine::ScreenScale());
    SetText(root, "Title", Text("7"));
    OnClick(root, "CloseBtn", [this] { CloseFunc(); });
    OnClick(root, "OKBtn", [this] { PlayFunc(); });
    SetText(root, "OKBtn/Image/Text", Text("16"));
    Turn(Find(root, "guang1"), 360, 40);
    Turn(Find(root, "guang2"), -360, 80);
    countdownTime = Find(root, "CountdownTime");
    if (SceneObject* text = Find(root, "CountdownTime/Text"))
        timeTxt = text->GetComponent<engine::ui::Text>();
    if (auto* t = timeTxt.Get()) t->text = UIManager::TimeLeftText();
    if (root)
        if (SceneObject* direct = root->FindChild("Text"))
            if (auto* t = direct->GetComponent<engine::ui::Text>()) t->text = Text("8");
    SetActive(root, "Image/rank", false);
}

void TournamentLayer::EnterAction() {
    DimAndPopIn();
}

void TournamentLayer::Update() {
    // The timer starts at 1, so the first frame already refreshes the countdown; after that it
    // restarts from 0 and drops any overshoot.
    timer += engine::Time::DeltaTime();
    if (timer < 1) return;
    timer = 0;
    if (DataController::GetInstance()->CurTimeState() == TimeState::End) {
        if (SceneObject* c = countdownTime.Get(); c && c->ActiveSelf()) c->SetActive(false);
    } else if (auto* t = timeTxt.Get()) {
        t->text = UIManager::TimeLeftText();
    }
}

void TournamentLayer::CloseAction(bool, std::function<void()> action) {
    CanClick = false;
    SceneObject* root = Find(Owner(), "Root");
    SetScale(root, ParamDefine::ScreenScale());
    if (auto* dimmer = Owner()->GetComponent<engine::ui::Image>())
        engine::tween::ColorTo(dimmer, {0, 0, 0, 0}, 0.3f);
    // The follow-up waits for the 0.4 s shrink and runs after CloseUIForm, so the next screen is
    // requested once this one has been told to close.
    engine::tween::ScaleTo(root, 0.0f, 0.4f)
        .SetEase(engine::tween::Ease::InOutQuad)
        .OnComplete([this, action = std::move(action)] {
            CloseUIForm(true);
            if (action) action();
        });
}

void TournamentLayer::CloseFunc() {
    if (!CanClick) return;
    CanClick = false;
    // Copied by value, so the follow-up, which runs after CloseUIForm, reads no member of the
    // layer.
    const bool rank = isRankHint;
    CloseAction(false, [rank] {
        if (rank) UIManager::GetInstance()->ShowRankLayer();
    });
}

void TournamentLayer::PlayFunc() {
    if (!CanClick) return;
    CanClick = false;
    CloseAction(false, [] { UIManager::GetInstance()->EntranceTitleClickEvent(); });
}

}  // namespace MyLeaderboard
