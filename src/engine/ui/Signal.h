#pragma once
// A list of listeners called in the order they were added: the click and
// value-changed delegates of the UI elements.

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.call = nullptr;
        dirty_ = true;
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.call = nullptr;
        dirty_ = true;
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l.call ? 1 : 0;
        return n;
    }
    // Listeners added while invoking run from the next call on; removed ones no longer run.
    void Invoke(Args... args) {
        ++depth_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!listeners_[i].call) continue;
            Listener call = listeners_[i].call;  // survives removal inside the call
            call(args...);
        }
        if (--depth_ == 0 && dirty_) Compact();
    }

  private:
    struct Entry {
        int id;
        Listener call;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.call; });
        dirty_ = false;
    }
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine::ui
