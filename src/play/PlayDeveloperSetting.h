#pragma once
// The developer setting: while it is off (the default) the play screen's
// developer tool box stays hidden and the level-jump message is refused, so
// a player cannot reach them. Stored in the engine preferences.

namespace play {

inline constexpr const char* DeveloperSettingKey = "DeveloperSetting";

bool DeveloperSettingOn();
void SetDeveloperSetting(bool on);

}  // namespace play
