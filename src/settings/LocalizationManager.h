#pragma once
// Localised texts by key in the player's language.

#include <map>
#include <string>

#include "framework/MonoSingleton.h"

class LocalizationManager : public GameFrameWork::MonoSingleton<LocalizationManager> {
public:
    // The text of `key` in the current language; empty when the key is missing.
    std::string GetText(const std::string& key) const;

private:
    std::map<std::string, std::string> texts_;
};
