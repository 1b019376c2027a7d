#include "arena/LocalRankManager.h"

#include "engine/Log.h"

Product LocalRankManager::CurrentPack() const {
    if (LocalRankItems.empty()) return {};
    const int rank = LocalRankItems.front().mCurRankNum;
    if (rank < 1 || rank > static_cast<int>(RankPacks.size())) {
        engine::Log::Warning("LocalRankManager: no pack for rank " + std::to_string(rank));
        return {};
    }
    return RankPacks[static_cast<size_t>(rank - 1)];
}

void LocalRankManager::GetReward() {
    if (RewardTaken) return;
    Granted += CurrentPack();
    RewardTaken = true;
    EventOver = true;
}
