// A steady-state frame of the engine (hooks, fixed steps, waiting routines,
// looping tweens) allocates nothing: counted through the global allocation
// functions of this test program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "support/TestRuntime.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// The library's temporary buffers (stable_sort) take the nothrow form: it must
// come from the same heap as the delete above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

struct Ticker : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++updates; }
};

engine::Routine Waits() {
    for (;;) co_await engine::WaitSeconds{0.5};
}

}  // namespace

TEST(IdleFrame, AllocatesNothing) {
    testsupport::TestRuntime rt;
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject* o = engine::CreateObject("node");
        o->AddComponent<Ticker>()->StartRoutine(Waits());
        auto* image = o->AddComponent<engine::ui::Image>();
        engine::tween::Fade(image, 0.0f, 0.7f).SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    rt.Run(10);  // first frames start components and grow the engine's lists
    const long before = allocations.load();
    rt.Run(120);
    EXPECT_EQ(allocations.load() - before, 0);
}
