/*
 * Connects a layout's named objects to the controller's handles and fits the bars to the screen.
 * One table pairs each layout name with a handle member, and both the binding loop and the
 * published name list walk it, so the two cannot drift apart. BindElements fills the handles first
 * and then scales and shifts the bars through them, which happens a single time per controller.
 * Prop buttons are placed separately, on request, by looking them up under the already bound
 * bottom bar.
 */
#include "play/GameLayerCtrl.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "framework/GameDef.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/PropManager.h"
#include "sdk/bridge/VNSDK.h"

namespace {

using Member = GameLayerCtrl::Element GameLayerCtrl::*;

// Field and layout name; a few elements carry names of their own that the
// click dispatcher matches on.
struct Binding {
    // Matched literally against object names, so it may differ from the member: "Text_Count" fills
    // GoldText and "Button_AddCoin" fills CoinBoardBtn.
    const char* name;
    // A pointer to member rather than an address, so the one shared table serves every controller
    // instance.
    Member member;
};

// Built on the first call and kept for the life of the program. Row order is also the order of
// ElementNames and of the names in the missing-element warning. A new element needs its member in
// the class and a row here; without the row its handle is not filled by BindElements.
const std::vector<Binding>& Bindings() {
    static const std::vector<Binding> table = {
        {"TopButtons", &GameLayerCtrl::TopButtons},
        {"BottomButtons", &GameLayerCtrl::BottomButtons},
        {"GuideList", &GameLayerCtrl::GuideList},
        {"GuideText", &GameLayerCtrl::GuideText},
        {"BottleList", &GameLayerCtrl::BottleList},
        {"Level", &GameLayerCtrl::Level},
        {"VeryHardLevel", &GameLayerCtrl::VeryHardLevel},
        {"SuperHardLevel", &GameLayerCtrl::SuperHardLevel},
        {"CyclicalLevel", &GameLayerCtrl::CyclicalLevel},
        {"ArenaLevel", &GameLayerCtrl::ArenaLevel},
        {"BackBtn", &GameLayerCtrl::BackBtn},
        {"PauseBtn", &GameLayerCtrl::PauseBtn},
        {"ResetBtn", &GameLayerCtrl::ResetBtn},
        {"SkipBtn", &GameLayerCtrl::SkipBtn},
        {"GoldBtn", &GameLayerCtrl::GoldBtn},
        {"GetRestartCoinsBtn", &GameLayerCtrl::GetRestartCoinsBtn},
        {"GotoInfinitModeHomeBt", &GameLayerCtrl::GotoInfiniteModeHomeBt},
        {"WaterDroplets", &GameLayerCtrl::WaterDroplets},
        {"InfiniteLevelStep", &GameLayerCtrl::InfiniteLevelStep},
        {"InfiniteLevelScore", &GameLayerCtrl::InfiniteLevelScore},
        {"InfiniteLevelBestScore", &GameLayerCtrl::InfiniteLevelBestScore},
        {"Text_Count", &GameLayerCtrl::GoldText},
        {"VideoAwards", &GameLayerCtrl::VideoAwards},
        {"VideoBubble", &GameLayerCtrl::VideoBubble},
        {"GuideToDaily", &GameLayerCtrl::GuideToDaily},
        {"FreeGoldCoins", &GameLayerCtrl::FreeGoldCoins},
        {"InfiniteLevelUI", &GameLayerCtrl::InfiniteLevelUI},
        {"AddBtn", &GameLayerCtrl::AddBtn},
        {"HintBtn", &GameLayerCtrl::HintBtn},
        {"UndoBtn", &GameLayerCtrl::UndoBtn},
        {"ShuffleBtn", &GameLayerCtrl::ShuffleBtn},
        {"FaucetBtn", &GameLayerCtrl::FaucetBtn},
        {"TutorialText", &GameLayerCtrl::TutorialText},
        {"PropMask", &GameLayerCtrl::PropMask},
        {"IntersMask", &GameLayerCtrl::IntersMask},
        {"Background", &GameLayerCtrl::Background},
        {"CoinBoard", &GameLayerCtrl::CoinBoard},
        {"Button_AddCoin", &GameLayerCtrl::CoinBoardBtn},
        {"FadeImg", &GameLayerCtrl::FadeImg},
        {"RestartCoins", &GameLayerCtrl::RestartCoins},
        {"RestartCoinsPanel", &GameLayerCtrl::RestartCoinsPanel},
        {"RestartCoinsNum", &GameLayerCtrl::RestartCoinsNum},
        {"UpAnchor", &GameLayerCtrl::UpAnchor},
        {"DownAnchor", &GameLayerCtrl::DownAnchor},
        {"LevelComplete", &GameLayerCtrl::LevelComplete},
        {"LevelFailed", &GameLayerCtrl::LevelFailed},
        {"IconCanvas", &GameLayerCtrl::IconCanvas},
        {"BestScoreCanvas", &GameLayerCtrl::BestScoreCanvas},
        {"ScoreCanvas", &GameLayerCtrl::ScoreCanvas},
        {"BestScore", &GameLayerCtrl::BestScore},
        {"CurScore", &GameLayerCtrl::CurScore},
        {"NewBest", &GameLayerCtrl::NewBest},
        {"FireWorks", &GameLayerCtrl::FireWorks},
        {"GuideFingerBtn", &GameLayerCtrl::FingerGuideBtn},
        {"FingerGuideAnim", &GameLayerCtrl::FingerGuideAnim},
        {"ToolBox", &GameLayerCtrl::ToolBox},
        {"OpenToolBoxBtn", &GameLayerCtrl::OpenToolBoxBtn},
        {"CloseToolBoxBtn", &GameLayerCtrl::CloseToolBoxBtn},
        {"LevelInputField", &GameLayerCtrl::LevelInputField},
        {"SkipLevelBtn", &GameLayerCtrl::SkipLevelBtn},
        {"ReduceLabelBtn", &GameLayerCtrl::ReduceLabelBtn},
        {"LabelCountInputField", &GameLayerCtrl::LabelCountInputField},
        {"AddLabelBtn", &GameLayerCtrl::AddLabelBtn},
        {"LabelControllerToggle", &GameLayerCtrl::LabelControllerToggle},
        {"RegenerationLevelToggle", &GameLayerCtrl::RegenerationLevelToggle},
        {"RegenerationLabelToggle", &GameLayerCtrl::RegenerationLabelToggle},
        {"ReduceCapacityBtn", &GameLayerCtrl::ReduceCapacityBtn},
        {"CapacityCountInputField", &GameLayerCtrl::CapacityCountInputField},
        {"AddCapacityBtn", &GameLayerCtrl::AddCapacityBtn},
        {"CapacityModeToggle", &GameLayerCtrl::CapacityModeToggle},
        {"RegenerationBtn", &GameLayerCtrl::RegenerationBtn},
        {"SetSolveStateBtn", &GameLayerCtrl::SetSolveStateBtn},
        {"SetFaucetStateBtn", &GameLayerCtrl::SetFaucetStateBtn},
        {"SetCanSendEvetnBtn", &GameLayerCtrl::SetCanSendEvetnBtn},
        {"AddLabel1Btn", &GameLayerCtrl::AddLabel1Btn},
        {"AddLabel2Btn", &GameLayerCtrl::AddLabel2Btn},
    };
    return table;
}

}  // namespace

