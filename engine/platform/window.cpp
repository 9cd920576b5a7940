/*
 * Opens an SDL window with an OpenGL context and keeps Screen at its drawable size. Open starts
 * SDL video, then tries the graphics APIs in order; the first whose context passes the version
 * check becomes the Window. After that PumpEvents hands SDL events to the frame hooks and then to
 * HandleEvent, which refreshes Screen when the size changes. Destroying the Window puts back the
 * Screen size found at opening.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/frame_hooks.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"

namespace engine {
namespace {

// SDL video stays initialised, and the GL library loaded, for the rest of the process once a
// window has opened: Mesa releases some driver state only at exit, and unloading the driver
// earlier turns that into leak reports. A later window reuses the session.
std::string StartVideo(bool offscreen) {
    // SDL picks its video driver when the subsystem starts, so moving between offscreen and
    // desktop means stopping video and starting it again with another hint.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* current = SDL_GetCurrentVideoDriver();
        const bool isOffscreen = current && SDL_strcmp(current, "offscreen") == 0;
        if (isOffscreen == offscreen) return {};
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A desktop window honours SDL_VIDEODRIVER from the environment.
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("SDL video did not start: ") + SDL_GetError();
    // Null loads the platform's default library. Loading it here reports a missing OpenGL by name,
    // before any window is tried.
    if (SDL_GL_LoadLibrary(nullptr) != 0)
        return std::string("no OpenGL library: ") + SDL_GetError();
    return {};
}

// The window's own framebuffer has no multisampling: the renderer smooths edges in its own
// render target (multisampled offscreen surfaces leak memory in Mesa when they are destroyed).
void SetContextAttributes(GraphicsApi api) {
    // SDL keeps these attributes globally between windows. Without the reset, the core attempt's
    // forward-compatible flag would carry over into the ES attempt that follows it.
    SDL_GL_ResetAttributes();
    if (api == GraphicsApi::OpenGL33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);  // GLES resolves only into the same format
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

const char* ApiName(GraphicsApi api) {
    return api == GraphicsApi::OpenGL33 ? "OpenGL 3.3 core" : "OpenGL ES 3.0";
}

// Needs a current context. Epoxy gives the version as ten times major plus minor, so 3.3 is 33.
// The profile is tested as well, since a desktop 4.6 context (46) would otherwise pass for ES 3.0.
bool ContextMeetsApi(GraphicsApi api) {
    const int version = epoxy_gl_version();
    return api == GraphicsApi::OpenGL33 ? epoxy_is_desktop_gl() && version >= 33
                                        : !epoxy_is_desktop_gl() && version >= 30;
}

// The desktop window's size: the one asked for, else a phone fitted to the main display.
WindowSize DesktopSize(WindowSize asked) {
    // Both sides must be positive: 800 × 0 counts as no size and gets the fitted window.
    if (asked.width > 0 && asked.height > 0) return asked;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kPhoneScreen;
    return FitPortrait({usable.w, usable.h});
}

}  // namespace

// Height leads and width follows from it, multiplying before dividing to keep whole pixels. A
// usable area of 1920 × 1040 gives height 936 and width 526. At 500 × 1040 that width exceeds 450,
// so the height is worked back from the width: 450 × 800.
WindowSize FitPortrait(WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0) return kPhoneScreen;
    // The floor wins over the 90% rule: a 50 × 50 area still gives 90 × 160.
    constexpr int kMinHeight = 160;
    int height = std::max(kMinHeight, usable.height * 9 / 10);
    if (height * 9 / 16 > usable.width * 9 / 10)
        height = std::max(kMinHeight, usable.width * 9 / 10 * 16 / 9);
    return {height * 9 / 16, height};
}

// Owns the SDL handles, so an attempt in Open that fails is cleaned up when its Impl goes out of
// scope.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GraphicsApi api = GraphicsApi::OpenGL33;
    bool offscreen = false;
    int vsync = -1;  // unknown until set
    Vec2 screenBefore;

    // The context goes before the window it was made for. Either may be null after a failed
    // attempt.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

// On success `error` is left empty. An API named in the options is the only one tried; the
// fallback to ES applies only when none is named.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    error = StartVideo(options.offscreen);
    if (!error.empty()) return nullptr;

    std::vector<GraphicsApi> apis;
    if (options.api)
        apis = {*options.api};
    else
        apis = {GraphicsApi::OpenGL33, GraphicsApi::OpenGLES30};

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    const WindowSize asked{options.width, options.height};
    const WindowSize size = !options.offscreen                    ? DesktopSize(asked)
                            : asked.width > 0 && asked.height > 0 ? asked
                                                                  : kPhoneScreen;
    std::string reasons;
    // Each API gets a new window, because SDL reads the context attributes when it creates one.
    for (GraphicsApi api : apis) {
        SetContextAttributes(api);
        auto impl = std::make_unique<Impl>();
        impl->api = api;
        impl->offscreen = options.offscreen;
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
        if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
        // Covers both failures: without a window the context was never created and is still null.
        if (!impl->context) {
            reasons += std::string("; ") + ApiName(api) + ": " + SDL_GetError();
            continue;
        }
        SDL_GL_MakeCurrent(impl->window, impl->context);
        if (!ContextMeetsApi(api)) {
            reasons += std::string("; ") + ApiName(api) + ": the driver gave version " +
                       std::to_string(epoxy_gl_version());
            continue;
        }
        log::Info("{} window {}x{}: {} on {}", options.offscreen ? "offscreen" : "desktop",
                  size.width, size.height, reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        // Has to be read before RefreshScreenSize overwrites it, as the destructor restores this
        // size.
        impl->screenBefore = Screen::Size();
        std::unique_ptr<Window> window(new Window(std::move(impl)));
        window->RefreshScreenSize();
        return window;
    }
    error = "no OpenGL context could be made" + reasons;
    return nullptr;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The body runs before impl_ is destroyed, so the saved size can still be read.
Window::~Window() {
    Screen::SetSize(static_cast<int>(impl_->screenBefore.x),
                    static_cast<int>(impl_->screenBefore.y));
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Hooks come first: on a resize event they run before HandleEvent refreshes Screen for it.
        FrameHooks::DispatchPlatformEvent(&event);
        HandleEvent(&event);
    }
}

void Window::HandleEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshScreenSize();
            break;
        case SDL_KEYDOWN:
            // Repeats are ignored, so holding F11 down toggles once.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!IsFullscreen());
            break;
        default:
            break;
    }
}

void Window::RefreshScreenSize() {
    Screen::SetSize(DrawableWidth(), DrawableHeight());
}

bool Window::IsOffscreen() const {
    return impl_->offscreen;
}

bool Window::IsMinimised() const {
    // A hidden window counts as minimised too.
    return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool Window::IsFullscreen() const {
    // The desktop flag contains the plain fullscreen bit, so this is true for either kind of
    // fullscreen.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0))
        log::Warn("fullscreen {} refused: {}", fullscreen ? "on" : "off", SDL_GetError());
    // Runs even after a refusal, and updates Screen at once instead of waiting for the size event.
    RefreshScreenSize();
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    // At least 1, so RefreshScreenSize never hands Screen a zero side.
    return std::max(1, w);
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return std::max(1, h);
}

GraphicsApi Window::Api() const {
    return impl_->api;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    // The mode is filled in only when the SDL call succeeds, so a failure returns before it is
    // read.
    if (impl_->offscreen || SDL_GetWindowDisplayMode(impl_->window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::SetVSync(bool on) {
    const int wanted = on ? 1 : 0;
    // The initial -1 matches neither 0 nor 1, so the first call always reaches the driver.
    if (impl_->vsync == wanted) return;
    if (SDL_GL_SetSwapInterval(wanted) != 0)
        log::Warn("vertical sync {} refused: {}", on ? "on" : "off", SDL_GetError());
    // Stored even after a refusal, so asking for the same setting again neither retries nor logs.
    impl_->vsync = wanted;
}

void Window::Present() {
    SDL_GL_SwapWindow(impl_->window);
}

void* Window::NativeWindow() const {
    return impl_->window;
}

void* Window::NativeContext() const {
    return impl_->context;
}

}  // namespace engine
