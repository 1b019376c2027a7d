#pragma once
// Facts about the running application: its folders, screen and platform.

#include <string>

namespace engine {

enum class ScreenOrientation { Portrait, Landscape, AutoRotation };

class Application {
  public:
    // The persistent data folder of the running engine (no trailing separator).
    static std::string PersistentDataPath();
    // The folder of the packed asset bundles shipped with the game.
    static std::string BundlePath();
    // The application's built-in resources: plain files shipped with it.
    static std::string ResourcesPath();
    static std::string Platform() { return "LinuxDesktop"; }
    static bool IsPlaying();
    static void Quit();

    static inline int targetFrameRate = 60;
    static inline bool multiTouchEnabled = true;
};

class Screen {
  public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static inline bool fullScreen = false;
    static inline ScreenOrientation orientation = ScreenOrientation::Portrait;
};

}  // namespace engine
