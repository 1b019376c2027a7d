#include "framework/MsgBaseComponent.h"

#include <algorithm>

namespace GameFrameWork {

// Also on destruction without OnDestroy (a runtime torn down mid-frame, or an
// override that forgot its base call), so no dangling subscription survives.
MsgBaseComponent::~MsgBaseComponent() {
    RemoveAllFromBus();
}

void MsgBaseComponent::AddListenerToTable(std::string_view eventType, const MsgDelegate& callback) {
    auto it = eventTable.find(eventType);
    if (it == eventTable.end())
        it = eventTable.emplace(std::string(eventType), std::vector<MsgDelegate>{}).first;
    it->second.push_back(callback);
}

void MsgBaseComponent::RemoveListenerToTable(std::string_view eventType,
                                             const MsgDelegate& callback) {
    auto it = eventTable.find(eventType);
    if (it == eventTable.end()) return;
    auto& list = it->second;
    if (auto found = std::find(list.begin(), list.end(), callback); found != list.end()) {
        list.erase(found);
    }
}

void MsgBaseComponent::OnDestroy() {
    RemoveAllFromBus();
}

void MsgBaseComponent::RemoveAllFromBus() {
    for (const auto& [name, callbacks] : eventTable) {
        for (const auto& callback : callbacks) {
            try {
                Messenger::RemoveListener(name, callback);
            } catch (const Messenger::ListenerException&) {
                // Already gone (an earlier removal took every occurrence), or the
                // name now carries another kind: nothing of ours is left there.
            }
        }
    }
    eventTable.clear();
}

}  // namespace GameFrameWork
