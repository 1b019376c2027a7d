// The menu screens as drawn: the pause screen over a level, the settings screen
// and its language panel, offscreen. FLASKWISE_KEEP_SHOT=DIR keeps the pictures.

#include <cstdlib>

#include "GameLayerTestSupport.h"
#include "ScreenPicture.h"
#include "engine/sdl/Window.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/LocalizationManager.h"
#include "settings/screens/PauseLayer.h"
#include "settings/screens/SetLanguageLayer.h"
#include "settings/screens/SetReleaseLayer.h"

using namespace playtest;

namespace {

class MenuScreensPictureTest : public GameLayerTest {
  protected:
    MenuScreensPictureTest() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    // 540 x 960: half the design size.
    engine::sdl::Picture Draw(const std::string& name) {
        auto picture = gametest::DrawScreen(rt.Rt(), dir.Path(), name);
        EXPECT_TRUE(picture);
        return picture ? *picture : engine::sdl::Picture{};
    }
    // The pixel at a design point (origin in the middle, y up).
    static engine::sdl::Picture::Pixel At(const engine::sdl::Picture& p, float x, float y) {
        return p.At(static_cast<int>((540 + x) / 2), static_cast<int>((960 - y) / 2));
    }
    static void ExpectNear(engine::sdl::Picture::Pixel px, int r, int g, int b, const char* what) {
        EXPECT_NEAR(px.r, r, 12) << what;
        EXPECT_NEAR(px.g, g, 12) << what;
        EXPECT_NEAR(px.b, b, 12) << what;
    }

    testsupport::TempDir dir;
};

}  // namespace

TEST_F(MenuScreensPictureTest, PauseAndSettingsDrawTheirPanelsRowsAndLanguageList) {
    Levels({kTwoColours, kTwoColours});
    AtLevel(2);
    ASSERT_NE(Open(), nullptr);
    RunUntil([] { return LocalizationManager::GetInstance()->LanguageConfig != nullptr; }, 600);
    OpenViewManager::OpenPauseLayer();
    RunUntil(
        [] {
            return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<PauseLayer>() !=
                   nullptr;
        },
        600);
    rt.RunFor(1.0, 1.0 / 60.0);  // past the entry animation
    engine::sdl::Picture pause = Draw("pause.png");
    ExpectNear(At(pause, -445, 0), 0xF4, 0xEC, 0xDF, "the pause panel");
    ExpectNear(At(pause, 0, -150), 0x2E, 0x8B, 0x3A, "the continue button, in the panel");

    GameFrameWork::UIHelper::GameUIManager::GetInstance()->CloseAllView();
    rt.Step();
    OpenViewManager::Reset();
    OpenViewManager::OpenSetReleaseLayer();
    RunUntil(
        [] {
            return GameFrameWork::UIHelper::GameUIManager::GetInstance()
                       ->GetUIView<SetReleaseLayer>() != nullptr;
        },
        600);
    rt.RunFor(1.0, 1.0 / 60.0);
    auto settings =
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<SetReleaseLayer>();
    engine::sdl::Picture set = Draw("settings.png");
    ExpectNear(At(set, 0, 620), 0xF4, 0xEC, 0xDF, "the settings panel");
    ExpectNear(At(set, -400, -80), 0x2E, 0x8B, 0x3A, "the language row, beside its word");
    settings->LanguagePanel()->Show();
    rt.RunFor(0.2, 1.0 / 60.0);
    engine::sdl::Picture language = Draw("settings-language.png");
    ExpectNear(At(language, 0, 400), 0xF4, 0xEC, 0xDF, "the language box");
    // The first cell of the grid, English, is the chosen one; the second is not.
    ExpectNear(At(language, -280, 260), 88, 179, 104, "the chosen language");
    ExpectNear(At(language, 40, 260), 255, 255, 255, "another language");
}
