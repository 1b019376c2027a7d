// The settings screen, its language panel, the language screen and the home
// settings panel on a running engine with the shipped bundles and language table.

#include <algorithm>

#include "GameLayerTestSupport.h"
#include "arena/ArenaManager.h"
#include "cloudsave/CloudSyncManager.h"
#include "engine/SceneObject.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/HomeSetCtrl.h"
#include "native/DesktopSdk.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settings/screens/SetLanguageLayer.h"
#include "settings/screens/SetReleaseLayer.h"

using namespace playtest;
using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using MyCloudSync::CloudSyncManager;

namespace {

// Drives the settings screens as a player would: a test opens a view, steps the engine until the
// UI manager can hand it back, presses elements, then reads the scene objects and the saved
// settings. The constructor waits for the language table before it switches to English, so label
// checks start from a known language. Login answer, arena player and language live in objects
// shared between cases, so each test sets what it depends on before it opens a view, and the
// destructor puts them back. The helpers dereference what they are given, so a view has to be
// checked for null first.
class SetReleaseLayerTest : public GameLayerTest {
  protected:
    SetReleaseLayerTest() {
        ScreenRegistry::RegisterBuiltScreens();
        RunUntil([] { return LocalizationManager::GetInstance()->LanguageConfig != nullptr; }, 600);
        LocalizationManager::GetInstance()->SwitchLanguage("EN");
    }
    // A failed ASSERT leaves the test body early, but the fixture is still destroyed, so undoing
    // the shared state here covers that path too.
    ~SetReleaseLayerTest() override {
        SignedIn(false);
        ArenaManager::GetInstance()->Player.reset();
        GameDef::IsClickedShowFollowFbLayer = false;
        LocalizationManager::GetInstance()->SwitchLanguage("EN");
    }
    // Returns null when the view has not appeared within the limit, which is why callers assert on
    // the result before they use it.
    SetReleaseLayer* OpenSettings() {
        OpenViewManager::OpenSetReleaseLayer();
        RunUntil([&] { return Settings() != nullptr; }, 600);
        return Settings();
    }
    // Looks the view up afresh on each call and hands out a borrowed pointer. After a close the
    // lookup gives null, and the login test relies on that to see that the screen is gone.
    static SetReleaseLayer* Settings() {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<SetReleaseLayer>()
            .get();
    }
    // The SDK's answer to whether the player is signed in with the store account.
    static void SignedIn(bool in) {
        // This changes the answer, not a screen that is already open. An open settings view takes
        // up the new answer when MSG_SYNC_REFRESH_DATA is broadcast, as the login test checks.
        native::DesktopSdk::Current()->Answer("iGgAlL", std::int32_t{in ? 1 : 0});
    }
    // Invokes onClick directly, without pointer events, so it also reaches a hidden row, and an
    // element that acts on an animated tap does not react to it. The ASSERT leaves this helper on
    // null, not the calling test.
    static void Press(engine::SceneObject* element) {
        ASSERT_NE(element, nullptr);
        element->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
    static std::string LabelOf(engine::SceneObject* row) {
        return row->FindChild("Label")->GetComponent<engine::ui::Text>()->text;
    }
};

}  // namespace

// The knob stands at x = 0 when on and at -100 when off. Two taps cover both directions whatever
// the saved state was at the start, and bring the setting back.
TEST_F(SetReleaseLayerTest, AToggleTapSlidesOverAQuarterSecondAndALanguageSwitchRelabelsAtOnce) {
    SetReleaseLayer* view = OpenSettings();
    ASSERT_NE(view, nullptr);
    engine::SceneObject* music = view->_LayerCtrl->SetBGMBt.Get();
    engine::SceneObject* knob = music->FindChild("ImagePoint");
    const bool was = PlayerSavedSetManager::GetPlayerData(PlayerDataType::BGMState) == "1";
    EXPECT_FLOAT_EQ(knob->Transform().anchoredPosition.x, was ? 0 : -100);
    for (int tap = 1; tap <= 2; ++tap) {
        Press(music);
        // With the music on at the start, tap 1 gives true != true, so off, and tap 2 gives false
        // != true, so on. Starting from off, the two results swap.
        const bool on = (tap == 1) != was;
        EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::BGMState) == "1", on);
        // The saved state was already checked before any time passed; only the knob is slow. At
        // 0.1 s it must be strictly between its ends, and at 0.3 s, past the quarter second,
        // exactly on one.
        rt.RunFor(0.1, 1.0 / 60.0);
        EXPECT_GT(knob->Transform().anchoredPosition.x, -100) << "tap " << tap << " mid-way";
        EXPECT_LT(knob->Transform().anchoredPosition.x, 0) << "tap " << tap << " mid-way";
        rt.RunFor(0.2, 1.0 / 60.0);
        EXPECT_FLOAT_EQ(knob->Transform().anchoredPosition.x, on ? 0 : -100) << "tap " << tap;
    }
    EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::BGMState) == "1", was)
        << "two taps leave the setting as it was";

    struct Case {
        const char* code;
        const char* on;
        const char* off;
    } cases[] = {{"DE", "AN", "AUS"}, {"FR", "OUI", "NON"}, {"EN", "ON", "OFF"}};
    // No frame is stepped between the switch and the reading of the labels, so a relabelling put
    // off to a later frame would fail here. English comes last and so stays the language.
    for (const Case& c : cases) {
        LocalizationManager::GetInstance()->SwitchLanguage(c.code);
        for (engine::SceneObject* row : view->_LayerCtrl->Toggles()) {
            const bool on = row->FindChild("ImageOn")->ActiveSelf();
            EXPECT_EQ(LabelOf(row), on ? c.on : c.off) << c.code << " " << row->Name();
        }
    }
}

