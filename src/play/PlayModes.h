#pragma once
// Which kind of level the play screen is showing, asked of the managers that
// open them (a manager that was never created has opened nothing).

namespace play {

bool DailyOpen();     // a daily-challenge level
bool ArenaOpen();     // an arena level
bool CyclicalOpen();  // a recurring-festival level

}  // namespace play
