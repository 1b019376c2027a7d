#include "framework/Loom.h"

#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace GameFrameWork {

void Loom::RunAsync(std::function<void()> action) {
    std::lock_guard lock(asyncLock_);
    asyncThreads_.emplace_back([action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("Loom.RunAsync: ") + e.what());
        }
    });
}

void Loom::OnDestroy() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(asyncLock_);
        threads.swap(asyncThreads_);
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
    MonoSingleton<Loom>::OnDestroy();
}

}  // namespace GameFrameWork