// The German settings' buttons hold their words whole: a label wider than its
// button breaks between words (or after a compound's hyphen) or is drawn smaller,
// never cut inside a word, and it stays on its button. Laid out with the drawn
// font at the window's scale; the renderer draws these lines.
TEST_F(SetReleaseLayerTest, GermanButtonLabelsFitTheirButtonsWithoutCuttingAWord) {
    LocalizationManager::GetInstance()->SwitchLanguage("DE");
    SetReleaseLayer* view = OpenSettings();
    ASSERT_NE(view, nullptr);
    rt.RunFor(1, 1.0 / 60.0);  // its entry
    engine::sdl::TtfFontMetrics metrics(engine::sdl::kDefaultFont);
    metrics.SetPixelsPerUnit(0.5f);  // the 540 x 960 window
    // The setting is global and points at a local of this test. The checks up to the point where
    // it is cleared are EXPECTs, which do not return early and so cannot leave the pointer behind.
    engine::ui::SetFontMetrics(&metrics);
    std::vector<engine::ui::Button*> buttons;
    view->ViewRoot->GetComponentsInChildren(buttons);
    std::vector<std::string> labels;
    for (engine::ui::Button* button : buttons) {
        auto* label = button->Owner()->GetComponentInChildren<engine::ui::Text>();
        if (!label || label->text.empty()) continue;
        const std::string& words = label->text;
        labels.push_back(words);
        // Each line break of the layout stands for a blank of the label, or
        // follows a hyphen.
        const std::string& lines = label->Mesh().lines;
        // Walks the label with i and the laid-out text with j. In "Datenschutz-Einstellungen" a
        // break after the hyphen comes at i = 12: words[11] is '-', so it is accepted and i stays.
        // A break in place of a blank uses up that blank. A break after any other letter fails.
        size_t i = 0;
        for (size_t j = 0; j < lines.size() && i <= words.size(); ++j) {
            if (i < words.size() && lines[j] == words[i]) {
                ++i;
            } else if (lines[j] == '\n' && i < words.size() && words[i] == ' ') {
                ++i;
            } else {
                EXPECT_TRUE(lines[j] == '\n' && i > 0 && words[i - 1] == '-')
                    << "\"" << words << "\" is cut inside a word: \"" << lines << "\"";
            }
        }
        // Reaching the end of the label shows that the layout dropped no letters at its tail.
        EXPECT_EQ(i, words.size()) << lines;
        const engine::Rect face = engine::ui::WorldRect(*button->Owner());
        // The mesh is in the label's own space, so each corner is carried into world space before
        // it is compared with the button's face. One unit of slack is allowed on either side, and
        // the check is for width alone.
        const engine::ui::Affine toWorld = engine::ui::GeometryOf(*label->Owner()).toWorld;
        for (const auto& v : label->Mesh().vertices) {
            const engine::Vector2 p = toWorld.Apply(v.position);
            EXPECT_TRUE(p.x >= face.x - 1 && p.x <= face.x + face.width + 1)
                << "\"" << words << "\" spills off its button";
        }
    }
    engine::ui::SetFontMetrics(nullptr);
    // Buttons without text are skipped above, so this makes sure the two long words were really
    // among the labels measured.
    for (const char* longest : {"Nutzungsbedingungen", "Datenschutz-Einstellungen"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), longest), labels.end()) << longest;
}

