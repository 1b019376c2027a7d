#pragma once
// A board of bottle views for the bottle-view tests: the skin-0 bottle and its
// wave from the packed bundle "bottle"/"0", a scripted set of neighbours that
// records sounds, vibrations and droplet reports, and helpers to pour.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/BundleObjects.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "framework/assets/AssetManager.h"
#include "puzzle/Level.h"
#include "puzzle/PuzzleTestUtil.h"
#include "puzzle/view/BottleCtrl.h"
#include "support/TestRuntime.h"

namespace bottletest {

// The plain fields are answers a test may change at any time, since each getter reads them at the
// call. The lists and counters only grow, so a test that cares about one action has to compare
// with the earlier size or clear them.
struct FakeNeighbours : puzzle::BottleViewNeighbours {
    bool cork = true;
    bool infinite = false;
    int skin = 0;
    std::vector<int> clips, dropletClips, vibrations;
    int sent = 0, landed = 0;

    int BottlePrefabIndex() override { return skin; }
    bool CorkSettingOn() override { return cork; }
    bool IsOpenInfiniteLevel() override { return infinite; }
    void PlayClip(int clip) override { clips.push_back(clip); }
    void PlayWaterDropletClip(int clip) override { dropletClips.push_back(clip); }
    // Stores one entry per repeat rather than per call: PlayVibrate(30, 2) adds 30 twice, and a
    // count of 0 adds nothing.
    void PlayVibrate(int ms, int count) override {
        for (int i = 0; i < count; ++i) vibrations.push_back(ms);
    }
    void WaterDropletSent() override { ++sent; }
    void WaterDropletLanded() override { ++landed; }
};

class BoardTest : public ::testing::Test {
  protected:
    // Runs after the members are built, so the runtime already exists when the bundle load needs
    // stepping. Failures here are only recorded, because a constructor cannot abort a test; Build
    // checks the skin again before using it.
    BoardTest() {
        auto fake = std::make_unique<FakeNeighbours>();
        // The raw pointer is taken before ownership moves into BottleCtrl. It gives tests access
        // to the records and must not be used once the neighbours are replaced.
        neighbours = fake.get();
        puzzle::BottleCtrl::SetNeighbours(std::move(fake));
        auto* assets = GameFrameWork::AssetHelper::AssetManager::GetInstance();
        bool done = false;
        assets->LoadAssetBundle("bottle", "0", [&](const std::string&) { done = true; });
        // The load reports through its callback, so frames are stepped until it does, 50 at most,
        // and a missing bundle cannot hang the test.
        for (int i = 0; i < 50 && !done; ++i) rt.Step();
        EXPECT_TRUE(done) << "the packed bundle bottle/0";
        skin = Layout("0");
        auto wave = Layout("Wave");
        if (wave) {
            waveTemplate = wave->Instantiate(nullptr);
            // Kept inactive because it serves as the pattern passed to Init, not as a wave of its
            // own on the board.
            waveTemplate->SetActive(false);
        }
        board = engine::CreateObject("Board");
        board->AddComponent<engine::ui::Canvas>();
        board->Transform().anchorMin = {0, 0};
        board->Transform().anchorMax = {1, 1};
        board->Transform().sizeDelta = {0, 0};
    }
    // The neighbours are set statically and would outlive the fixture. They are cleared here,
    // before the members and with them the runtime are destroyed.
    ~BoardTest() override { puzzle::BottleCtrl::SetNeighbours(nullptr); }

    // Gives nullopt when the bundle holds no text of that name; otherwise whatever the parser
    // makes of the text.
    static std::optional<engine::ui::LayoutTemplate> Layout(const char* name) {
        auto text =
            GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadObject<engine::TextAsset>(
                "bottle", "0", name, false);
        if (!text) return std::nullopt;
        return engine::ui::LayoutTemplate::Parse(text->Text(), name);
    }

    // One view per bottle of the level, placed at the given board positions.
    void Build(puzzle::Level& level, const std::vector<engine::Vector2>& positions) {
        // A failed assertion leaves only this helper, so the calling test goes on with fewer views
        // than bottles. The positions list must have at least one entry per bottle, as it is
        // indexed without a check.
        ASSERT_TRUE(skin);
        views.clear();
        for (size_t i = 0; i < level.BottleList.size(); ++i) {
            puzzle::BottleCtrl* v = puzzle::BottleCtrl::InstantiateBottle(*skin, board);
            ASSERT_NE(v, nullptr);
            v->Init(std::to_string(i), level.BottleList[i].get(), waveTemplate, false, false);
            v->SetPosition(positions[i], false, false);
            views.push_back(v);
        }
    }

    // The model pours, then the views animate it; the units moved.
    int Pour(puzzle::Level& level, int from, int to, bool faucet = false) {
        // The order matters: the simulation fills in count, which the animation then takes as its
        // number of units. The level must be the one given to Build, so that the indices mean the
        // same bottle in both the model and the views. The callback only bumps a counter, which
        // lets a test see when and how often the animation reports back.
        int count = 0;
        EXPECT_TRUE(level.SimulatePourColor(from, to, faucet, count));
        views[static_cast<size_t>(from)]->PourAnimation(views[static_cast<size_t>(to)], count,
                                                        faucet, [this] { ++callbacks; });
        return count;
    }

    static std::vector<int> Heights(puzzle::BottleCtrl& v) {
        std::vector<int> h;
        for (const auto& slot : v.Children)
            h.push_back(static_cast<int>(slot->Transform().sizeDelta.y + 0.5f));
        return h;
    }
    static std::vector<int> Fills(const puzzle::BottleCtrl& v) {
        std::vector<int> f;
        for (const auto& t : v.TierList) f.push_back(t.FillAmount);
        return f;
    }
    static std::vector<int> Colors(const puzzle::BottleCtrl& v) {
        std::vector<int> c;
        for (const auto& t : v.TierList) c.push_back(t.ColorIndex);
        return c;
    }
    // A part that the view does not have counts as inactive, so a false result does not prove that
    // the part exists.
    static bool Active(puzzle::BottleCtrl& v, puzzle::BottlePart part) {
        engine::SceneObject* o = v.Part(part);
        return o && o->ActiveSelf();
    }
    void Frame() { rt.Step(0.02); }  // one frame, one fixed step

    testsupport::TestRuntime rt;
    FakeNeighbours* neighbours = nullptr;
    std::optional<engine::ui::LayoutTemplate> skin;
    engine::SceneObject* waveTemplate = nullptr;
    engine::SceneObject* board = nullptr;
    std::vector<puzzle::BottleCtrl*> views;
    int callbacks = 0;
};

}  // namespace bottletest
