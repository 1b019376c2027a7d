// "Delete my data" in the whole game, as a player reaches it: home's settings,
// their privacy page, its "Delete my data" and the game's question, each
// pressed through the hit test.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "GameStoreFixture.h"
#include "WholeGame.h"
#include "cloudsave/CS_Mgr.h"
#include "cloudsave/CloudSyncManager.h"
#include "engine/Files.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopSdk.h"
#include "native/DesktopSupport.h"
#include "sdk/consent/PrivacyDeleteDialog.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/MessageLayer.h"
#include "support/RefusedPaths.h"
#include "support/TestRuntime.h"

namespace gametest {
namespace {

using engine::Files::Combine;

// Presses `element` once a tap on it reaches it; false when none does.
bool PressWhenTappable(WholeGame& game, engine::SceneObject* element) {
    if (!element || !game.RunUntil([&] { return game.TopAt(element) == element; }, 10))
        return false;
    game.PressOnScreen(element);
    return true;
}

// From home: the settings and their privacy page; its card (with the page's
// buttons) once it is open, else null.
engine::SceneObject* OpenPrivacyPageFromHome(WholeGame& game) {
    engine::SceneObject* gear = game.TappablePart("HomeGuideBarLayer", "GotoSetBt");
    if (!gear) return nullptr;
    game.PressOnScreen(gear);
    if (!PressWhenTappable(game, game.TappablePart("SetReleaseLayer", "PrivacyWeb")))
        return nullptr;
    game.RunFor(0.5);
    engine::SceneObject* page = game.rt->Rt().FindObject(native::DesktopSupport::PageName);
    return page ? page->FindChild("Card") : nullptr;
}

// The privacy page's "Delete my data", then the game's question, confirmed.
void ConfirmDeletion(WholeGame& game, engine::SceneObject* card) {
    ASSERT_TRUE(PressWhenTappable(game, card->FindChild(native::DesktopSupport::DeleteName)));
    game.RunFor(0.2);
    PrivacyDeleteDialog* question = PrivacyDeleteDialog::Current();
    ASSERT_TRUE(question) << "the game did not ask first";
    ASSERT_TRUE(
        PressWhenTappable(game, question->Owner()->FindChild(PrivacyDeleteDialog::ConfirmName)));
}

// The notice the player is told, which opens with `opening`: its OK, lying on
// top of everything; null (the failure named) when no such notice is up.
engine::SceneObject* ToldNotice(WholeGame& game, const std::string& opening) {
    PrivacyDeleteDialog* told = PrivacyDeleteDialog::Current();
    if (!told) {
        ADD_FAILURE() << "the player is not told";
        return nullptr;
    }
    const auto* text = told->Owner()
                           ->FindChild(PrivacyDeleteDialog::MessageName)
                           ->GetComponent<engine::ui::Text>();
    EXPECT_TRUE(text && text->text.rfind(opening, 0) == 0) << (text ? text->text : "no text");
    engine::SceneObject* ok = told->Owner()->FindChild(PrivacyDeleteDialog::OkName);
    EXPECT_TRUE(ok) << "the notice has no OK";
    if (ok) {
        EXPECT_EQ(game.TopAt(ok), ok) << "the notice lies under something";
    }
    return ok;
}

// Home settled, with the pop-ups over it closed.
bool HomeSettles(WholeGame& game) {
    return game.RunUntil(
        [&] {
            game.ClosePopUp();
            return game.HomeSettled();
        },
        60);
}

// From home settled: its settings, the privacy page, "Delete my data" and the
// game's question confirmed, and a moment for the answer.
void DeleteFromHome(WholeGame& game) {
    ASSERT_TRUE(HomeSettles(game));
    engine::SceneObject* card = OpenPrivacyPageFromHome(game);
    ASSERT_TRUE(card) << "the privacy page did not open from home's settings";
    ConfirmDeletion(game, card);
    if (::testing::Test::HasFatalFailure()) return;
    game.RunFor(0.2);
}

// A save whose file cannot be written (its write bit off; root is held to it
// too): the deletion deletes nothing, says so over the privacy page, and the
// game plays on; the save, its mirror and the SDK's records stay, and the next
// writable start opens on the same level.
TEST(DeleteMyData, ASaveThatCannotBeWrittenIsNotDeletedAndThePlayerIsToldWhy) {
    testsupport::TempDir data;
    WholeGame::MakeReturning(data.Path(), 12);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string file = Combine(Combine(data.Path(), "mmkv"), "vnuserdata");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    {
        WholeGame game(data.Path());
        LocalizationManager::GetInstance()->CurLanguage = 0;
        engine::SceneObject* ok = game.TappablePart("MessageLayer", "AccpetBtn", 60);
        ASSERT_TRUE(ok) << "the start did not say that nothing is saved";
        EXPECT_EQ(WholeGame::Screen<MessageLayer>()->LanguageKey, "save_cannot_write");
        game.PressOnScreen(ok);
        DeleteFromHome(game);
        if (::testing::Test::HasFatalFailure()) return;

        ok = ToldNotice(game,
                        "Your data could not be deleted: the game's save file cannot be written, "
                        "so nothing was deleted");
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->GetComponentInChildren<engine::ui::Text>()->text, "OK");
        EXPECT_EQ(ok->Parent()->FindChild(PrivacyDeleteDialog::ConfirmName), nullptr);
        game.KeepPicture("PrivacyDeleteCannotWrite.png");

        game.RunFor(5);
        EXPECT_FALSE(game.rt->Rt().QuitRequested()) << "the game quit as if the data were gone";
        EXPECT_FALSE(GameFrameWork::GameDef::IsHandleDelteData) << "the game goes on saving";
        auto sdk = native::DesktopSdk::Current();
        for (const char* m : {"crAlDt", "deFiFe", "stTGDID"})
            EXPECT_TRUE(sdk->CallsOf(m).empty()) << m << ": part of a deletion was done";
        EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetIntForKey("MaxLevelSerial"), 12);
        EXPECT_EQ(ReadMirrorRows()["MaxLevelSerial"], "12") << "the mirror was emptied";
        game.PressOnScreen(ok);
        game.RunFor(0.2);
        EXPECT_EQ(PrivacyDeleteDialog::Current(), nullptr) << "the OK does not close the notice";
    }
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    WholeGame game(data.Path());
    ASSERT_TRUE(HomeSettles(game)) << "the level was lost";
    EXPECT_EQ(LevelManager::Instance()->MaxLevelSerial, 12);
}

