#include "engine/Application.h"

#include <mutex>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace {
int screenWidth = 0;
int screenHeight = 0;

std::mutex openerLock;  // guards opener
std::function<void(const std::string&)> opener;
}  // namespace

std::string Application::PersistentDataPath() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->Def().persistentDataPath : std::string("data");
}

std::string Application::BundlePath() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->Def().bundlePath : std::string();
}

bool Application::IsPlaying() {
    return Runtime::Current() != nullptr;
}

void Application::Quit() {
    if (Runtime* rt = Runtime::Current()) rt->RequestQuit();
}

void Application::OpenURL(const std::string& url) {
    std::function<void(const std::string&)> target;
    {
        std::lock_guard lock(openerLock);
        target = opener;
    }
    if (target)
        target(url);
    else
        Log::Info("Application.OpenURL: " + url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> urlOpener) {
    std::lock_guard lock(openerLock);
    opener = std::move(urlOpener);
}

std::string EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int Screen::Width() {
    if (screenWidth > 0) return screenWidth;
    Runtime* rt = Runtime::Current();
    return rt ? rt->Def().screenWidth : 1080;
}

int Screen::Height() {
    if (screenHeight > 0) return screenHeight;
    Runtime* rt = Runtime::Current();
    return rt ? rt->Def().screenHeight : 1920;
}

void Screen::SetSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

}  // namespace engine
