/*
 * Decides whether the daily shortcut's node is visible and registers the component under its
 * layout name, so a layout can create it by that name.
 */
#include "play/GuideToDaily.h"

#include "engine/SceneObject.h"
#include "engine/ui/Layout.h"
#include "events/DailyChallengeManager.h"
#include "levels/LevelManager.h"
#include "play/PlayNeighbours.h"
#include "remote/MonetizeManager.h"

void GuideToDaily::Init() {
    LevelManager* lm = LevelManager::GetInstance();
    // Asked through PlayNeighbours, so an installed replacement also sets this threshold.
    const int unlock = play::PlayNeighbours::Get().DailyUnlockLevel();
    const bool dailyOpen =
        DailyChallengeManager::HasInstance() && DailyChallengeManager::Instance()->IsOpenDaliyLevel;
    // With unlock level 20, highest 35 and current 12, the icon stays hidden: replaying an early
    // level hides it.
    const bool show = (MonetizeManager::GetInstance()->IsShowDailyIcon ||
                       DailyChallengeManager::IsPopWindowMode) &&
                      lm->MaxLevelSerial >= unlock && lm->CurLevelSerial >= unlock && !dailyOpen &&
                      !lm->IsOpenInfiniteLevel();
    Owner()->SetActive(show);
}

void GuideToDaily::RegisterLayoutType() {
    engine::ui::RegisterLayoutComponent(
        "GuideToDaily", [](engine::SceneObject& node, const engine::ui::LayoutFields&) {
            node.AddComponent<GuideToDaily>();
        });
}
