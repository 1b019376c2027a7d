#pragma once
// Component base of every screen controller: records the bus subscriptions its
// component makes and removes them all when the component is destroyed, so a
// closed screen leaves nothing behind on the bus.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "framework/Messenger.h"

namespace GameFrameWork {

class MsgBaseComponent : public engine::Component {
  public:
    ~MsgBaseComponent() override;

    // Subscribes on the bus, then records the callback under the name.
    template <class... Args>
    void AddListener(std::string_view eventType, const MsgCallback<Args...>& callback) {
        Messenger::AddListener(eventType, callback);
        AddListenerToTable(eventType, callback);
    }
    // Removes the last occurrence from the bus, then the first from the record.
    template <class... Args>
    void RemoveListener(std::string_view eventType, const MsgCallback<Args...>& callback) {
        Messenger::RemoveListener(eventType, callback);
        RemoveListenerToTable(eventType, callback);
    }

    // The bookkeeping halves, without touching the bus.
    void AddListenerToTable(std::string_view eventType, const MsgDelegate& callback);
    void RemoveListenerToTable(std::string_view eventType, const MsgDelegate& callback);

    // Removes every recorded subscription from the bus. A class that overrides
    // this calls it from its own override.
    void OnDestroy() override;

  private:
    void RemoveAllFromBus();

    // Name to the callbacks subscribed under it, duplicates kept, in order.
    std::map<std::string, std::vector<MsgDelegate>, std::less<>> eventTable;
};

}  // namespace GameFrameWork
