#pragma once
// The desktop's --trace-start option: follows a start-up through the frames the
// window draws and notes, with engine::StartTrace, when the first screen is
// drawn and when it takes a tap (a tap on its middle part reaches that part:
// home's Play button, the board's first bottle). With `tapPlay` it then taps
// Play on home once home has settled, as a player would, and follows the load
// up to the board that takes a tap. Then it prints the trace, one step a line, and asks the game to
// quit.

#include "engine/Object.h"

namespace engine {
class SceneObject;
}

class StartTracer {
  public:
    explicit StartTracer(bool tapPlay);
    // After every drawn frame.
    void AfterFrame();
    bool Done() const { return stage_ == Stage::Done; }

  private:
    enum class Stage { FirstScreen, Board, Done };
    void Finish(const char* why);

    bool tapPlay_;
    double createdAt_;  // seconds since the process started
    Stage stage_ = Stage::FirstScreen;
    bool drawn_ = false, homeDrawn_ = false, boardDrawn_ = false, homeTakesATap_ = false;
};
