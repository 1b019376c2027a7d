// Every screen speaks the player's language from the frame that first draws it.
// Each state (a view --open shows, and states a fresh start does not reach) is
// reached in English, then in each of the seven other languages; in none of
// them may a label drawn in any frame, the first and the settled one among
// them, show words the English run showed, unless that language's own row of
// the language table reads as the English one (the allow-list holds the few
// texts that read the same everywhere, each with its reason). No frame in any
// language shows a format's bare placeholder ("{0}"), and no label's first
// frame shows an empty text or a number that it does not settle on (the few
// labels that rightly count are named, each with its reason).
//
// One game serves a state's eight languages: the language is switched as the
// settings switch it, and the state is reached anew, so that only the labels
// made after the switch are judged (a label made before it follows a switch
// by its key; texts that code set on screens left open are the business of the
// switch's own state, where a player switches with home beneath). The start-up
// screens, made once per start, have a first start in each language.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "OpenedViews.h"
#include "ServedFestival.h"
#include "WholeGame.h"
#include "arena/ArenaManager.h"
#include "arena/localrank/LocalRankAI.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "events/festival2/FestivalGen2Layer.h"
#include "framework/CSVDataObject.h"
#include "framework/CSVTable.h"
#include "framework/Messenger.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "remote/MonetizeManager.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/OpenOnFirstScreen.h"
#include "shell/openview/OpenViewManager.h"
#include "support/TestRuntime.h"