// A backup the deletion can neither empty nor remove (an immutable file):
// everything else of the player's goes, the notice names the backup that
// stays, and the game closes only once the player has read it. A later start
// whose data file was damaged does not bring the deleted player back from
// that backup.
TEST(DeleteMyData, ADeletionThatLeavesACopyNamesItAndClosesOnlyOnTheOk) {
    testsupport::TempDir data;
    WholeGame::MakeReturning(data.Path(), 12);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string root = Combine(data.Path(), "mmkv");
    const std::string backup = Combine(root, "vnuserdata_backup");
    testsupport::RefusedPaths refused([backup](std::string_view path) { return path == backup; });
    {
        WholeGame game(data.Path());
        LocalizationManager::GetInstance()->CurLanguage = 0;
        DeleteFromHome(game);
        if (::testing::Test::HasFatalFailure()) return;

        engine::SceneObject* ok = ToldNotice(game,
                                             "Your data was deleted, but these copies of your old "
                                             "save could be neither emptied nor removed:\n" +
                                                 backup + "\n");
        ASSERT_TRUE(ok);
        game.KeepPicture("PrivacyDeleteCopiesLeft.png");
        auto sdk = native::DesktopSdk::Current();
        for (const char* m : {"crAlDt", "deFiFe", "stTGDID"})
            EXPECT_FALSE(sdk->CallsOf(m).empty()) << m << ": the rest of the deletion was not done";
        EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetIntForKey("MaxLevelSerial"), 0);

        game.RunFor(5);
        EXPECT_FALSE(game.rt->Rt().QuitRequested()) << "the game closed before the player read it";
        game.PressOnScreen(ok);
        game.RunFor(0.2);
        EXPECT_TRUE(game.rt->Rt().QuitRequested()) << "the OK does not close the game";
    }
    ASSERT_TRUE(engine::Files::WriteAtomic(Combine(root, "vnuserdata"), "damaged"));
    WholeGame game(data.Path());
    game.RunFor(5);
    EXPECT_EQ(LevelManager::Instance()->MaxLevelSerial, 1) << "the deleted player is back";
}

// How the game is ended while the notice of copies left is up.
enum class EndOverNotice { Ok, BackKey, WindowClose, Terminate };

// Ends the game over the notice whose OK is `ok` as `how` says; the game's
// quit work has run when it returns.
void EndTheGameOverTheNotice(WholeGame& game, engine::SceneObject* ok, EndOverNotice how) {
    if (how == EndOverNotice::Ok || how == EndOverNotice::BackKey) {
        if (how == EndOverNotice::Ok)
            game.PressOnScreen(ok);
        else
            game.Back();
        game.RunFor(0.2);
        EXPECT_TRUE(game.rt->Rt().QuitRequested()) << "the game did not close";
        game.rt->Rt().Quit();
        return;
    }
    // The game's own window loop, without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    engine::sdl::WindowDef def;
    def.sprites = &game.sprites;
    def.maxFramesPerSecond = 1'000'000;  // no pause between frames
    bool ended = false;
    def.afterFrame = [&] {
        if (std::exchange(ended, true)) return;
        if (how == EndOverNotice::WindowClose) {
            engine::sdl::CloseWindow();
            return;
        }
        // The window loop takes a SIGTERM as a close; without its handler the
        // signal would end the tests.
        struct sigaction handler {};
        ::sigaction(SIGTERM, nullptr, &handler);
        if (handler.sa_handler == SIG_DFL || handler.sa_handler == SIG_IGN) {
            ADD_FAILURE() << "the window loop does not take SIGTERM";
            engine::sdl::CloseWindow();
            return;
        }
        ::kill(::getpid(), SIGTERM);
    };
    EXPECT_EQ(engine::sdl::RunWindow(game.rt->Rt(), def), 0);
    EXPECT_TRUE(ended) << "no frame was shown";
}

