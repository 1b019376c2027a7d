#pragma once
// Which kind of level the play screen is showing, asked of the managers that
// open them (a manager that was never created has opened nothing), and the way
// out of it for home.

namespace play {

bool DailyOpen();     // a daily-challenge level
bool ArenaOpen();     // an arena level
bool CyclicalOpen();  // a recurring-festival level

// Leaves the level being played for home: the daily, recurring-festival
// (stored, its screen data cleared), arena or infinite run is put away, the
// loading screen leads home, the level is dropped and the widgets are told to
// stop. The caller closes the play screen.
void LeaveLevelForHome();

}  // namespace play