// Copies the names out of the table once, on the first call; later calls return the same vector,
// so the reference stays valid.
const std::vector<std::string>& GameLayerCtrl::ElementNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Binding& b : Bindings()) out.emplace_back(b.name);
        return out;
    }();
    return names;
}

// Walks the table and looks up each name from the controller's owner downwards. Missing elements
// do not stop the binding; their names are gathered into one warning, so code using a handle has
// to test what Get returns.
void GameLayerCtrl::BindElements() {
    engine::SceneObject* root = Owner();
    std::string missing;
    for (const Binding& b : Bindings()) {
        engine::SceneObject* found =
            GameFrameWork::SceneObjectHelper::FindTheChildNode(root, b.name);
        // Assigned even when nothing was found, so binding again replaces an old handle instead of
        // leaving it pointing at the earlier object.
        this->*b.member = found;
        // The separator goes in only once a name is present: two missing elements read "BackBtn,
        // SkipBtn".
        if (!found) missing += std::string(missing.empty() ? "" : ", ") + b.name;
    }
    if (!missing.empty()) engine::Log::Warning("GameLayerCtrl: layout lacks " + missing);
    // Has to follow the loop, because the adaptation reads the handles that were just assigned.
    AdaptToScreen();
}

// The position changes are relative, so a second run would move the bars again; adapted_ makes
// repeated binding harmless to the layout.
void GameLayerCtrl::AdaptToScreen() {
    if (adapted_) return;
    adapted_ = true;
    auto* def = GameFrameWork::GameDef::GetInstance();
    // A width of zero or less counts as 1080, which gives a scale factor of 1.
    const float width = def->realSize.x > 0 ? def->realSize.x : 1080.0f;
    // Shrinks on narrow screens and never enlarges: a width of 720 gives about 0.667, while 1080
    // and 1440 both give 1.
    const float f = std::min(width, 1080.0f) / 1080.0f;
    if (engine::SceneObject* top = TopButtons.Get()) {
        if (def->DeviceScreen == GameFrameWork::GameDef::ScreenType::FullScreen)
            top->Transform().anchoredPosition.y -= 100;
        top->Transform().localScale = {f, f, f};
    }
    if (engine::SceneObject* bottom = BottomButtons.Get()) {
        // Lifts the bar by the banner's height, after GameDef has converted it from the pixel
        // value the SDK reports.
        bottom->Transform().anchoredPosition.y += def->GetBannerHeight(VNSDK::getBannerHeightPx());
        bottom->Transform().localScale = {f, f, f};
    }
    if (engine::SceneObject* panel = RestartCoinsPanel.Get())
        panel->Transform().localScale = {f, f, f};
}

