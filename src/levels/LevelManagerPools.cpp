// Level manager: the level pools.

#include "framework/Loom.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"

// Builds the pools on first use. The services are chosen at that moment, while PoolCount is copied
// in on every call, so a changed count reaches existing pools with the next access.
puzzle::LevelPools& LevelManager::Pools() {
    if (!pools_) {
        pools_ = std::make_unique<puzzle::LevelPools>(
            *GameFrameWork::UserFileData::Instance(), *GameFrameWork::Loom::Instance(),
            poolServices_ ? *poolServices_ : puzzle::LevelPools::DefaultServices());
    }
    pools_->PoolCount = PoolCount;
    return *pools_;
}

// Stops and drops the existing pools so that the next Pools() call builds new ones with these
// services. Pool pointers handed out earlier are invalid afterwards.
void LevelManager::SetPoolServices(puzzle::LevelPools::Services services) {
    StopPools();
    pools_.reset();
    poolServices_ = std::make_unique<puzzle::LevelPools::Services>(std::move(services));
}

void LevelManager::StopPools() {
    if (pools_) pools_->Stop();
}

// Unlike Pools(), this does not build anything: callers get null until some other call has created
// the pools.
puzzle::LevelPool* LevelManager::EasyLevelPool() {
    return pools_ ? pools_->EasyLevelPool() : nullptr;
}

puzzle::LevelPool* LevelManager::HardLevelPool() {
    return pools_ ? pools_->HardLevelPool() : nullptr;
}

void LevelManager::CheckLevelPool(int type) {
    Pools().CheckLevelPool(type);
}

void LevelManager::GeneratorLevelData(int type) {
    Pools().GeneratorLevelData(type);
}

std::string LevelManager::GetLevelConfigFromPool(int type) {
    return Pools().GetLevelConfigFromPool(type);
}

std::string LevelManager::GetLevelConfigFromPoolOrGenerator(int type) {
    return Pools().GetLevelConfigFromPoolOrGenerator(type);
}
