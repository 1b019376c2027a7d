/*
 * Checks the order and timing of skeleton animation events and how particle effects play, nest and
 * stop. The skeleton tests share a fixture that writes each callback into one log, so a single
 * comparison covers both which events fired and their order. Time moves only when a test runs the
 * runtime, in steps of 0.125 s, which binary floating point holds exactly, so events due on a step
 * boundary land on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::anim;

namespace {

class Skeletons : public ::testing::Test {
  protected:
    void SetUp() override {
        skel = CreateObject("chest")->AddComponent<SkeletonAnimation>();
        // Both animations last a whole number of test steps: open takes four and idle two. The
        // flash event lies exactly on the end of open, which tests that it is still raised, and
        // before the completion.
        skel->DefineAnimation({"open", 0.5f, {{"coins", 0.25f}, {"flash", 0.5f}}});
        skel->DefineAnimation({"idle", 0.25f, {{"blink", 0}}});
        skel->onStart.AddListener([this](const std::string& a) { log.push_back("start " + a); });
        skel->onComplete.AddListener(
            [this](const std::string& a) { log.push_back("complete " + a); });
        skel->onEnd.AddListener([this](const std::string& a) { log.push_back("end " + a); });
        skel->onEvent.AddListener([this](const std::string& a, const std::string& e) {
            log.push_back("event " + a + " " + e);
        });
    }
    testsupport::TestRuntime rt;
    SkeletonAnimation* skel = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Skeletons, PlaysForItsDurationRaisingEventsInOrder) {
    ASSERT_TRUE(skel->SetAnimation("open", false));
    skel->AddAnimation("idle", true, 0.125f);
    rt.Run(2, 0.125);
    EXPECT_EQ(log, (std::vector<std::string>{"start open", "event open coins"}));
    EXPECT_TRUE(skel->IsPlaying());
    rt.Run(2, 0.125);
    EXPECT_TRUE(skel->IsComplete());
    EXPECT_FALSE(skel->IsPlaying());
    // Completion does not end the animation: it stays current through the queued delay, and its
    // end is logged just before idle starts.
    EXPECT_EQ(skel->CurrentAnimation(), "open");
    rt.Run(1, 0.125);  // the queued delay
    rt.Run(2, 0.125);  // one pass of the looping idle
    EXPECT_EQ(log,
              (std::vector<std::string>{"start open", "event open coins", "event open flash",
                                        "complete open", "end open", "start idle",
                                        "event idle blink", "complete idle", "event idle blink"}));
    EXPECT_EQ(skel->CurrentAnimation(), "idle");
    EXPECT_TRUE(skel->IsPlaying());
    // Blink sits at time 0, so it fires at the start and again when the loop wraps. That makes two
    // blinks in the log for one completed pass.
    EXPECT_EQ(skel->CompletedPasses(), 1);
}

TEST_F(Skeletons, UnknownAnimationsChangeNothingAndReplacingEndsTheOldOne) {
    skel->SetAnimation("idle", true);
    // Drops the start of idle, so the log shows only what the calls below cause.
    log.clear();
    EXPECT_FALSE(skel->SetAnimation("dance", false));
    EXPECT_EQ(skel->CurrentAnimation(), "idle");
    EXPECT_TRUE(log.empty());
    skel->SetAnimation("open", false);
    skel->ClearTracks();
    // Neither animation ran its length, so both end without a completion entry. Clearing also
    // leaves the current name empty.
    EXPECT_EQ(log, (std::vector<std::string>{"end idle", "start open", "end open"}));
    EXPECT_FALSE(skel->IsPlaying());
    EXPECT_EQ(skel->CurrentAnimation(), "");
}

TEST(Particles, PlayForTheirDurationWithTheirChildren) {
    testsupport::TestRuntime rt;
    SceneObject* root = CreateObject("FireWork");
    // Inactive while it is set up, so the burst cannot start before its duration and listener are
    // in place.
    root->SetActive(false);
    auto* burst = root->AddComponent<ParticleEffect>();
    burst->duration = 0.5f;
    auto* sparks = CreateObject("sparks", root)->AddComponent<ParticleEffect>();
    sparks->duration = 1;
    sparks->loop = true;
    // With this off, enabling the tree leaves the sparks idle, so their later start can only come
    // from Play on the parent.
    sparks->playOnEnable = false;
    int stops = 0;
    burst->onStopped.AddListener([&] { ++stops; });

    root->SetActive(true);  // plays on enable
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_FALSE(sparks->IsPlaying());
    burst->Play();
    EXPECT_TRUE(sparks->IsPlaying()) << "Play reaches the children";
    // Four steps make 0.5 s, exactly the burst's duration; the 20 steps further down make 2.5 s,
    // well past the sparks' 1 s.
    rt.Run(4, 0.125);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_EQ(stops, 1);
    rt.Run(20, 0.125);
    EXPECT_TRUE(sparks->IsPlaying()) << "a looping effect plays until stopped";
    burst->Stop();
    EXPECT_FALSE(sparks->IsPlaying());
    EXPECT_EQ(stops, 1) << "a stopped one-shot does not stop again";
}
