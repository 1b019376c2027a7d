/*
 * Turns the player's reward record into a list of kind and count pairs, grants it, and presents it
 * on one of two claim screens. Each Start clears IsCanDoProcess, reads the reward, builds the
 * pairs, sets up the view and then hands the pairs to LeaderboardRun. The first screen continues
 * through chest animation events into CardMove, whose last card reveals the claim button. Both
 * ClaimFunc methods set IsCanDoProcess again and close the screen, so the grant does not depend on
 * the click.
 */
#include "arena/leaderboard/ClaimRewardLayer.h"

#include "arena/DataController.h"
#include "arena/UIManager.h"
#include "arena/leaderboard/LeaderboardRun.h"
#include "arena/leaderboard/ParamDefine.h"
#include "arena/leaderboard/ScreenHelpers.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "settings/AudioManager.h"

namespace MyLeaderboard {

using namespace screen;
using engine::SceneObject;

namespace {
// The sprite name comes from the enum's number, so the kind with value 4 asks for "pro4".
// Renumbering RewardType would change which picture each kind gets.
std::string Picture(RewardType type) {
    return "pro" + std::to_string(static_cast<int>(type));
}
}  // namespace

// Zero and negative counts are dropped, so positions in the result are compact. Hint 2, Undo 0 and
// Spin 1 give {Hint, 2}, {Spin, 1}, and Spin then sits at index 1, which CardMove uses as its card
// slot.
RewardPairs RewardPairsOf(const RewardTypeCount& counts) {
    RewardPairs pairs;
    for (int k = 0; k < RewardTypeCountKinds; ++k) {
        const auto type = static_cast<RewardType>(k);
        if (const int n = counts.Count(type); n > 0) pairs.emplace_back(type, n);
    }
    return pairs;
}

// ---------------------------------------------------------------- ClaimRewardLayer

void ClaimRewardLayer::Start() {
    DataController::GetInstance()->IsCanDoProcess = false;
    mRewardData = DataController::GetInstance()->GetMyReward(rewardIndex);
    InitRewardData();
    InitUI();
    LeaderboardRun::GetInstance()->CliamReward(mRewards);
}

// Without a reward record the list is empty and isHeveSpin is false, so the later steps run
// without touching the optional.
void ClaimRewardLayer::InitRewardData() {
    mRewards = mRewardData ? RewardPairsOf(mRewardData->reward) : RewardPairs{};
    isHeveSpin = mRewardData && mRewardData->reward.Spin > 0;
}

void ClaimRewardLayer::InitUI() {
    SetSortingLayer(Owner(), 80);
    SetSortingLayer(Find(Owner(), "Box"), 80);
    SetSortingLayer(Find(Owner(), "CardRoot"), 80);
    SceneObject* root = Find(Owner(), "Root");
    SetScale(root, ParamDefine::ScreenScale());
    // Switches on one slot per reward; CardMove later reads the landing positions from these same
    // "CardPos/i" nodes.
    for (std::size_t i = 0; i < mRewards.size(); ++i)
        SetActive(root, "CardPos/" + std::to_string(i), true);
    mCardRoot = Find(Owner(), "CardRoot");
    SceneObject* claim = Find(Owner(), "Root/Claim");
    SetText(claim, "Text", Text("2"));
    OnClick(claim, "", [this] { ClaimFunc(); });
    if (claim) mClaimBt = claim->GetComponent<engine::ui::Button>();
    // The button starts at scale 0 and grows only from the last card's callback in CardMove.
    SetScale(claim, 0);
    mBoxChest = Owner()->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
    if (auto* chest = mBoxChest.Get()) {
        // Skins are named from 1 while rewardIndex counts from 0, so index 0 picks skin "1".
        chest->SetSkin(std::to_string(rewardIndex + 1));
        AudioManager::GetInstance()->PlayClip(ClipType::rewardBoxOpen_1);
        // The listener drives the chest in order: the end of "tanchu" starts "daiji", and the end
        // of "daiji" shows the effect, hides the chest and starts the cards. Renaming either
        // animation in the template would break this chain.
        chest->onComplete.AddListener([this](const std::string& name) {
            engine::anim::SkeletonAnimation* c = mBoxChest.Get();
            if (!c) return;
            if (name == "tanchu") {
                c->SetAnimation("daiji", false);
            } else if (name == "daiji") {
                SetActive(Owner(), "poshui", true);
                c->Owner()->SetActive(false);
                CardMove();
            }
        });
        // Starts "tanchu" only when nothing is playing, so an animation already under way is not
        // restarted. The listener is attached first and so is in place for its completion.
        if (chest->CurrentAnimation().empty()) chest->SetAnimation("tanchu", false);
    } else {
        CardMove();  // a template without its chest still presents the cards
    }
    if (SceneObject* effect = Find(Owner(), "poshui")) SetSortingLayer(effect, 80);
}

void ClaimRewardLayer::CardMove() {
    SceneObject* cards = mCardRoot.Get();
    SceneObject* root = Find(Owner(), "Root");
    engine::ui::Button* button = mClaimBt.Get();
    SceneObject* claim = button ? button->Owner() : nullptr;
    if (!cards) return;
    for (std::size_t i = 0; i < mRewards.size(); ++i) {
        SceneObject* card = UIManager::InstantiateTemplate("ClaimRewardItem", cards);
        if (!card) return;
        if (SceneObject* halo = Find(card, "Halo")) {
            SetSortingLayer(halo, 80);
            for (std::size_t c = 0; c < halo->ChildCount(); ++c)
                SetSortingLayer(halo->Child(c), 80);
        }
        SetScale(card, 0);
        // Each card begins at scale 0, 500 units below its parent's anchor, and flies up from
        // there.
        card->Transform().anchoredPosition = {0, -500};
        CanClick = false;
        SceneObject* place = Find(root, "CardPos/" + std::to_string(i));
        // A slot missing from the template sends the card to (0, 0) instead of stopping the
        // presentation.
        const engine::Vector2 target =
            place ? place->Transform().anchoredPosition : engine::Vector2{};
        SetSprite(card, "Icon", Picture(mRewards[i].first));
        SetText(card, "Num", "x" + std::to_string(mRewards[i].second));
        SetActive(card, "Theme", false);
        const bool last = i + 1 == mRewards.size();
        engine::Handle<SceneObject> claimHandle(claim);
        auto seq = engine::tween::Sequence().SetTarget(card);
        // Staggers the cards by 0.1 s: card 0 starts at once and card 2 after 0.2 s. Each then
        // grows to 1.1 while it moves to its slot, and settles back to 1.0.
        seq.AppendInterval(0.1f * static_cast<float>(i));
        seq.Append(engine::tween::ScaleTo(card, 1.1f, 0.2f));
        seq.Join(
            engine::tween::LocalMove(card, target, 0.35f).SetEase(engine::tween::Ease::OutQuad));
        seq.Append(engine::tween::ScaleTo(card, 1.0f, 0.15f));
        // The first card to land already restores CanClick, but the button stays at scale 0 until
        // the last one. With three rewards only index 2 has last set. The handle lets the callback
        // skip a button that has gone by then.
        seq.AppendCallback([this, last, claimHandle] {
            CanClick = true;
            if (last)
                if (SceneObject* c = claimHandle.Get()) engine::tween::ScaleTo(c, 1.0f, 0.25f);
        });
    }
}

void ClaimRewardLayer::ClaimFunc() {
    if (!CanClick) return;
    // Cleared before closing, so a second click ends at the check above and CloseRank is not
    // called twice.
    CanClick = false;
    DataController::GetInstance()->IsCanDoProcess = true;
    LeaderboardRun::GetInstance()->CloseRank();
    CloseUIForm(true);
}

// ---------------------------------------------------------------- ClaimRewardLayer2

void ClaimRewardLayer2::Start() {
    DataController::GetInstance()->IsCanDoProcess = false;
    mRewardData = DataController::GetInstance()->GetMyReward(rewardIndex);
    InitRewardData();
    InitUI();
    EnterAction();
    LeaderboardRun::GetInstance()->CliamReward(mRewards);
}

void ClaimRewardLayer2::InitRewardData() {
    mRewards = mRewardData ? RewardPairsOf(mRewardData->reward) : RewardPairs{};
    isHeveSpin = mRewardData && mRewardData->reward.Spin > 0;
}

void ClaimRewardLayer2::InitUI() {
    SetSortingLayer(Owner(), 80);
    SceneObject* root = Find(Owner(), "Root");
    SetScale(root, ParamDefine::ScreenScale());
    OnClick(root, "ClaimBtn", [this] { ClaimFunc(); });
    SetText(root, "Title", Text("9"));
    SetText(root, "ClaimBtn/ClaimTxt", Text("5"));
    // The opposite signs turn the two lights against each other.
    Turn(Find(root, "light1"), 360, 40);
    Turn(Find(root, "light2"), -360, 80);
    // Only the first pair is drawn, while Start passes the whole list to CliamReward. An empty
    // list leaves the template's picture and count as they are.
    if (!mRewards.empty()) {
        SetSprite(root, "icon", Picture(mRewards.front().first));
        SetText(root, "countTxt", "x" + std::to_string(mRewards.front().second));
    }
}

// Runs after InitUI has scaled "Root"; the pop-in uses the same screen scale. Until it ends
// CanClick is false and ClaimFunc returns early.
void ClaimRewardLayer2::EnterAction() {
    DimAndPopIn();
}

void ClaimRewardLayer2::ClaimFunc() {
    if (!CanClick) return;
    CanClick = false;
    DataController::GetInstance()->IsCanDoProcess = true;
    CloseUIForm(true);
}

}  // namespace MyLeaderboard