// However the game goes after a deletion, the player ends logged out of cloud
// save, its event after the deletion's: over the notice of copies left its OK,
// Esc, the window's close and a SIGTERM; in the wait before a whole
// deletion's quit the window's close and a SIGTERM.
TEST(DeleteMyData, HoweverTheGameEndsAfterADeletionThePlayerIsLoggedOut) {
    using MyCloudSync::CloudSyncManager;
    using MyCloudSync::CSLoginType;
    const struct {
        const char* what;
        bool copyLeft;  // the backup cannot be changed: the notice of copies left shows
        EndOverNotice how;
    } cases[] = {
        {"its OK", true, EndOverNotice::Ok},
        {"Esc", true, EndOverNotice::BackKey},
        {"the window's close", true, EndOverNotice::WindowClose},
        {"SIGTERM", true, EndOverNotice::Terminate},
        {"the window's close before the quit", false, EndOverNotice::WindowClose},
        {"SIGTERM before the quit", false, EndOverNotice::Terminate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir data;
        WholeGame::MakeReturning(data.Path(), 12);
        if (::testing::Test::HasFatalFailure()) return;
        const std::string backup = Combine(Combine(data.Path(), "mmkv"), "vnuserdata_backup");
        testsupport::RefusedPaths refused([backup, copyLeft = c.copyLeft](std::string_view path) {
            return copyLeft && path == backup;
        });
        WholeGame game(data.Path());
        ASSERT_TRUE(HomeSettles(game));
        CloudSyncManager::LoginCloudSync(CSLoginType::Google);
        ASSERT_TRUE(game.RunUntil(
            [] {
                return CloudSyncManager::GetCurLoginType() == CSLoginType::Google &&
                       MyCloudSync::CS_Mgr::GetInstance()->GetLoginState() == 0;
            },
            30))
            << "the sign-in did not end";
        ASSERT_TRUE(MyCloudSync::CS_Mgr::GetInstance()->cloudSyncFlag());
        DeleteFromHome(game);
        if (::testing::Test::HasFatalFailure()) return;
        engine::SceneObject* ok = nullptr;
        if (c.copyLeft) {
            ok = ToldNotice(game, "Your data was deleted, but these copies");
            ASSERT_TRUE(ok);
        } else {
            ASSERT_FALSE(game.rt->Rt().QuitRequested()) << "no wait before the quit";
        }

        EndTheGameOverTheNotice(game, ok, c.how);
        const std::vector<std::string> lines = native::ReadAnalyticsLines(data.Path());
        const auto named = [&](const char* event) {
            return std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.find(std::string("\"name\":\"") + event + "\"") != std::string::npos;
            });
        };
        ASSERT_NE(named("gga_delete"), lines.end()) << "the deletion was not told";
        EXPECT_NE(named("gga_cloud_logout"), lines.end()) << "the logout was not told";
        EXPECT_LT(named("gga_delete"), named("gga_cloud_logout"));
        EXPECT_FALSE(MyCloudSync::CS_Mgr::GetInstance()->cloudSyncFlag())
            << "cloud save is still on";
        EXPECT_EQ(CloudSyncManager::GetCurLoginType(), CSLoginType::None);
    }
}