namespace gametest {
namespace {

using GameFrameWork::SceneObjectHelper;
using Language = LocalizationManager::SystemLanguage;

struct LanguageOf {
    const char* code;
    Language device;
};
// English first: its run is what the others are held against.
constexpr LanguageOf kLanguages[] = {
    {"EN", Language::English},    {"DE", Language::German},
    {"ES", Language::Spanish},    {"FR", Language::French},
    {"JP", Language::Japanese},   {"KR", Language::Korean},
    {"PT", Language::Portuguese}, {"ZH", Language::ChineseSimplified},
};

// A label a check lets pass, with the reason: by the view that shows it ("*":
// any) and a pattern (of its whole text, or of its path).
struct Excuse {
    const char* view;
    const char* pattern;
    const char* reason;
};

// Texts that read the same in every language, by their text.
const Excuse kSameEverywhere[] = {
    {"TestToolLayer", ".*", "a developer panel: its developers read English"},
    {"FestivalTestToolLayer", ".*", "a developer panel: its developers read English"},
    {"SyncToolsLayer", ".*", "a developer panel: its developers read English"},
    {"*", "flaskwise", "the game's name"},
    {"*", "Facebook|Google", "the services one signs in with, by their names"},
    {"SetLanguageLayer|SetReleaseLayer", "English|Deutsch|Español|Français|Português",
     "the language list names each language in its own words, for its speakers to find"},
    {"*", "Guest ?[0-9]+", "the names the local rank makes up for its rivals"},
    {"Arena.*", "Ann|Ben|Cleo", "the names this test gives the arena's players"},
};

// The names the local rank gives its rivals from its name table, once a start
// has loaded it: names, not words of a language.
bool RivalName(const std::string& plain) {
    if (!LocalRankTool::mNames) return false;
    return std::any_of(LocalRankTool::mNames->begin(), LocalRankTool::mNames->end(),
                       [&](const std::string& line) {
                           const auto comma = line.find(',');
                           return comma != std::string::npos &&
                                  LocalRankTool::StripSeparator(line.substr(comma + 1)) == plain;
                       });
}

// Labels whose number rightly moves after their first frame, by their path.
const Excuse kCounting[] = {
    {"SettlementBetaLayer", ".*/PrgText_(main|vice)", "the bars' counts rise as the bars fill"},
    {"SpinLayer", ".*/RunoutChanceSpin", "the countdown to the next free spin"},
    {"DesktopAdPanel", ".*/Countdown", "the desktop ad's countdown to its own close"},
    {"LoadPercentageLayer", ".*/PercentageTxt", "the loading screen's percentage"},
    {"ShowroomLayer", ".*/DailyListView/.*",
     "the list glides to this year, its cells taking the months they pass"},
};

// The settle time of a state once reached: its entry animations have ended, as
// the pictures of docs/screens are taken.
constexpr double kSettle = 15;

// The text as a player reads it: tags removed, every run of white space one space.
std::string Plain(const std::string& text) {
    std::string joined;
    for (const auto& run : engine::ui::ParseRichText(text, {}, 14)) joined += run.text;
    std::string out;
    bool space = false;
    for (const char c : joined) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Words: two Latin letters in a row ("x 50" holds none, "Lv 5" does).
bool HoldsWords(const std::string& plain) {
    for (size_t i = 0; i + 1 < plain.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(plain[i])) &&
            std::isalpha(static_cast<unsigned char>(plain[i + 1])))
            return true;
    return false;
}

const std::regex& Placeholder() {
    static const std::regex placeholder(R"(\{[0-9]+(,[^{}]*)?(:[^{}]*)?\})");
    return placeholder;
}

// The language table as the judge reads it: for each language, the English
// texts (and formats) whose row in that language reads the same.
class Table {
  public:
    explicit Table(const LocalizationManager& texts) {
        const GameFrameWork::CSVTable* table = texts.LanguageConfig.get();
        if (!table) return;
        for (const auto& [key, row] : table->DataObjDic()) {
            // A short row lacks its last columns: a text missing in those languages.
            std::map<std::string, std::string, std::less<>> cells;
            for (const auto& [code, value] : *row)
                cells[code] = Plain(LocalizationManager::ShapeLineBreaks(value));
            const std::string en = cells["EN"];
            if (en.empty()) continue;
            const bool format = std::regex_search(en, Placeholder());
            // A format of placeholders alone ("{0}") says nothing of any text.
            if (format && !HoldsWords(std::regex_replace(en, Placeholder(), ""))) continue;
            for (const LanguageOf& l : kLanguages) {
                if (cells[l.code] != en) continue;
                if (format)
                    formats_[l.code].push_back(Pattern(en));
                else
                    same_[l.code].insert(en);
            }
        }
    }
    bool Loaded() const { return !same_.empty(); }
    // Whether the language's row of the English `plain` says it reads so there too.
    bool SameIn(const std::string& plain, const std::string& code) const {
        if (auto s = same_.find(code); s != same_.end() && s->second.count(plain)) return true;
        auto f = formats_.find(code);
        if (f == formats_.end()) return false;
        for (const std::regex& r : f->second) {
            // Filled with numbers: words put into a format are words of their own.
            std::smatch m;
            if (std::regex_match(plain, m, r) &&
                std::all_of(m.begin() + 1, m.end(),
                            [](const auto& arg) { return !HoldsWords(arg.str()); }))
                return true;
        }
        return false;
    }

  private:
    // A format as a pattern its filled texts match: each placeholder any text.
    static std::regex Pattern(const std::string& format) {
        std::string pattern;
        auto literal = [&pattern](std::string_view part) {
            for (const char c : part) {
                if (std::string_view(R"(\^$.|?*+()[]{})").find(c) != std::string_view::npos)
                    pattern += '\\';
                pattern += c;
            }
        };
        std::string_view rest = format;
        std::cmatch m;
        while (std::regex_search(rest.begin(), rest.end(), m, Placeholder())) {
            literal(rest.substr(0, static_cast<size_t>(m.position(0))));
            pattern += "(.*)";
            rest.remove_prefix(static_cast<size_t>(m.position(0) + m.length(0)));
        }
        literal(rest);
        return std::regex(pattern);
    }
    std::map<std::string, std::set<std::string>> same_;
    std::map<std::string, std::vector<std::regex>> formats_;
};

// What a label showed in a run, by its path and its text.
struct Shown {
    std::string view;  // the screen it belongs to
    bool first = false, between = false, settled = false;
};
using Sightings = std::map<std::pair<std::string, std::string>, Shown>;

// One label's text in the first frame that drew it (an empty one too) and in
// the last: the settled frame, or the last before a later step of the state
// took it off the screen.
struct FirstAndLast {
    std::string view, path, first, last;
};

// Looks at every frame's draw list as the frame is drawn, and notes the texts of
// the labels it draws.
class Judge : public engine::FrameSystem {
  public:
    explicit Judge(engine::Runtime& runtime) : runtime_(runtime) { runtime_.AddSystem(this); }
    ~Judge() override { runtime_.RemoveSystem(this); }
    Judge(const Judge&) = delete;
    Judge& operator=(const Judge&) = delete;

