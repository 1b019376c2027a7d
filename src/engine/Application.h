#pragma once
// Facts about the running application: its folders, screen and platform.

#include <functional>
#include <string>
#include <string_view>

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
    // Hands a web address to the system browser: one argument to the desktop's
    // opener, no shell. Callers check what they open; tests replace the opener
    // (null restores the system's).
    using UrlOpener = std::function<void(const std::string& url)>;
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(UrlOpener opener);

    static inline int targetFrameRate = 60;
    static inline bool multiTouchEnabled = true;
};

// `text` with every byte outside A-Z, a-z, 0-9 and "-_.~" written as %XX
// (upper-case hex), so it can stand in any part of a link.
std::string EscapeURL(std::string_view text);

class Screen {
  public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static inline bool fullScreen = false;
    static inline ScreenOrientation orientation = ScreenOrientation::Portrait;
};

}  // namespace engine