TEST_F(SetReleaseLayerTest, TheLoginRowFollowsTheLoginAndTheRankNameRowTheFormerName) {
    struct Case {
        const char* what;
        bool loggedIn;
        const char* name;
        const char* former;
        bool rankRow;
    } cases[] = {
        {"logged out, no arena player", false, nullptr, nullptr, false},
        {"logged in, a named player", true, "Ann", "", true},
        {"a player who changed the name once", false, "Ann", "Bea", false},
    };
    for (const Case& c : cases) {
        SignedIn(c.loggedIn);
        // Clears the previous case's player, so that a case without a name really runs without
        // one. Login and player are both set before the open, because the rows are read straight
        // after it.
        ArenaManager::GetInstance()->Player.reset();
        if (c.name) {
            auto player = std::make_unique<PlayerInfo>();
            player->Name = c.name;
            player->FormerName = c.former;
            ArenaManager::GetInstance()->Player = std::move(player);
        }
        SetReleaseLayer* view = OpenSettings();
        ASSERT_NE(view, nullptr) << c.what;
        auto* login = view->_LayerCtrl->Login->GetComponentInChildren<engine::ui::Text>(true);
        EXPECT_EQ(login->text, c.loggedIn ? "Log out" : "Log in") << c.what;
        EXPECT_EQ(view->_LayerCtrl->SetRankNameBt->ActiveSelf(), c.rankRow) << c.what;
        if (c.loggedIn) {
            SignedIn(false);
            Messenger::Broadcast(GameDef::MSG_SYNC_REFRESH_DATA);
            EXPECT_EQ(login->text, "Log in") << c.what << ": a refresh after the logout";
        }
        std::vector<std::string> toasts;
        MsgCallback<std::string> toast([&](std::string m) { toasts.push_back(m); });
        // The callback writes to a local vector, so it is removed again within the same pass. The
        // same object is handed to both calls.
        Messenger::AddListener(GameDef::MGS_BROADCAST_MESSAGE, toast);
        Press(view->_LayerCtrl->SetRankNameBt.Get());
        Messenger::RemoveListener(GameDef::MGS_BROADCAST_MESSAGE, toast);
        // Null and "" both give false, so no toast is expected; "Bea" gives true, so exactly one.
        // The row is hidden in that case, yet its handler still answers the press.
        const bool changedOnce = c.former && *c.former;
        EXPECT_EQ(toasts.size(), changedOnce ? 1u : 0u) << c.what;
        if (changedOnce) {
            EXPECT_EQ(toasts[0], "You have already changed your name once.");
        }
        Press(view->_LayerCtrl->CloseBt.Get());
        rt.Step();
        EXPECT_EQ(Settings(), nullptr) << c.what;
    }
}

