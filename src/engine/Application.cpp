#include "engine/Application.h"

#include "engine/Runtime.h"

namespace engine {
namespace {
int screenWidth = 0;
int screenHeight = 0;
}  // namespace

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