// What the SDK stand-in kept of the player goes with the deletion: its
// analytics (the level reached, logins, session times) and its outbox (the
// privacy mail with the device id). What is written after it is the
// deletion's own.
TEST(DeleteMyData, TheSdksRecordsOfThePlayerGoWithTheDeletion) {
    testsupport::TempDir data;
    WholeGame::MakeReturning(data.Path(), 5);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string outbox = Combine(data.Path(), native::DesktopSdk::OutboxFile);
    std::string deviceId;
    std::vector<std::string> before;
    {
        WholeGame game(data.Path());
        ASSERT_TRUE(HomeSettles(game));
        deviceId = engine::NativeBridge::Call<std::string>(native::DesktopSdk::ClassName, "gDID");
        ASSERT_FALSE(deviceId.empty());
        engine::SceneObject* card = OpenPrivacyPageFromHome(game);
        ASSERT_TRUE(card) << "the privacy page did not open from home's settings";
        ASSERT_TRUE(PressWhenTappable(game, card->FindChild(native::DesktopSupport::WriteName)));
        game.RunFor(0.5);
        ASSERT_NE(engine::Files::ReadText(outbox).value_or("").find(deviceId), std::string::npos)
            << "the privacy mail is in the outbox";
        before = native::ReadAnalyticsLines(data.Path());
        ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const std::string& line) {
            return line.find(R"(\"level\": 5)") != std::string::npos;
        })) << "the analytics hold the level reached";
        ConfirmDeletion(game, card);
        if (::testing::Test::HasFatalFailure()) return;
        game.RunFor(4);
        ASSERT_TRUE(game.rt->Rt().QuitRequested());
    }  // the quit runs
    EXPECT_EQ(engine::Files::ReadText(outbox).value_or("").find(deviceId), std::string::npos);
    for (const std::string& line : native::ReadAnalyticsLines(data.Path())) {
        EXPECT_EQ(std::find(before.begin(), before.end(), line), before.end())
            << "kept from before the deletion: " << line;
        EXPECT_EQ(line.find("level"), std::string::npos) << line;
        EXPECT_EQ(line.find(deviceId), std::string::npos) << line;
    }
}

// Esc over the game's question is its "No": the question goes, the privacy page
// beneath stays and nothing is deleted. The page's "Delete my data" asks again,
// and that question's "Yes" deletes.
TEST(DeleteMyData, TheBackKeyOverTheQuestionIsItsNoAndThePageBeneathStays) {
    testsupport::TempDir data;
    WholeGame::MakeReturning(data.Path(), 7);
    if (::testing::Test::HasFatalFailure()) return;
    WholeGame game(data.Path());
    ASSERT_TRUE(HomeSettles(game));
    engine::SceneObject* card = OpenPrivacyPageFromHome(game);
    ASSERT_TRUE(card) << "the privacy page did not open from home's settings";
    ASSERT_TRUE(PressWhenTappable(game, card->FindChild(native::DesktopSupport::DeleteName)));
    game.RunFor(0.2);
    ASSERT_TRUE(PrivacyDeleteDialog::Current()) << "the game did not ask first";
    game.Back();
    game.RunFor(0.2);
    EXPECT_EQ(PrivacyDeleteDialog::Current(), nullptr) << "Esc left the question up";
    ASSERT_TRUE(native::DesktopSupport::Current()->PageOpen())
        << "Esc went through the question and closed the privacy page";
    game.RunFor(4);
    auto sdk = native::DesktopSdk::Current();
    EXPECT_FALSE(game.rt->Rt().QuitRequested()) << "Esc deleted the data";
    EXPECT_TRUE(sdk->CallsOf("crAlDt").empty()) << "Esc deleted the SDK's records";
    EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetIntForKey("MaxLevelSerial"), 7);

    ConfirmDeletion(game, card);
    if (::testing::Test::HasFatalFailure()) return;
    game.RunFor(4);
    EXPECT_TRUE(game.rt->Rt().QuitRequested()) << "the question asked again deleted nothing";
    EXPECT_FALSE(sdk->CallsOf("crAlDt").empty());
}

// Esc over the notice that the data could not be deleted is its OK: the notice
// goes and the privacy page beneath stays; the next Esc is the page's own.
TEST(DeleteMyData, TheBackKeyOverTheRefusedDeletionsNoticeIsItsOk) {
    testsupport::TempDir data;
    WholeGame::MakeReturning(data.Path(), 12);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string file = Combine(Combine(data.Path(), "mmkv"), "vnuserdata");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    {
        WholeGame game(data.Path());
        engine::SceneObject* ok = game.TappablePart("MessageLayer", "AccpetBtn", 60);
        ASSERT_TRUE(ok) << "the start did not say that nothing is saved";
        game.PressOnScreen(ok);
        DeleteFromHome(game);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(PrivacyDeleteDialog::Current()) << "the player is not told";
        ASSERT_TRUE(
            PrivacyDeleteDialog::Current()->Owner()->FindChild(PrivacyDeleteDialog::OkName));
        game.Back();
        game.RunFor(0.2);
        EXPECT_EQ(PrivacyDeleteDialog::Current(), nullptr) << "Esc left the notice up";
        EXPECT_TRUE(native::DesktopSupport::Current()->PageOpen())
            << "Esc went through the notice and closed the privacy page";
        game.Back();
        game.RunFor(0.2);
        EXPECT_FALSE(native::DesktopSupport::Current()->PageOpen()) << "the page took no Esc";
        EXPECT_TRUE(OpenViewManager::IsExist("SetReleaseLayer")) << "Esc went past the page";
        EXPECT_FALSE(game.rt->Rt().QuitRequested());
    }
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
}

}  // namespace
}  // namespace gametest
