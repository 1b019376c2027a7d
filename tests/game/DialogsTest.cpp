// The rating prompt, the notification consent dialog and the rank-name panel
// on a running engine with their shipped layouts.

#include "GameLayerTestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/ui/SceneObjectHelper.h"
#include "native/DesktopSdk.h"
#include "settings/PlayerSavedSetManager.h"
#include "settings/screens/NoticeLayer.h"
#include "settings/screens/ReviewLayer.h"
#include "settings/screens/SetNameCtrl.h"

using namespace playtest;
using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using GameFrameWork::UIHelper::GameUIManager;

namespace {

// Opens the dialogs on a running engine, taps them through direct calls to their click handlers,
// and checks the state they leave. Two tests open a view through OpenViewManager and step the
// engine until the UI manager hands it out; the third builds its panel by hand and adds the
// controller to it. The fixture catches opened addresses in a list and starts with the reviewed
// flag at "0". Native calls are counted as a difference around each case, so calls made earlier do
// not matter.
class DialogsTest : public GameLayerTest {
  protected:
    DialogsTest() {
        ScreenRegistry::RegisterBuiltScreens();
        engine::Application::SetUrlOpener([this](const std::string& url) { urls.push_back(url); });
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::IsReviewedGame, "0");
    }
    // The opener holds this fixture's pointer, so it has to go before the fixture does. The screen
    // size belongs to a singleton that would carry a test's width into the next one.
    ~DialogsTest() override {
        engine::Application::SetUrlOpener({});
        GameDef::GetInstance()->realSize = {1080, 1920};
    }
    // The view need not be there when open() returns, so this steps until the UI manager knows it.
    // One that never appears comes back as null, which is why callers assert on the result first.
    template <class T>
    std::shared_ptr<T> OpenView(void (*open)()) {
        open();
        RunUntil([] { return GameUIManager::GetInstance()->GetUIView<T>() != nullptr; }, 600);
        return GameUIManager::GetInstance()->GetUIView<T>();
    }
    static int Calls(const char* method) {
        return static_cast<int>(native::DesktopSdk::Current()->CallsOf(method).size());
    }
    // rfind with position 0 matches only at the start, so an address that merely contains
    // "mailto:" further on is not counted.
    int Mails() const {
        return static_cast<int>(std::count_if(urls.begin(), urls.end(), [](const std::string& u) {
            return u.rfind("mailto:", 0) == 0;
        }));
    }
    std::vector<std::string> urls;
};

}  // namespace

TEST_F(DialogsTest, AStarRatingLightsItsStarsAndLeadsToMailOrStoreOnce) {
    // The first tap decides: Start4 followed by Start1 leaves 4 stars lit and makes one store call
    // and no mail. NextBtn first means a later Start5 lights nothing and the flag stays "0".
    struct Case {
        std::vector<const char*> taps;  // within the half second
        int lit, mails, stores;
        const char* reviewed;
    } cases[] = {
        {{"Start3"}, 3, 1, 0, "1"},
        {{"Start4", "Start1"}, 4, 0, 1, "1"},
        {{"NextBtn", "Start5"}, 0, 0, 0, "0"},
    };
    for (const Case& c : cases) {
        // The cases before leave the flag at "1", and the NextBtn case could not show its "0"
        // without this reset.
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::IsReviewedGame, "0");
        urls.clear();
        const int stores = Calls("sRaAp");
        int closes = 0;
        MsgCallback<> closed([&] { ++closes; });
        Messenger::AddListener(GameDef::MSG_CLOSE_REVIEW_LAYER, closed);
        auto view = OpenView<ReviewLayer>(&OpenViewManager::OpenReviewLayer);
        ASSERT_NE(view, nullptr);
        engine::SceneObject* row = view->_LayerCtrl->star.Get();
        // No engine step runs between the taps, so the second one arrives while the dialog is
        // still waiting to act on the first.
        for (const char* name : c.taps) {
            engine::SceneObject* e = std::string(name) == "NextBtn"
                                         ? view->_LayerCtrl->nextBtn.Get()
                                         : row->FindChild(name);
            view->OnClick(e);
        }
        int lit = 0;
        // Child 1 of a star is the mark that shows it lit; ActiveSelf adds 0 or 1. This has to be
        // read before time runs on, because the view is closed afterwards.
        for (size_t i = 0; i < row->ChildCount(); ++i) lit += row->Child(i)->Child(1)->ActiveSelf();
        EXPECT_EQ(lit, c.lit) << c.taps[0];
        // Runs just past the half second after which the dialog acts.
        rt.RunFor(0.6, 1.0 / 60.0);
        // The callback refers to locals of this round, so it must not stay registered beyond it.
        Messenger::RemoveListener(GameDef::MSG_CLOSE_REVIEW_LAYER, closed);
        EXPECT_EQ(Mails(), c.mails) << c.taps[0];
        EXPECT_EQ(Calls("sRaAp") - stores, c.stores) << c.taps[0];
        EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::IsReviewedGame), c.reviewed)
            << c.taps[0];
        EXPECT_EQ(closes, 1) << c.taps[0] << ": closed once, and the home screens hear it";
        EXPECT_EQ(GameUIManager::GetInstance()->GetUIView<ReviewLayer>(), nullptr);
    }
}

