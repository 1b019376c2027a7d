#include "engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <utility>

#include "engine/Log.h"
#include "engine/Runtime.h"

extern char** environ;

namespace engine {
namespace {
int screenWidth = 0;
int screenHeight = 0;
Application::UrlOpener urlOpener;

void SystemOpen(const std::string& url) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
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
    if (urlOpener)
        urlOpener(url);
    else
        SystemOpen(url);
}

void Application::SetUrlOpener(UrlOpener opener) {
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

bool Application::IsPlaying() {
    return Runtime::Current() != nullptr;
}

void Application::Quit() {
    if (Runtime* rt = Runtime::Current()) rt->RequestQuit();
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
