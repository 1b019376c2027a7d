/*
 * Watches a start-up from the frame loop. After each drawn frame it looks up the home and board
 * screens, marks each milestone the first time it is seen, and ends with the trace on stdout and a
 * quit request. Readiness is judged by a raycast at the button or bottle, so a screen that is
 * drawn but still covered does not count as taking a tap.
 */
#include "shell/StartTracer.h"

#include <cstdio>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/StartTrace.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/UiSystem.h"
#include "framework/ui/GameUIManager.h"
#include "home/HomeGuideBarLayer.h"
#include "play/GameLayer.h"
#include "shell/openview/OpenViewManager.h"

namespace {

// A start that shows no screen taking a tap by then has stalled.
constexpr double kGiveUpSeconds = 40;

template <class T>
T* OpenScreen() {
    using GameFrameWork::UIHelper::GameUIManager;
    // Early frames can come before the UI manager exists; they count as no open screen.
    if (!GameUIManager::HasInstance()) return nullptr;
    auto view = GameUIManager::Instance()->GetUIView<T>();
    return view && view->ActiveSelf() ? view.get() : nullptr;
}

engine::Vector2 Middle(engine::SceneObject& part) {
    const engine::Rect r = engine::ui::WorldRect(part);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A tap on the middle of `part` reaches it (or a part of it).
bool TakesATap(engine::SceneObject* part) {
    if (!part || !part->ActiveInHierarchy()) return false;
    // The hit may be a child of the part, such as its label, so the walk climbs the parents.
    // Something else lying over the part leads up to null, and so to false.
    for (engine::SceneObject* hit = engine::ui::UiSystem::Get().Raycast(Middle(*part)); hit;
         hit = hit->Parent())
        if (hit == part) return true;
    return false;
}

engine::SceneObject* PlayButton(HomeGuideBarLayer* home) {
    return home && home->_LayerCtrl ? home->_LayerCtrl->StartGameBt.Get() : nullptr;
}

engine::SceneObject* FirstBottle(GameLayer* board) {
    if (!board || board->BottleList.empty() || !board->CanClick()) return nullptr;
    return board->BottleList.front().Get();
}

}  // namespace

StartTracer::StartTracer(bool tapPlay)
    : tapPlay_(tapPlay), createdAt_(engine::StartTrace::SinceProcessStart()) {}

void StartTracer::AfterFrame() {
    if (stage_ == Stage::Done) return;
    using engine::StartTrace;
    if (!drawn_) StartTrace::Mark("first frame drawn");
    drawn_ = true;
    HomeGuideBarLayer* home = OpenScreen<HomeGuideBarLayer>();
    GameLayer* board = OpenScreen<GameLayer>();
    if (home && !homeDrawn_) StartTrace::Mark("home drawn");
    homeDrawn_ = homeDrawn_ || home;
    if (board && !boardDrawn_) StartTrace::Mark("board drawn");
    boardDrawn_ = boardDrawn_ || board;

    // Tested in either stage, so a start that goes straight to the board ends here without home.
    if (engine::SceneObject* bottle = FirstBottle(board); TakesATap(bottle)) {
        StartTrace::Mark("board takes a tap");
        Finish(nullptr);
        return;
    }
    if (stage_ == Stage::FirstScreen)
        if (engine::SceneObject* play = PlayButton(home); TakesATap(play)) {
            if (!homeTakesATap_) StartTrace::Mark("home takes a tap");
            homeTakesATap_ = true;
            if (!tapPlay_) {
                Finish(nullptr);
                return;
            }
            // As a player who waits for home's start-up pop-ups: Play then leads
            // through the later load, with its 1 s gate.
            if (home->isBackHomeAniDone && !OpenViewManager::IsExist("LoadPercentageLayer")) {
                StartTrace::Mark("home settled");
                engine::ui::UiSystem::Get().Tap(Middle(*play));
                StartTrace::Mark("tap on Play");
                // Leaving FirstScreen makes this the one tap: later frames skip this block and
                // wait for the board.
                stage_ = Stage::Board;
            }
        }
    // Counted from the tracer's creation: created at 3 s, it gives up once the process has run for
    // more than 43 s.
    if (StartTrace::SinceProcessStart() - createdAt_ > kGiveUpSeconds)
        Finish("no screen took a tap");
}

void StartTracer::Finish(const char* why) {
    if (why) engine::StartTrace::Mark(std::string("gave up: ") + why);
    stage_ = Stage::Done;
    std::fputs(engine::StartTrace::Table().c_str(), stdout);
    std::fflush(stdout);
    if (engine::Runtime* rt = engine::Runtime::Current()) rt->RequestQuit();
}
