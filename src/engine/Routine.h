#pragma once
// Routines: C++20 coroutines started on a component, resumed by the runtime
// once per frame after the per-frame hooks. A routine dies with its component.
//
//   engine::Routine Blink(Image* img) {
//       for (;;) { img->SetEnabled(!img->Enabled()); co_await engine::WaitSeconds(0.5); }
//   }
//   component->StartRoutine(Blink(img));

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

namespace engine {

enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Condition };

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;                  // game or real time at which the wait ends
        long long frame = 0;               // frame count at which a frame wait was asked
        void* conditionContext = nullptr;  // for WaitUntil: the routine's callable
        bool (*condition)(void*) = nullptr;
        std::coroutine_handle<promise_type> child;   // routine this one awaits
        std::coroutine_handle<promise_type> parent;  // routine awaiting this one

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) {
                    parent.promise().child = {};
                    return parent;  // the awaiting routine goes on in the same frame
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it at once and resumes the awaiter when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiter) noexcept {
        handle_.promise().parent = awaiter;
        awaiter.promise().child = handle_;
        awaiter.promise().wait = WaitKind::None;
        return handle_;
    }
    void await_resume() const noexcept {}

  private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Suspends until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Suspends for the given seconds of scaled game time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Suspends for the given seconds of real time, whatever the time scale.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Suspends until the condition holds; it is asked once per frame. The
// condition must be a named callable that lives in the routine:
//
//   auto loaded = [&] { return bundle->IsLoaded(); };
//   co_await engine::WaitUntil(loaded);
//
// g++ 12 destroys temporaries inside a co_await expression twice, so the
// awaitable keeps only a pointer to the callable and a temporary callable is
// refused at compile time.
struct WaitUntil {
    template <class F>
    explicit WaitUntil(F& condition)
        : context(&condition),
          call([](void* c) { return static_cast<bool>((*static_cast<F*>(c))()); }) {}
    template <class F>
    requires(!std::is_lvalue_reference_v<F>) explicit WaitUntil(F&&) =
        delete;  // name the condition: see above

    void* context;
    bool (*call)(void*);
    bool await_ready() const { return call(context); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Identifies a routine started on a component, for StopRoutine.
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
