// The window's close on the real loop of the game's binary: the game's quit work
// (the time played, the re-save, the writers' last pass, the backup) runs while
// the window still stands, and the loop ends with code 0.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "GameStoreFixture.h"
#include "WholeGame.h"
#include "economy/CoinManager.h"
#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/sdl/Window.h"
#include "framework/store/UserFileData.h"
#include "shell/DataManager.h"

namespace gametest {
namespace {

// Notes whether the window was still open when the quit came.
class QuitWitness : public engine::Component {
  public:
    void OnApplicationQuit() override { windowOpenAtQuit = engine::sdl::WindowOpen(); }
    std::optional<bool> windowOpenAtQuit;
};

TEST(WindowClose, TheQuitWorkRunsBeforeTheWindowGoesAndTheCloseEndsWithCodeZero) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // the window loop without a display
    // No GL driver: SDL unloads it at quit with what it kept, a leak that names
    // no library the sanitizer's list could leave aside.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    auto* witness = engine::CreateObject("QuitWitness")->AddComponent<QuitWitness>();
    GameFrameWork::GameDef::IsCanOverwirteData = true;
    DataManager::Instance()->PlayTime = 7;
    CoinManager::Instance()->SetCoinCount(42);
    const std::string root = GameFrameWork::UserFileData::Instance()->RootFolder();
    const std::string backupPath = engine::Files::Combine(root, "vnuserdata_backup");
    const std::optional<std::string> backupBefore = engine::Files::ReadText(backupPath);

    engine::sdl::WindowDef def;
    def.sprites = &game.sprites;
    def.maxFramesPerSecond = 1'000'000;  // no pause between frames
    int frames = 0;
    def.afterFrame = [&] {
        if (++frames == 2) engine::sdl::CloseWindow();  // the player closes the window
    };
    EXPECT_EQ(engine::sdl::RunWindow(game.rt->Rt(), def), 0);
    EXPECT_GE(frames, 2);
    EXPECT_FALSE(engine::sdl::WindowOpen());
    ASSERT_TRUE(witness->windowOpenAtQuit.has_value()) << "the close sent no quit";
    EXPECT_TRUE(*witness->windowOpenAtQuit) << "the window went before the game's quit work";

    // The quit's own writes reached the mirror, and the backup took the session.
    auto rows = ReadMirrorRows();
    EXPECT_EQ(rows["PlayTime_l"], "7") << "the play time banked at quit";
    EXPECT_EQ(rows["PLAY_COIN_NOW_COUNT"], "42") << "the quit's re-save";
    const std::optional<std::string> backupAfter = engine::Files::ReadText(backupPath);
    ASSERT_TRUE(backupAfter);
    EXPECT_NE(backupAfter, backupBefore) << "the close did not refresh the backup";
}

}  // namespace
}  // namespace gametest
