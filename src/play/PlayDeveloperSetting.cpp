/*
 * Keeps a flag as an integer preference; a missing value or anything but 1 reads as off.
 */
#include "play/PlayDeveloperSetting.h"

#include "engine/Preferences.h"

namespace play {

bool DeveloperSettingOn() {
    return engine::Preferences::GetInt(DeveloperSettingKey, 0) == 1;
}

void SetDeveloperSetting(bool on) {
    engine::Preferences::SetInt(DeveloperSettingKey, on ? 1 : 0);
}

}  // namespace play
