/*
 * Moves pop-up sequences forward one step at a time. The home chain is a fixed switch whose caller
 * holds the current state, while each arena chain walks a list and keeps its current step in a
 * static field. An arena chain's Init must therefore run before GoToNextState can advance it.
 * Pausing raises the chain's flag, and the next successful advance lowers it.
 */
#include "home/FSMManager.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace {

// Every value of an enumeration from None to `last`, ascending.
template <class E>
std::vector<E> AllUpTo(E last) {
    // Counts through the integers, so it suits enumerations without gaps, as the arena ones are:
    // LoadDone, 11, gives twelve entries. BackHomeState has no value 3 and would get an entry
    // without a name.
    std::vector<E> list;
    for (int v = 0; v <= static_cast<int>(last); ++v) list.push_back(static_cast<E>(v));
    return list;
}

// Goes by the step passed in, not by `current`: ArenaRank given to the back list makes
// FestivalGen2 current whatever was current before. The refusal answers the list's front, which is
// None because AllUpTo starts at 0; an empty list, before Init, answers None too.
template <class E>
E Advance(const std::vector<E>& list, E nowState, E& current, bool& pause) {
    auto it = std::find(list.begin(), list.end(), nowState);
    if (it == list.end() || it + 1 == list.end()) return list.empty() ? E::None : list.front();
    pause = false;
    current = *(it + 1);
    return current;
}

}  // namespace

FSMManager::BackHomeState FSMManager::GoToNextState(BackHomeState NowState) {
    BackHomeState next = BackHomeState::None;
    // The running order is not the numeric one: CyclicalFestival, 7, comes before GuideToDC, 6, so
    // adding one to the value would not give the next step.
    switch (NowState) {
        case BackHomeState::BackHomeDone:
            next = BackHomeState::CoinToItem;
            break;
        case BackHomeState::CoinToItem:
            next = BackHomeState::ShortRank;
            break;
        case BackHomeState::ShortRank:
            next = BackHomeState::Festival;
            break;
        case BackHomeState::Festival:
            next = BackHomeState::CyclicalFestival;
            break;
        case BackHomeState::CyclicalFestival:
            next = BackHomeState::GuideToDC;
            break;
        case BackHomeState::GuideToDC:
            next = BackHomeState::CheckDone;
            break;
        case BackHomeState::CheckDone:
            next = BackHomeState::CheckDone;
            break;
        default:
            return BackHomeState::None;
    }
    BackHomePauseFlag = false;
    return next;
}

void FSMManager::PauseState(BackHomeState) {
    BackHomePauseFlag = true;
}

bool FSMManager::CheckState(BackHomeState myState, BackHomeState checkState, bool _isHomeAniDone,
                            bool _isBackHomeAniDone) {
    return !BackHomePauseFlag && myState == checkState && _isHomeAniDone && !_isBackHomeAniDone;
}

void FSMManager::InitLoadArena() {
    LoadArenaStateList = AllUpTo(LoadArenaState::LoadDone);
    // Index 0 holds None, so the first real step is at 1. The pause flag is left as it is here.
    myLoadArenaType = LoadArenaStateList[1];
}

void FSMManager::InitBackArena() {
    BackArenaStateList = AllUpTo(BackArenaState::BackDone);
    myBackArenaType = BackArenaStateList[1];
}

void FSMManager::InitClearArena() {
    ClearArenaStateList = AllUpTo(ClearArenaState::ClearDone);
    for (ClearArenaState s : ClearArenaStateList)
        engine::Log::Info("ClearArena step " + std::to_string(static_cast<int>(s)));
    myClearArenaType = ClearArenaStateList[1];
}

FSMManager::LoadArenaState FSMManager::GoToNextState(LoadArenaState nowState) {
    return Advance(LoadArenaStateList, nowState, myLoadArenaType, isLoadArenaPause);
}

FSMManager::BackArenaState FSMManager::GoToNextState(BackArenaState nowState) {
    return Advance(BackArenaStateList, nowState, myBackArenaType, isBackArenaPause);
}

FSMManager::ClearArenaState FSMManager::GoToNextState(ClearArenaState nowState) {
    return Advance(ClearArenaStateList, nowState, myClearArenaType, isClearArenaPause);
}
