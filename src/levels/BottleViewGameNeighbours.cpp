/*
 * Answers the bottle view's questions from the game's managers, through a single object handed to
 * BottleCtrl. The view code asks the BottleViewNeighbours interface and needs no knowledge of the
 * managers. The object keeps no state and fetches the manager on each call, so a changed colour,
 * setting or sprite shows up at the next question.
 */
#include "levels/BottleViewGameNeighbours.h"

#include <memory>

#include "engine/BundleObjects.h"
#include "framework/assets/BundleSpriteSource.h"
#include "levels/ColorManager.h"
#include "levels/LevelManager.h"
#include "puzzle/view/BottleCtrl.h"
#include "settings/AudioManager.h"
#include "settings/PlayerSavedSetManager.h"

namespace puzzle {

namespace {

class GameBottleViewNeighbours final : public BottleViewNeighbours {
  public:
    ColorList WaterColorList() override { return ColorManager::GetInstance()->GetWaterColorList(); }
    ColorList SurfaceColorList() override {
        return ColorManager::GetInstance()->GetSurfaceColorList();
    }
    engine::Color WaterColorByIndex(int index) override {
        return ColorManager::GetInstance()->GetWaterColorByIndex(index);
    }
    engine::Color SurfaceColorByIndex(int index) override {
        return ColorManager::GetInstance()->GetSurfaceColorByIndex(index);
    }
    engine::Color LabelWater() override { return ColorManager::GetInstance()->LabelWater; }
    engine::Color LabelSurface() override { return ColorManager::GetInstance()->LabelSurface; }

    int BottlePrefabIndex() override { return LevelManager::GetInstance()->BottlePrefabIndex; }
    bool CorkSettingOn() override {
        // The setting is stored as text; any value other than "1", an empty one included, means
        // off.
        return PlayerSavedSetManager::GetPlayerData(PlayerDataType::PlugState) == "1";
    }
    bool IsOpenInfiniteLevel() override {
        return LevelManager::GetInstance()->IsOpenInfiniteLevel();
    }
    std::string BoardSpriteName(BoardSprite role) override {
        LevelManager* lm = LevelManager::GetInstance();
        // Points at the manager's own shared_ptr, so choosing a sprite copies nothing. It stays
        // null for a role without a case, and that gives an empty name, as does a sprite that is
        // not set.
        const std::shared_ptr<engine::Sprite>* sprite = nullptr;
        switch (role) {
            case BoardSprite::Faucet:
                sprite = &lm->sprite_faucet;
                break;
            case BoardSprite::Baffle:
                sprite = &lm->sprite_Baffle;
                break;
            case BoardSprite::Duck:
                sprite = &lm->sprite_Duck;
                break;
            case BoardSprite::IceCube:
                sprite = &lm->sprite_IceCube;
                break;
            case BoardSprite::ColumnTop:
                sprite = &lm->sprite_1;
                break;
            case BoardSprite::ColumnBottom:
                sprite = &lm->sprite_2;
                break;
            case BoardSprite::Surface:
                sprite = &lm->sprite_3;
                break;
            case BoardSprite::Faucet4:
                sprite = &lm->sprite_4;
                break;
        }
        // The play screen's pieces share names with other bundles' art.
        return sprite && *sprite ? GameFrameWork::AssetHelper::BundleSpriteSource::Qualified(
                                       "gamelayer", "gamelayer", (*sprite)->Name())
                                 : std::string();
    }

    void PlayClip(int clipType) override {
        // The interface carries the clip as a plain int. The cast checks nothing, so callers must
        // pass the value of a ClipType.
        AudioManager::GetInstance()->PlayClip(static_cast<ClipType>(clipType));
    }
    void PlayWaterDropletClip(int clipType) override {
        AudioManager::GetInstance()->PlayClip_WaterDroplet(static_cast<ClipType>(clipType));
    }
    void PlayVibrate(int milliseconds, int count) override {
        AudioManager::GetInstance()->PlayVibrate(milliseconds, count);
    }
    // A droplet sent raises the manager's counter directly, while a landing goes through the
    // manager's callback. Both sides of the count thus belong to LevelManager.
    void WaterDropletSent() override { ++LevelManager::GetInstance()->WaterDropletAnimationCount; }
    void WaterDropletLanded() override {
        LevelManager::GetInstance()->OnAddWaterDropletsCallback();
    }
};

}  // namespace

// Hands ownership to BottleCtrl. Run it before bottle views need their colours, sprites or sounds,
// since this call is what connects them to the game's managers.
void InstallGameBottleViewNeighbours() {
    BottleCtrl::SetNeighbours(std::make_unique<GameBottleViewNeighbours>());
}

}  // namespace puzzle
