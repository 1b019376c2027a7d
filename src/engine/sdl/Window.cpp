#include "engine/sdl/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StartTrace.h"
#include "engine/render/DrawList.h"
#include "engine/render/RedrawGate.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiSystem.h"

namespace engine::sdl {

namespace {

// Owns an SDL handle; frees it with its own function.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p = nullptr;
    Owned() = default;
    explicit Owned(T* v) : p(v) {}
    ~Owned() {
        if (p) Free(p);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* get() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};
using WindowPtr = Owned<SDL_Window, SDL_DestroyWindow>;
using RendererPtr = Owned<SDL_Renderer, SDL_DestroyRenderer>;
using SurfacePtr = Owned<SDL_Surface, SDL_FreeSurface>;

void Advance(Runtime& runtime, double frameSeconds) {
    if (runtime.GetManualClock())
        runtime.Step(frameSeconds);
    else
        runtime.Frame();
}

// Window pixels (as events report them) to canvas units.
Vector2 ToCanvas(SDL_Window* window, SDL_Renderer* renderer, const render::Viewport& vp, int x,
                 int y) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1;
    if (vp.scale <= 0) return {};
    return vp.ToCanvas({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
}

void HandleEvent(const SDL_Event& e, Runtime& runtime, SDL_Window* window, SDL_Renderer* renderer,
                 const render::Viewport& vp) {
    ui::UiSystem& ui = ui::UiSystem::Get();
    switch (e.type) {
        case SDL_QUIT:
            runtime.RequestQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                ui.PointerDown(ToCanvas(window, renderer, vp, e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                ui.PointerUp(ToCanvas(window, renderer, vp, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            ui.PointerMove(ToCanvas(window, renderer, vp, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            ui.Scroll(ToCanvas(window, renderer, vp, mx, my),
                      {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        }
        case SDL_TEXTINPUT:
            ui.TextInput(e.text.text);
            break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    ui.KeyDown(ui::Key::Escape);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    ui.KeyDown(ui::Key::Return);
                    break;
                case SDLK_BACKSPACE:
                    ui.KeyDown(ui::Key::Backspace);
                    break;
                case SDLK_TAB:
                    ui.KeyDown(ui::Key::Tab);
                    break;
                case SDLK_p:
                    ui.KeyDown(ui::Key::P);
                    break;
                case SDLK_t:
                    ui.KeyDown(ui::Key::T);
                    break;
                default:
                    break;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_LEAVE:
                    ui.PointerLeave();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    runtime.SendFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    runtime.SendFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    runtime.SendPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    runtime.SendPause(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Xlib's own handler prints a protocol error and exits with code 1. An error on
// the way out (SDL waking a window that was just destroyed, a window manager
// that let go of it first) must not cut the close short: it is logged instead.
std::atomic<XID> ourWindow{0};           // the X window of RunWindow's window
std::atomic<bool> ourWindowLost{false};  // something else destroyed it

int LogXError(Display* display, XErrorEvent* error) {
    // Our own window gone from under us: the game closes as at its close button.
    if (error->error_code == BadWindow && error->resourceid != 0 &&
        error->resourceid == ourWindow.load())
        ourWindowLost = true;
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    Log::Warning(std::string("window: X error ignored: ") + text + " (request " +
                 std::to_string(error->request_code) + "." + std::to_string(error->minor_code) +
                 ", resource " + std::to_string(error->resourceid) + ")");
    return 0;
}

// The display connection cut (the window killed from outside, the X server
// gone): Xlib's own handler exits with code 1 from inside the event poll,
// before the game's quit work. Ours runs that work once and ends the process
// itself: Xlib exits if its handler returns, and with the connection dead no X
// or SDL video call may follow, nor the destructors that would make them.
Runtime* quitOnDisplayLoss = nullptr;  // RunWindow's runtime while it runs

int EndOnDisplayLoss(Display* display) {
    Log::Warning(std::string("window: display connection lost (") + DisplayString(display) +
                 "); the game saves and closes");
    // Quit runs once: a quit hook that reached for the dead display would come
    // back here and end the process at once.
    if (quitOnDisplayLoss) quitOnDisplayLoss->Quit();
    std::fflush(nullptr);
    std::_Exit(kExitDisplayLost);
}

// For one RunWindow: ours from before SDL opens the display (SDL keeps the error
// handler it finds and hands errors on to it) until after SDL has closed it.
class XErrorsLogged {
  public:
    explicit XErrorsLogged(Runtime& runtime)
        : previous_(XSetErrorHandler(LogXError)),
          previousIo_(XSetIOErrorHandler(EndOnDisplayLoss)) {
        quitOnDisplayLoss = &runtime;
    }
    ~XErrorsLogged() {
        quitOnDisplayLoss = nullptr;
        XSetIOErrorHandler(previousIo_);
        XSetErrorHandler(previous_);
    }
    XErrorsLogged(const XErrorsLogged&) = delete;
    XErrorsLogged& operator=(const XErrorsLogged&) = delete;

  private:
    XErrorHandler previous_;
    XIOErrorHandler previousIo_;
};

bool windowOpen = false;  // RunWindow's window exists

// The OpenGL renderer's name when it draws on the processor (Mesa's llvmpipe or
// softpipe: no graphics card, or a virtual display), else "". Asked of a hidden
// window's context.
std::string SoftwareOpenGl() {
    WindowPtr probe(SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (!probe) return "";
    SDL_GLContext context = SDL_GL_CreateContext(probe.get());
    if (!context) return "";
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    std::string renderer = name ? reinterpret_cast<const char*>(name) : "";
    SDL_GL_DeleteContext(context);
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (renderer.find(software) != std::string::npos) return renderer;
    return "";
}

// The window's renderer. A software OpenGL draws every frame it is given whole,
// with a copy of the window and a pool of threads, where SDL's own software
// renderer on the window's shared-memory framebuffer draws only the pixels that
// changed: that one is taken there.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = nullptr;
    // A render driver named on purpose (SDL_RENDER_DRIVER) is SDL's to take:
    // no OpenGL is loaded to ask.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string software = named && *named ? "" : SoftwareOpenGl();
    if (!software.empty()) {
        Log::Info("window: OpenGL draws on the processor here (" + software +
                  "); drawn with SDL's software renderer");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool WindowOpen() {
    return windowOpen;
}

bool OpenOnDesktop(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("window: the desktop could not open " + url + ": " + SDL_GetError());
    return false;
}

void CloseWindow() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

namespace {
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}
}  // namespace

std::string DisplayProblem() {
    if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY") && !Named("SDL_VIDEODRIVER"))
        return "DISPLAY and WAYLAND_DISPLAY are not set";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool unseen = !Named("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return unseen ? "no display answers" : "";
}

int RunWindow(Runtime& runtime, const WindowDef& def) {
    const XErrorsLogged xErrors(runtime);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: cannot start video: ") + SDL_GetError());
        return 1;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!Named("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        Log::Error("window: no display to show a window on");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    int result = 0;
    {
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (def.resizable ? SDL_WINDOW_RESIZABLE : 0);
        WindowPtr window(SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, def.width, def.height, flags));
        RendererPtr renderer;
        if (window) renderer.p = CreateWindowRenderer(window.get());
        if (!window || !renderer) {
            Log::Error(std::string("window: cannot open a window: ") + SDL_GetError());
            result = 1;
        } else {
            windowOpen = true;
            ourWindowLost = false;
            SDL_SysWMinfo wm;
            SDL_VERSION(&wm.version);
            if (SDL_GetWindowWMInfo(window.get(), &wm) && wm.subsystem == SDL_SYSWM_X11)
                ourWindow = wm.info.x11.window;
            StartTrace::Mark("window open");
            SdlRenderer view(renderer.get(), def.fontPath, def.sprites);
            view.backgroundColor = def.backgroundColor;
            TtfFontMetrics metrics(def.fontPath);
            ui::SetFontMetrics(&metrics);
            StartTrace::Mark("fonts ready");
            render::DrawListBuilder builder;
            render::DrawList list;
            const double frameSeconds = 1.0 / std::max(1, def.maxFramesPerSecond);
            SDL_StartTextInput();
            render::RedrawGate gate;
            while (!runtime.QuitRequested()) {
                Uint64 begin = SDL_GetPerformanceCounter();
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    if (e.type == SDL_WINDOWEVENT &&
                        (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                         e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                        gate.Invalidate();
                    HandleEvent(e, runtime, window.get(), renderer.get(), view.LastViewport());
                }
                if (ourWindowLost) {
                    Log::Warning("window: the window was destroyed from outside; the game closes");
                    runtime.RequestQuit();
                }
                if (runtime.QuitRequested()) break;
                Advance(runtime, frameSeconds);
                const Uint64 advanced = SDL_GetPerformanceCounter();
                builder.Build(runtime, list);
                int outputWidth = 0, outputHeight = 0;
                SDL_GetRendererOutputSize(renderer.get(), &outputWidth, &outputHeight);
                const float pixelsPerUnit = render::Letterbox(list.canvasWidth, list.canvasHeight,
                                                              outputWidth, outputHeight)
                                                .scale;
                const bool draw =
                    gate.Changed(list, pixelsPerUnit,
                                 (def.sprites ? def.sprites->Revision() : 0) ^
                                     (render::RuntimeSprite::Registry().Revision() << 32));
                if (draw) {
                    view.Draw(list, gate.Changes());
                    metrics.SetPixelsPerUnit(view.LastViewport().scale);
                    SDL_RenderPresent(renderer.get());
                    if (def.afterFrame) def.afterFrame();
                }
                const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
                double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency;
                if (spent > 2 * frameSeconds && StartTrace::Enabled()) {
                    const double advance = static_cast<double>(advanced - begin) / frequency;
                    StartTrace::Mark("slow frame: " + std::to_string(int(advance * 1000)) +
                                     " ms frame, " + std::to_string(int((spent - advance) * 1000)) +
                                     " ms drawing");
                }
                // Frames keep their pace whether drawn or not: what waits for a
                // frame (a bundle's arrival, a delay, a gate) is never held longer.
                if (spent < frameSeconds) {
                    const double left = (frameSeconds - spent) * 1000.0;
                    if (draw)
                        SDL_Delay(static_cast<Uint32>(left));
                    else  // at rest an event wakes the loop at once (it stays queued)
                        SDL_WaitEventTimeout(nullptr, static_cast<int>(left));
                }
            }
        }
        // The game's quit work (the save's backup, the mirror's last writes)
        // first, while everything it may touch is still there; the window after.
        runtime.Quit();
        SDL_StopTextInput();
        windowOpen = false;
        ourWindow = 0;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return result;
}

bool RenderToPng(Runtime& runtime, const std::string& path, int frames, const OffscreenDef& def) {
    if (def.width <= 0 || def.height <= 0) {
        Log::Error("screenshot: the picture needs a positive size");
        return false;
    }
    // Texts lay out with the drawn font at the picture's scale.
    TtfFontMetrics metrics(def.fontPath);
    metrics.SetPixelsPerUnit(render::Letterbox(static_cast<float>(runtime.Def().screenWidth),
                                               static_cast<float>(runtime.Def().screenHeight),
                                               def.width, def.height)
                                 .scale);
    ui::SetFontMetrics(&metrics);
    for (int i = 0; i < frames; ++i) Advance(runtime, def.frameSeconds);
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, def.width, def.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error(std::string("screenshot: no surface: ") + SDL_GetError());
        return false;
    }
    {
        RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) {
            Log::Error(std::string("screenshot: no software renderer: ") + SDL_GetError());
            return false;
        }
        SdlRenderer view(renderer.get(), def.fontPath, def.sprites);
        view.backgroundColor = def.backgroundColor;
        render::DrawListBuilder builder;
        render::DrawList list;
        builder.Build(runtime, list);
        view.Draw(list);
        SDL_RenderFlush(renderer.get());
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Error("screenshot: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Picture::Pixel Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::optional<Picture> LoadPicture(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        Log::Error("picture: cannot read " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    Picture p;
    p.width = rgba.get()->w;
    p.height = rgba.get()->h;
    p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
    SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const std::uint8_t*>(rgba.get()->pixels);
    for (int y = 0; y < p.height; ++y)
        std::copy_n(src + static_cast<size_t>(y) * static_cast<size_t>(rgba.get()->pitch),
                    static_cast<size_t>(p.width) * 4,
                    p.rgba.begin() + static_cast<std::ptrdiff_t>(y) * p.width * 4);
    SDL_UnlockSurface(rgba.get());
    return p;
}

}  // namespace engine::sdl