// Buttons are found as the prop's name plus "Btn". A prop without such a child takes no slot, so
// the others close up. Buttons of props not in the list are neither moved nor hidden here.
void GameLayerCtrl::ResetBottomButtonsPos(const std::vector<int>& available) {
    engine::SceneObject* bar = BottomButtons.Get();
    if (!bar) return;
    std::vector<engine::SceneObject*> buttons;
    for (int prop : available) {
        const std::string name = PropManager::PropName(static_cast<puzzle::PropType>(prop)) + "Btn";
        if (engine::SceneObject* b = bar->FindChild(name)) buttons.push_back(b);
    }
    if (buttons.empty()) return;
    const float A = engine::ui::RectSize(*bar).x;
    // The first button's width stands for all of them; the spacing is even only when they share
    // it.
    const float w = buttons.front()->Transform().sizeDelta.x;
    const float n = static_cast<float>(buttons.size());
    // Equal gaps go before, between and after the buttons, with x measured from the bar's centre.
    // For A = 1000, w = 200 and three buttons the gap is (1000 - 600) / 4 = 100, giving x = -300,
    // 0 and 300. A single button lands at 0.
    for (size_t i = 0; i < buttons.size(); ++i) {
        const float k = static_cast<float>(i);
        buttons[i]->Transform().anchoredPosition.x =
            (A - w * n) / (n + 1) * (k + 1) - A / 2 + w * (k + 0.5f);
    }
}

void GameLayerCtrl::RegisterLayoutType() {
    // The initializer of a function-local static runs once, so repeated calls register nothing
    // more.
    static const bool once = [] {
        GameFrameWork::UIHelper::UICtrlRegistry::Register<GameLayerCtrl>("GameLayerCtrl");
        return true;
    }();
    (void)once;
}