    // A new run: what exists now is left out, unless `all`.
    void Begin(bool all) {
        seen.clear();
        frames.clear();
        labels_.clear();
        before_.clear();
        if (!all)
            for (size_t i = 0; i < runtime_.RootCount(); ++i) Note(runtime_.Root(i));
    }
    void Tick(engine::FramePhase phase) override {
        if (phase == engine::FramePhase::Render) Look(false);
    }
    // The run's last frame, as it settled.
    void Settle() { Look(true); }

    Sightings seen;
    std::map<std::shared_ptr<engine::LifeToken>, FirstAndLast> frames;

  private:
    void Note(const engine::SceneObject* o) {
        before_.insert(o->Life());
        for (size_t i = 0; i < o->ChildCount(); ++i) Note(o->Child(i));
    }
    void Look(bool settled) {
        builder_.Build(runtime_, list_, engine::render::EmptyTexts::Keep);
        const engine::SceneObject* screens =
            GameFrameWork::UIHelper::GameUIManager::HasInstance()
                ? GameFrameWork::UIHelper::GameUIManager::Instance()->GetUIViewRoot()
                : nullptr;
        for (const engine::render::DrawItem& item : list_.items) {
            if (item.kind != engine::render::DrawKind::Text) continue;
            const engine::SceneObject* o = item.object;
            if (before_.count(o->Life())) continue;
            const auto* text = o->GetComponent<engine::ui::Text>();
            const std::string plain = text ? Plain(text->text) : std::string();
            std::string path, view;
            for (const engine::SceneObject* at = o; at; at = at->Parent()) {
                path = "/" + at->Name() + path;
                if (view.empty() && (at->Parent() == screens || !at->Parent())) view = at->Name();
            }
            if (const size_t clone = view.find("(Clone)"); clone != std::string::npos)
                view.erase(clone);
            // Drawn at no size (a part that grows in from 0) is not yet seen.
            if (item.bounds.width > 0 && item.bounds.height > 0) {
                auto [frame, drawnFirst] = frames.try_emplace(o->Life());
                if (drawnFirst) frame->second = {view, path.substr(1), plain, {}};
                frame->second.last = plain;
            }
            if (plain.empty()) continue;
            const bool first = labels_.insert(o->Life()).second;
            Shown& s = seen[{path.substr(1), plain}];
            s.view = view;
            (first ? s.first : settled ? s.settled : s.between) = true;
        }
    }
    engine::Runtime& runtime_;
    engine::render::DrawListBuilder builder_;
    engine::render::DrawList list_;
    // Tokens kept, so that no later object is taken for one of these.
    std::set<std::shared_ptr<engine::LifeToken>> before_, labels_;
};

std::string When(const Shown& s) {
    std::string when;
    for (const auto& [on, name] :
         {std::pair{s.first, "first frame"}, std::pair{s.between, "while it settled"},
          std::pair{s.settled, "settled"}})
        if (on) when += (when.empty() ? "" : ", ") + std::string(name);
    return when;
}

template <size_t N>
bool Excused(const Excuse (&excuses)[N], const std::string& view, const std::string& what) {
    return std::any_of(std::begin(excuses), std::end(excuses), [&](const Excuse& e) {
        return (std::string(e.view) == "*" || std::regex_match(view, std::regex(e.view))) &&
               std::regex_match(what, std::regex(e.pattern));
    });
}

// The numbers of a text, in order ("Level 12, 3/5" holds 12, 3 and 5).
std::vector<std::string> Numbers(const std::string& plain) {
    static const std::regex number("[0-9]+");
    std::vector<std::string> numbers;
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), number);
         it != std::sregex_iterator(); ++it)
        numbers.push_back(it->str());
    return numbers;
}

