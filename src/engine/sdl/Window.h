#pragma once
// Running the engine in a real window, or drawing a frame offscreen into a PNG.
// The only entry points the game's main() needs from the SDL back end.
//
//   engine::sdl::WindowDef def;           // 540 x 960, DejaVu Sans
//   def.sprites = &mySprites;
//   return engine::sdl::RunWindow(runtime, def);
//
//   engine::sdl::RenderToPng(runtime, "shot.png", 120);   // --screenshot FILE

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/SpriteSource.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {
class Runtime;
}

namespace engine::sdl {

struct WindowDef {
    std::string title = "flaskwise";
    int width = 540;  // the 1080 x 1920 canvas at half size
    int height = 960;
    bool resizable = true;
    std::string fontPath = kDefaultFont;
    render::SpriteSource* sprites = nullptr;  // must outlive the call; null: flat colours
    // Frames run at this pace; while nothing on screen changes nothing is drawn,
    // and the loop sleeps until an event comes or the next frame is due.
    int maxFramesPerSecond = 60;
    Color backgroundColor{0, 0, 0, 1};
    std::function<void()> afterFrame;  // called after every drawn frame
};

// Why no window can be seen, or "" when one can: an X11 or Wayland display is
// named and answers, or SDL_VIDEODRIVER picks a driver on purpose. Without one
// SDL falls back to its offscreen driver and a window would run unseen. Asked
// before anything else starts, so that a game that cannot show leaves nothing.
std::string DisplayProblem();

// Runs frames in a window until the window is closed or the runtime is asked to
// quit. A frame is drawn only when it differs from the one on screen by at least
// a pixel (render::RedrawGate), and only where it differs. Mouse and touch
// become pointer events in canvas units, the wheel scrolls, Escape is the back
// key, typing reaches the focused input field; focus and minimising become
// focus and pause events. At the close the
// runtime's Quit (the game's quit work) runs while the window still stands, then
// the window goes. An X error on the way is logged, never fatal. Returns 0, or 1
// (logged) when no window could be opened or there is no display. A display
// connection lost on the way (the window killed from outside, the X server
// gone) runs the runtime's Quit and ends the process with kExitDisplayLost.
int RunWindow(Runtime& runtime, const WindowDef& def = {});

// The process's exit code when RunWindow's display connection was lost.
inline constexpr int kExitDisplayLost = 5;

// Hands a mail or web link to the desktop's own program (its mail program or
// browser, through SDL_OpenURL); false when none could be started.
bool OpenOnDesktop(const std::string& url);

// Whether RunWindow's window is open now.
bool WindowOpen();
// Closes RunWindow's window as its close button does (main thread or any other).
void CloseWindow();

struct OffscreenDef {
    int width = 540;
    int height = 960;
    std::string fontPath = kDefaultFont;
    render::SpriteSource* sprites = nullptr;
    double frameSeconds = 1.0 / 60.0;  // per frame, when the runtime runs on a ManualClock
    Color backgroundColor{0, 0, 0, 1};
};

// Runs `frames` frames (none: draws the present state), draws the last one with
// the software renderer into a surface and saves it as a PNG. Needs no display.
// False (logged) when drawing or saving failed.
bool RenderToPng(Runtime& runtime, const std::string& path, int frames = 1,
                 const OffscreenDef& def = {});

// A decoded picture, for checking what was drawn.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
    struct Pixel {
        std::uint8_t r, g, b, a;
    };
    Pixel At(int x, int y) const;
};
std::optional<Picture> LoadPicture(const std::string& path);

}  // namespace engine::sdl
