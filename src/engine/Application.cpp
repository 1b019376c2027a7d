/*
 * Answers questions about the running application from the current Runtime, with fixed fallbacks
 * so that most calls also work before an engine exists. A screen size set by hand takes precedence
 * over the Runtime's. Links go to a replaceable opener, or else to the desktop's own in a separate
 * process.
 */
#include "engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Log.h"
#include "engine/Runtime.h"

// Handed to the child process, so that the opener inherits the desktop session's settings.
extern char** environ;

namespace engine {
namespace {
int screenWidth = 0;
int screenHeight = 0;
std::mutex openerLock;  // guards urlOpener: links may be opened from SDK threads
Application::UrlOpener urlOpener;

void SystemOpen(const std::string& url) {
    // Only links a browser or mail client should see; never a file or a program.
    const bool known = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 ||
                       url.rfind("mailto:", 0) == 0;
    if (!known) {
        Log::Warning("Application.OpenURL: refused " + url);
        return;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Returns an error number directly, with 0 for success. A program that starts and then fails
    // is not noticed here.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("cannot start the browser for " + url);
        return;
    }
    // Reaped aside so that no finished opener lingers.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}
}  // namespace

void Application::OpenURL(const std::string& url) {
    // The opener is copied under the lock and called after its release. Called inside, an opener
    // that itself used OpenURL or SetUrlOpener would block on this non-recursive mutex.
    UrlOpener target;
    {
        std::lock_guard lock(openerLock);
        target = urlOpener;
    }
    if (target)
        target(url);
    else
        SystemOpen(url);
}

void Application::SetUrlOpener(UrlOpener opener) {
    std::lock_guard lock(openerLock);
    urlOpener = std::move(opener);
}

std::string Application::PersistentDataPath() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->Def().persistentDataPath : std::string("data");
}

std::string Application::BundlePath() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->Def().bundlePath : std::string();
}

std::string Application::ResourcesPath() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->Def().resourcesPath : std::string();
}

bool Application::IsPlaying() {
    return Runtime::Current() != nullptr;
}

void Application::Quit() {
    if (Runtime* rt = Runtime::Current()) rt->RequestQuit();
}

std::string EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The byte must be unsigned: as a negative char, anything above 127 would index outside kHex.
    // A space (0x20) becomes "%20", and the two UTF-8 bytes C3 A9 become "%C3%A9".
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

// The size set by SetSize wins, then the Runtime's, then 1080.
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

// Zero or a negative value drops the override for that dimension alone.
void Screen::SetSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

}  // namespace engine