// Whether a label's first frame shows what it does not settle on: an empty
// text, or other numbers.
bool FirstFrameMisleads(const FirstAndLast& f) {
    if (f.first == f.last) return false;
    return f.first.empty() || Numbers(f.first) != Numbers(f.last);
}

bool SameView(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    lower(a);
    lower(b);
    return a == b;
}

// A state a player reaches, and how the test reaches it. Every step but `reach`
// may be left out.
struct State {
    std::string name;
    // The view whose labels each run must make anew (empty: none in particular).
    std::string view;
    // A first start in each language: for the start-up's own screens.
    bool freshStart = false;
    // A folder of tests/fixtures the content server serves for the whole test.
    std::string services;
    // Once, on the data folder before the game starts (a save made by an earlier run).
    std::function<void(const std::string& data)> prepare;
    // Once, after the game has started (default: up to its first board).
    std::function<void(WholeGame&)> start;
    // Before each run, in the language before it; not judged.
    std::function<void(WholeGame&)> before;
    // Makes the run's language the game's, as a player does (default: as the
    // settings do). Its frames are judged with every label on screen.
    std::function<void(WholeGame&, const std::string& code)> speak;
    // Brings the state on screen in the run's language and lets it settle.
    std::function<void(WholeGame&)> reach;
    // Takes it off again, so that the next language reaches it anew.
    std::function<void(WholeGame&)> leave;
};

void PrintTo(const State& state, std::ostream* out) {
    *out << state.name;
}

std::string BundleOf(std::string view) {
    for (char& c : view) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return view;
}

// A view opened over the first screen by `open`, and closed by `close`.
State View(std::string name, std::string view, std::function<void()> open,
           std::function<void()> close) {
    State s;
    s.name = std::move(name);
    s.view = view;
    s.reach = [view, open](WholeGame& game) {
        open();
        ASSERT_TRUE(game.RunUntil([&] { return OpenViewManager::IsExist(view); }, 30))
            << view << " did not open";
        game.RunFor(kSettle);
    };
    s.leave = [view, close](WholeGame& game) {
        if (OpenViewManager::IsExist(view)) close();
        ASSERT_TRUE(game.RunUntil([&] { return !OpenViewManager::IsExist(view); }, 10))
            << view << " did not close";
    };
    return s;
}

// A view --open shows, opened over the first screen as that option opens it.
State OpenedView(const std::string& view) {
    return View(
        view, view,
        [view] {
            engine::CreateObject("OpenOnFirstScreen")->AddComponent<OpenOnFirstScreen>()->view =
                view;
        },
        [view] { OpenViewManager::CloseLayer(view, BundleOf(view)); });
}

// The level end after `level`, won by taps on its board, up to its next-level button.
State LevelEnd(int level) {
    State s;
    s.name = "SettlementBetaLayerAfterLevel" + std::to_string(level);
    s.view = "SettlementBetaLayer";
    s.reach = [level](WholeGame& game) {
        if (level > 1 || LevelManager::Instance()->CurLevelSerial != 1) game.PlayLevel(level);
        if (::testing::Test::HasFatalFailure()) return;
        game.WinOnScreen(level);
        if (::testing::Test::HasFatalFailure()) return;
        game.CollectLevelEnd(30);
        ASSERT_TRUE(game.SettlementReady()) << "the level end did not reach its next level";
        game.RunFor(kSettle);
    };
    s.leave = [](WholeGame& game) {
        game.PressNextLevel();
        ASSERT_TRUE(game.RunUntil([&] { return !game.Settlement() && game.BoardReady(); }, 30))
            << "the next level did not come";
    };
    return s;
}

// A first start, from the splash to the first board.
State StartUp() {
    State s;
    s.name = "StartUpToTheFirstBoard";
    s.freshStart = true;
    s.reach = [](WholeGame& game) {
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60)) << "no first board";
        game.RunFor(5);
    };
    return s;
}

