#include "settlement/ProgressRewardBetaManager.h"

#include "framework/CSVDataHelper.h"
#include "framework/GameDef.h"
#include "framework/assets/AssetManager.h"

using GameFrameWork::GameDef;

void ProgressRewardBetaManager::Init() {
    engine::Handle<ProgressRewardBetaManager> self(this);
    GameFrameWork::AssetHelper::AssetManager::Instance()->LoadAssetBundle(
        GameDef::ASSET_PATH_ROOT_CSV, GameDef::ASSET_PATH_ROOT_CSV_PROGRESSREWARD_BETA,
        [self](const std::string& key) {
            if (!self ||
                key.find(GameDef::ASSET_PATH_ROOT_CSV_PROGRESSREWARD_BETA) == std::string::npos)
                return;
            self->table_ = GameFrameWork::CSVDataHelper::Instance()->LoadFromAssetBundle(
                GameDef::ASSET_PATH_ROOT_CSV, GameDef::ASSET_PATH_ROOT_CSV_PROGRESSREWARD_BETA,
                "ProgressRewardBetaConfig", false);
        });
}
