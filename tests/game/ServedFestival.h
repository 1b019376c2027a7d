#pragma once
// The whole game against the content server of tools/ (its own binary) on a
// folder, as the binary's --services runs it, and the seasonal festival that
// the test content serves: downloaded on a first run, in focus at home after.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "WholeGame.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "events/GameFestivalManager.h"
#include "events/festival2/FestivalGen2Layer.h"
#include "levels/LevelManager.h"
#include "native/DesktopContentHost.h"
#include "remote/RemoteSettings.h"
#include "settings/screens/ReviewLayer.h"

namespace gametest {

// Starts the content server on `folder` and points the run's settings at it,
// as the binary's --services does; the settings go back when the run ends.
class ServedRun {
  public:
    explicit ServedRun(const std::string& folder)
        : host(native::DesktopContentHost::Start(FLASKWISE_CONTENT_SERVER, folder)) {
        if (!host) return;
        remote::RemoteSettings::Values values;
        (host->AnswersTheTestGroup() ? values.groupServiceUrl : values.contentHost) =
            host->Address();
        remote::RemoteSettings::Override(values);
    }
    ~ServedRun() { remote::RemoteSettings::Override(std::nullopt); }
    std::unique_ptr<native::DesktopContentHost> host;
};

// A day while the seasonal festival runs.
inline const std::int64_t kFestivalDay = engine::DateTime(2027, 1, 15, 12, 0, 0).Ticks();

// A first run on `data` that downloads the festival from the content host,
// whose player is then past level 20, far enough for it.
inline void DownloadTheFestivalPastLevel20(const std::string& data) {
    const std::string use = data + "/Use_FestivalDownload/myfestivalres.ab";
    WholeGame game(data);
    game.rt->Clock().SetUtcTicks(kFestivalDay);
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    auto* festivals = GameFestivalManager::GetInstance();
    // The download runs on the network's threads: bounded by real time.
    ASSERT_TRUE(game.rt->StepUntil(
        [&] {
            return engine::Files::Exists(use) && festivals->CheckIsFestivalResDownLoadFinish() &&
                   !festivals->FocusFestivalID().empty();
        },
        1.0 / 30, 20))
        << "the festival's bundle was not downloaded";
    EXPECT_EQ(festivals->FocusFestivalID(), "spring_2027");
    LevelManager* lm = LevelManager::Instance();
    lm->MaxLevelSerial = lm->CurLevelSerial = 21;
    lm->StorageLevel();
}

// The start of a player past level 20 while the festival runs: asked for a
// rating first, "next time" lets home go on to the festival's card.
inline void ReachTheFestivalCard(WholeGame& game) {
    game.rt->Clock().SetUtcTicks(kFestivalDay);
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto review = WholeGame::Screen<ReviewLayer>();
            return review && review->_LayerCtrl && review->BtnLock;  // true: taps are taken
        },
        60))
        << "home did not ask for a rating";
    game.Click(WholeGame::Screen<ReviewLayer>()->_LayerCtrl->nextBtn.Get());
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto festival = WholeGame::Screen<FestivalGen2Layer>();
            return festival && festival->_LayerCtrl && festival->ViewRoot.Get() &&
                   festival->ViewRoot.Get()->ActiveInHierarchy();
        },
        30))
        << "the festival's screen did not open at home";
}

}  // namespace gametest