// As a service would turn it on: no answer the game reads does (start-up
// removes monetisation at every run), so right after start-up.
State WithMonetisation(State s) {
    s.name += "WithMonetisation";
    s.start = [](WholeGame& game) {
        auto monetize = [] {
            return MonetizeManager::HasInstance() ? MonetizeManager::Instance() : nullptr;
        };
        ASSERT_TRUE(game.RunUntil([&] { return monetize() && monetize()->IsRemoveMonetiza; }, 30));
        monetize()->SetMonetize(false);
        monetize()->CoinToItemNotic = false;
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60)) << "no first board";
    };
    return s;
}

// A player who has won every skin: the skin shop's lock line says so.
State EverySkinWon(State s) {
    s.name += "WithEverySkinWon";
    s.start = [](WholeGame& game) {
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60)) << "no first board";
        auto* saved = PlayerSavedSetManager::GetInstance();
        for (auto* states : {&saved->DefaultTubeSkinState, &saved->DefaultBgSkinState})
            for (std::string& state : *states)
                if (state == PlayerSavedSetManager::STATE_LOCK) state = "2";
        saved->SaveSetToString();
    };
    return s;
}

// The seasonal festival in focus: a player past level 20 on its day, at home.
State InFestival(State s) {
    s.name += "InFestival";
    s.services = "content";
    s.prepare = [](const std::string& data) { DownloadTheFestivalPastLevel20(data); };
    s.start = [](WholeGame& game) {
        ReachTheFestivalCard(game);
        if (::testing::Test::HasFatalFailure()) return;
        OpenViewManager::CloseFestivalGen2Layer();
        ASSERT_TRUE(game.RunUntil(
            [&] { return !OpenViewManager::IsExist("FestivalGen2Layer") && game.HomeShown(); },
            30));
    };
    return s;
}

// The festival's card, then the list of its steps its "…" opens.
State FestivalCard() {
    State s = View(
        "FestivalGen2Layer", "FestivalGen2Layer", [] { OpenViewManager::OpenFestivalGen2Layer(); },
        [] { OpenViewManager::CloseFestivalGen2Layer(); });
    const auto card = s.reach;
    s.reach = [card](WholeGame& game) {
        card(game);
        if (::testing::Test::HasFatalFailure()) return;
        game.Click(WholeGame::Screen<FestivalGen2Layer>()->_LayerCtrl->OpenSecPanelBtn.Get());
        game.RunFor(kSettle);
    };
    return InFestival(std::move(s));
}

// The arena's screens, with a player and a running board handed to its manager
// (its switched-off manager answers fixed values, as no shipped road makes one).
State InArena(State s) {
    s.start = [](WholeGame& game) {
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60)) << "no first board";
        ArenaManager* arena = ArenaManager::GetInstance();
        arena->Player = std::make_unique<PlayerInfo>();
        arena->Player->UID = "me";
        arena->Player->Name = "Ann";
        arena->Player->Rank = 2;
        arena->InCurLeaderBoard = true;
        arena->TimeLeft = 7200;
        auto board = std::make_shared<ArenaLeaderboard>();
        board->Status = ArenaLeaderboard::InProgress;
        for (const auto& [uid, name, score] :
             {std::tuple{"a", "Ben", 30}, std::tuple{"me", "Ann", 20},
              std::tuple{"c", "Cleo", 10}}) {
            MyRankItem row;
            row.UID = uid;
            row.Name = name;
            row.Head = "1";
            row.Score = score;
            row.RewardLevel = 1;
            row.Reward = {{"Undo", 1}};
            board->Rank.push_back(row);
        }
        arena->CurLeaderboard = board;
    };
    return s;
}

