#include "settings/LocalizationManager.h"

std::string LocalizationManager::GetText(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
}