TEST_F(DialogsTest, TheNoticePanelFitsNarrowScreensAndOnlyAgreeingOpensTheSettingsPage) {
    // The expected scale is the width over 1080, but no more than 1: 1200 gives 1.0 and 900 gives
    // about 0.833.
    struct Case {
        float width;
        float scale;
        const char* button;
        int settingsPages;
    } cases[] = {{1200, 1.0f, "AgreeBtn", 1}, {900, 900.0f / 1080, "DisagreeBtn", 0}};
    for (const Case& c : cases) {
        // Set before the view opens, so that the panel is scaled for this width.
        GameDef::GetInstance()->realSize = {c.width, 1920};
        const int pages = Calls("VNGTSe");
        auto view = OpenView<NoticeLayer>(&OpenViewManager::OpenNoticeLayer);
        ASSERT_NE(view, nullptr);
        engine::SceneObject* panel = view->_LayerCtrl->Panel.Get();
        // OpenView may already have run some of the animation, so the check allows up to half the
        // final scale, about 0.417 for the 900 case.
        EXPECT_LT(panel->Transform().localScale.x, c.scale * 0.5f) << "it pops in from a quarter";
        rt.RunFor(0.6, 1.0 / 60.0);
        EXPECT_NEAR(panel->Transform().localScale.x, c.scale, 1e-3) << c.width;
        view->OnClick(GameFrameWork::SceneObjectHelper::FindTheChildNode(panel, "Other"));
        view->OnClick(panel);
        EXPECT_NE(GameUIManager::GetInstance()->GetUIView<NoticeLayer>(), nullptr)
            << "any other element leaves it open";
        view->OnClick(c.button[0] == 'A' ? view->_LayerCtrl->yesBtn.Get()
                                         : view->_LayerCtrl->noBtn.Get());
        rt.Step();
        EXPECT_EQ(GameUIManager::GetInstance()->GetUIView<NoticeLayer>(), nullptr) << c.button;
        EXPECT_EQ(Calls("VNGTSe") - pages, c.settingsPages) << c.button;
    }
}

TEST_F(DialogsTest, TheNamePanelTogglesOneIconAndRefusesAnIncompleteName) {
    // The panel as a screen lays it out.
    engine::SceneObject* panel = engine::CreateObject("SetNamePanel");
    engine::SceneObject* grid = engine::CreateObject("IconContent", panel);
    grid->AddComponent<engine::ui::GridLayout>();
    engine::SceneObject* icon = engine::CreateObject("BaseIconObj", panel);
    icon->AddComponent<engine::ui::Button>();
    engine::CreateObject("SelectImg", icon);
    for (const char* name : {"CloseBt", "ErrorBox", "ErrorBoxCloseBt", "SubmitBt"})
        engine::CreateObject(name, panel)->AddComponent<engine::ui::Button>();
    auto* field = engine::CreateObject("inputBox", panel)->AddComponent<engine::ui::InputField>();
    // Added after its children so they exist when it sets itself up; the step that follows gives
    // it the chance to fill the grid.
    SetNameCtrl* ctrl = panel->AddComponent<SetNameCtrl>();
    rt.Step();
    // An assert, because the code below indexes into the ten icons.
    ASSERT_EQ(ctrl->IconBgImg.size(), 10u);
    EXPECT_EQ(grid->GetComponent<engine::ui::GridLayout>()->cellSize, (engine::Vector2{155, 175}));
    EXPECT_EQ(grid->Child(9)->Name(), "icon9");
    EXPECT_FALSE(icon->ActiveSelf());
    auto marks = [&] {
        std::string out;
        for (auto& m : ctrl->IconBgImg) out += m->ActiveSelf() ? '1' : '0';
        return out;
    };
    // The steps share one panel and build on each other: tapping 5 after 2 moves the mark, and
    // tapping 5 again clears it and sets the choice back to -1.
    struct Step {
        int icon;
        int chosen;
        const char* marks;
    } steps[] = {
        {2, 2, "0010000000"}, {5, 5, "0000010000"}, {5, -1, "0000000000"}, {0, 0, "1000000000"}};
    for (const Step& s : steps) {
        // Goes through the icon's own button, so the wiring of each tested icon is covered as well
        // as the selection.
        grid->Child(static_cast<size_t>(s.icon))
            ->GetComponent<engine::ui::Button>()
            ->onClick.Invoke();
        EXPECT_EQ(ctrl->TmpIconData, s.chosen) << "tap " << s.icon;
        EXPECT_EQ(marks(), s.marks) << "tap " << s.icon;
    }
    std::vector<std::string> toasts;
    MsgCallback<std::string> toast([&](std::string m) { toasts.push_back(m); });
    Messenger::AddListener(GameDef::MGS_BROADCAST_MESSAGE, toast);
    ctrl->Submit();  // an icon but no name
    field->SetTextWithoutNotify("Ann");
    ctrl->Submit();  // both: accepted, nothing to show
    ctrl->OnClick(ctrl->ErrorBoxCloseBt.Get());
    EXPECT_TRUE(ctrl->ErrorBox->ActiveSelf()) << "the error box toggles";
    ctrl->Close();
    EXPECT_EQ(ctrl->TmpIconData, -1);
    EXPECT_EQ(marks(), "0000000000");
    EXPECT_FALSE(panel->ActiveSelf());
    panel->SetActive(true);
    ctrl->Submit();  // reopened: no icon chosen any more
    Messenger::RemoveListener(GameDef::MGS_BROADCAST_MESSAGE, toast);
    // Three submits give two messages: the one without a name and the one after Close had dropped
    // the icon.
    EXPECT_EQ(toasts, (std::vector<std::string>{"can not set name!", "can not set name!"}));
    engine::Destroy(panel);
}
