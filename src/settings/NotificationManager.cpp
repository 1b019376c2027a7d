#include "settings/NotificationManager.h"

#include "framework/CSVDataHelper.h"
#include "framework/GameDef.h"
#include "framework/assets/AssetManager.h"

using GameFrameWork::GameDef;

void NotificationManager::Init() {
    engine::Handle<NotificationManager> self(this);
    GameFrameWork::AssetHelper::AssetManager::Instance()->LoadAssetBundle(
        GameDef::ASSET_PATH_ROOT_CSV, GameDef::ASSET_PATH_ROOT_CSV_NOTIFICATION,
        [self](const std::string& key) {
            if (!self || key.find(GameDef::ASSET_PATH_ROOT_CSV_NOTIFICATION) == std::string::npos)
                return;
            self->table_ = GameFrameWork::CSVDataHelper::Instance()->LoadFromAssetBundle(
                GameDef::ASSET_PATH_ROOT_CSV, GameDef::ASSET_PATH_ROOT_CSV_NOTIFICATION,
                "NotificationConfig", false);
        });
}