// A player switches the language in the settings that home's gear opens: every
// label on screen, home's beneath among them, speaks it from the frame of the tap.
State LanguageSwitchAtHome() {
    State s;
    s.name = "LanguageSwitchAtHome";
    s.view = "SetReleaseLayer";
    s.prepare = [](const std::string& data) { WholeGame::MakeReturning(data, 5); };
    s.start = [](WholeGame& game) {
        ASSERT_TRUE(game.RunUntil([&] { return game.HomeSettled(); }, 60)) << "home did not settle";
    };
    s.before = [](WholeGame& game) {
        game.Click(SceneObjectHelper::FindTheChildNode(game.Home()->ViewRoot.Get(), "GotoSetBt"));
        ASSERT_TRUE(game.RunUntil([&] { return OpenViewManager::IsExist("SetReleaseLayer"); }, 10))
            << "home's gear opened no settings";
        game.RunFor(1);
        game.Click(SceneObjectHelper::FindTheChildNode(
            OpenViewManager::GetView("SetReleaseLayer")->ViewRoot.Get(), "SetLanguage"));
        game.RunFor(1);
    };
    s.speak = [](WholeGame& game, const std::string& code) {
        const std::string name = LocalizationManager::GetInstance()->GetText("b77", code);
        game.Click(SceneObjectHelper::FindTheChildNode(
            OpenViewManager::GetView("SetReleaseLayer")->ViewRoot.Get(), name.c_str()));
        ASSERT_EQ(LocalizationManager::GetInstance()->CurLanguageCode(), code);
    };
    s.reach = [](WholeGame& game) { game.RunFor(3); };
    s.leave = [](WholeGame& game) {
        OpenViewManager::CloseSetReleaseLayer();
        ASSERT_TRUE(
            game.RunUntil([&] { return !OpenViewManager::IsExist("SetReleaseLayer"); }, 10));
    };
    return s;
}

std::vector<State> States() {
    std::vector<State> states;
    for (const char* view : kOpenedViews) states.push_back(OpenedView(view));
    states.push_back(StartUp());
    for (const int level : {1, 10, 12}) states.push_back(LevelEnd(level));
    states.push_back(WithMonetisation(LevelEnd(12)));
    states.push_back(WithMonetisation(OpenedView("HomeGuideBarLayer")));
    states.push_back(WithMonetisation(OpenedView("GameShopLayer")));
    states.push_back(EverySkinWon(OpenedView("ShopLayer")));
    states.push_back(FestivalCard());
    states.push_back(InFestival(OpenedView("GameFestivalLayer")));
    states.push_back(InArena(View(
        "ArenaHomeLayer", "ArenaHomeLayer", [] { OpenViewManager::OpenArenaHomeLayer(false); },
        [] { OpenViewManager::CloseArenaHomeLayer(); })));
    states.push_back(InArena(View(
        "ArenaGuideLayer", "ArenaGuideLayer", [] { OpenViewManager::OpenArenaGuideLayer(); },
        [] { OpenViewManager::CloseArenaGuideLayer(); })));
    states.push_back(InArena(View(
        "ArenaSetNameLayer", "ArenaSetNameLayer", [] { OpenViewManager::OpenArenaSetNameLayer(); },
        [] { OpenViewManager::CloseArenaSetNameLayer(); })));
    states.push_back(InArena(View(
        "ArenaRankLayer", "ArenaRankLayer",
        [] {
            OpenViewManager::OpenArenaRankLayer();
            // The manager's answer with the board's time and rows.
            GameFrameWork::Messenger::Broadcast(
                GameFrameWork::GameDef::MSG_ARENA_GET_TIME_AND_RANK);
        },
        [] { OpenViewManager::CloseArenaRankLayer(); })));
    states.push_back(LanguageSwitchAtHome());
    return states;
}

// The device language for the games made in a scope, put back at its end.
class DeviceLanguage {
  public:
    explicit DeviceLanguage(Language language) {
        LocalizationManager::DeviceLanguageSource = [language] { return language; };
    }
    ~DeviceLanguage() { LocalizationManager::DeviceLanguageSource = nullptr; }
};

class ScreenLanguage : public ::testing::TestWithParam<State> {};

}  // namespace