TEST_F(SetReleaseLayerTest, TheLanguagePanelListsEightLanguagesInTheirOwnNamesAndSwitches) {
    SetReleaseLayer* view = OpenSettings();
    ASSERT_NE(view, nullptr);
    SetLanguageCtrl* panel = view->LanguagePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->Owner()->ActiveSelf()) << "hidden until asked for";
    Press(view->_LayerCtrl->SetLanguage.Get());
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    ASSERT_EQ(panel->list.LanguageBt.size(), 8u);
    // The order matters: a button's index is also the saved language state. Français at index 3 is
    // what the later checks for "FR" and "3" rest on.
    const char* names[] = {"English", "Deutsch", "Español",   "Français",
                           "日本語",  "한국어",  "Português", "中文"};
    for (size_t i = 0; i < 8; ++i) {
        engine::SceneObject* b = panel->list.LanguageBt[i].Get();
        EXPECT_EQ(b->Name(), names[i]);
        EXPECT_EQ(b->GetComponentInChildren<engine::ui::Text>()->text, names[i]);
        EXPECT_EQ(b->GetComponent<engine::ui::Image>()->sprite,
                  i == 0 ? "yuyan_xuanzhong" : "yuyan_xuan");
    }
    int switches = 0;
    MsgCallback<> count([&] { ++switches; });
    Messenger::AddListener(GameDef::MSG_SWITCH_LANGUAGE, count);
    // The same index twice: the second press picks the language already in use, and must still
    // broadcast and leave the marks unchanged.
    for (int pick : {3, 3}) {
        Press(panel->list.LanguageBt[static_cast<size_t>(pick)].Get());
        EXPECT_EQ(LocalizationManager::GetInstance()->CurLanguageCode(), "FR");
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(panel->list.LanguageBt[i]->GetComponent<engine::ui::Image>()->sprite,
                      static_cast<int>(i) == pick ? "yuyan_xuanzhong" : "yuyan_xuan");
    }
    Messenger::RemoveListener(GameDef::MSG_SWITCH_LANGUAGE, count);
    EXPECT_EQ(switches, 2) << "choosing the language already chosen switches again";
    EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::LanguageState), "3");
    EXPECT_EQ(LabelOf(view->_LayerCtrl->SetBGMBt.Get()).substr(0, 1), "O")
        << "relabelled in French";
    Press(panel->CloseBt.Get());
    EXPECT_TRUE(panel->Owner()->ActiveSelf()) << "the close is a press-animated tap";
    panel->OnClick(panel->CloseBt.Get());
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
}

TEST_F(SetReleaseLayerTest, TheHomePanelFindsItsRowsByPathAndOpensTheLanguageScreen) {
    // The panel's page as the home screen lays it out: rows under its content path.
    engine::SceneObject* page = engine::CreateObject("SetPage");
    engine::SceneObject* content = page;
    for (const char* step : {"CenterArea", "Scroll View", "Viewport", "Content"})
        content = engine::CreateObject(step, content);
    // Creates one object for each part of the path and returns the innermost. "SetBGM/SetBGM" is
    // cut at 6 and at 13, giving a row inside a holder of the same name; a single name makes one
    // pass.
    auto row = [&](const char* path) {
        engine::SceneObject* at = content;
        std::string p = path;
        for (size_t s = 0, e; s <= p.size(); s = e + 1) {
            e = p.find('/', s);
            if (e == std::string::npos) e = p.size();
            at = engine::CreateObject(p.substr(s, e - s), at);
        }
        at->AddComponent<engine::ui::Button>();
        for (const char* part : {"ImageOn", "ImageOff", "ImagePoint"})
            engine::CreateObject(part, at);
        engine::CreateObject("Label", at)->AddComponent<engine::ui::Text>();
        return at;
    };
    engine::SceneObject* music = row("SetBGM/SetBGM");
    row("SetLanguage");
    row("Login");
    // The rows have to exist before Init, which looks them up by path. The music check below makes
    // sure it took the inner SetBGM, not its holder.
    HomeSetCtrl* ctrl = page->AddComponent<HomeSetCtrl>();
    ctrl->Init();
    ASSERT_EQ(ctrl->SetBGMBt.Get(), music);
    const bool was = PlayerSavedSetManager::GetPlayerData(PlayerDataType::BGMState) == "1";
    EXPECT_EQ(music->FindChild("ImageOn")->ActiveSelf(), was);
    Press(music);
    EXPECT_NE(PlayerSavedSetManager::GetPlayerData(PlayerDataType::BGMState) == "1", was);
    Press(ctrl->SetLanguageBt.Get());
    RunUntil(
        [] {
            return GameFrameWork::UIHelper::GameUIManager::GetInstance()
                       ->GetUIView<SetLanguageLayer>() != nullptr;
        },
        600);
    auto screen =
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<SetLanguageLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->list.LanguageBt.size(), 8u);
    // The test still holds the screen after this close, so the last check asks the UI manager,
    // whose lookup must have let go of it.
    screen->OnClick(screen->_LayerCtrl->CloseBt.Get());
    rt.Step();
    EXPECT_EQ(GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<SetLanguageLayer>(),
              nullptr);
    // The page was created by hand outside the UI manager, so the test destroys it itself.
    engine::Destroy(page);
}