TEST_P(ScreenLanguage, NoLabelShowsItsEnglishWords) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const State& state = GetParam();
    std::optional<ServedRun> served;
    if (!state.services.empty()) {
        served.emplace(testsupport::Fixture(state.services));
        ASSERT_NE(served->host, nullptr);
    }
    std::set<std::string> english;  // the texts with words the English run showed
    bool englishView = false;       // and whether it drew labels of the state's view
    std::vector<std::string> faults;
    std::vector<std::string> unsettled;  // first frames that show what does not stay
    std::optional<testsupport::TempDir> data;
    std::optional<DeviceLanguage> device;
    std::optional<WholeGame> game;
    std::optional<Judge> judge;
    for (const LanguageOf& language : kLanguages) {
        const std::string code = language.code;
        SCOPED_TRACE(state.name + " in " + code);
        const bool made = !game || state.freshStart;
        if (made) {
            judge.reset();
            game.reset();
            data.emplace();
            device.emplace(language.device);
            if (state.prepare) state.prepare(data->Path());
            if (::testing::Test::HasFatalFailure()) return;
            game.emplace(data->Path());
            judge.emplace(game->rt->Rt());
            if (state.start) {
                state.start(*game);
            } else if (!state.freshStart) {
                ASSERT_TRUE(game->RunUntil([&] { return game->BoardReady(); }, 60))
                    << "start-up reached no board";
            }
            if (::testing::Test::HasFatalFailure()) return;
        }
        if (state.before) state.before(*game);
        if (::testing::Test::HasFatalFailure()) return;
        judge->Begin(state.freshStart || state.speak);
        if (state.speak)
            state.speak(*game, code);
        else if (!made)
            LocalizationManager::GetInstance()->SwitchLanguage(code);
        if (::testing::Test::HasFatalFailure()) return;
        state.reach(*game);
        if (::testing::Test::HasFatalFailure()) return;
        judge->Settle();

        const Table table(*LocalizationManager::GetInstance());
        ASSERT_TRUE(table.Loaded()) << "no language table";
        const bool drewView =
            std::any_of(judge->seen.begin(), judge->seen.end(),
                        [&](const auto& s) { return SameView(s.second.view, state.view); });
        if (code == "EN")
            englishView = drewView;
        else
            EXPECT_TRUE(drewView || !englishView)
                << state.view << " drew no label of its own: it was not made anew";
        for (const auto& [label, frame] : judge->frames)
            if (FirstFrameMisleads(frame) && !Excused(kCounting, frame.view, frame.path))
                unsettled.push_back(code + ": " + frame.view + ": " + frame.path +
                                    " first shows \"" + frame.first + "\", settles on \"" +
                                    frame.last + "\"");
        for (const auto& [at, shown] : judge->seen) {
            const auto& [path, plain] = at;
            const std::string line =
                shown.view + ": " + path + " \"" + plain + "\" (" + When(shown) + ")";
            if (std::regex_search(plain, Placeholder()))
                faults.push_back(code + " shows a bare placeholder: " + line);
            if (!HoldsWords(plain)) continue;
            if (code == "EN")
                english.insert(plain);
            else if (english.count(plain) && !table.SameIn(plain, code) &&
                     !Excused(kSameEverywhere, shown.view, plain) && !RivalName(plain))
                faults.push_back(code + " shows English: " + line);
        }
        if (state.leave && !state.freshStart) {
            state.leave(*game);
            if (::testing::Test::HasFatalFailure()) return;
            // A closed screen goes at the end of a frame, before a player's next tap.
            game->RunFor(0.5);
        }
    }
    std::ostringstream report;
    for (const std::string& f : faults) report << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << state.name << ": " << faults.size()
                                << " labels not in their language:" << report.str();
    std::ostringstream firsts;
    for (const std::string& f : unsettled) firsts << "\n  " << f;
    EXPECT_TRUE(unsettled.empty()) << state.name << ": " << unsettled.size()
                                   << " labels whose first frame shows an empty text or a "
                                      "number they do not settle on:"
                                   << firsts.str();
}

INSTANTIATE_TEST_SUITE_P(EveryScreenInEveryLanguage, ScreenLanguage, ::testing::ValuesIn(States()),
                         [](const ::testing::TestParamInfo<State>& info) {
                             return info.param.name;
                         });

}  // namespace gametest
