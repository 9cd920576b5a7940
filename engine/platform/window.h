#pragma once
// The game's window and its OpenGL context, on SDL2. A window run shows it on the desktop
// (resizable, high-DPI aware, F11 toggles fullscreen; phone-shaped unless a size is given); an
// offscreen run uses SDL's offscreen video driver (EGL), so screenshots need no display. Headless
// runs never open one. While a window is open it keeps engine::Screen at its drawable size in
// pixels.

#include <memory>
#include <optional>
#include <string>

namespace engine {

enum class GraphicsApi { OpenGL33, OpenGLES30 };

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The size of an offscreen run, and the shape a desktop window opens in: a portrait phone.
inline constexpr WindowSize kPhoneScreen{720, 1280};

// The largest 9:16 portrait window that fits in 90% of a display's usable area (whole pixels,
// never below 90 × 160); a display of no size gives the phone screen.
WindowSize FitPortrait(WindowSize usable);

struct WindowOptions {
    std::string title = "Brickhaul";
    // Zero: the phone screen offscreen, fitted to the display (FitPortrait) on the desktop.
    int width = 0;
    int height = 0;
    bool offscreen = false;
    // Empty: OpenGL 3.3 core, or OpenGL ES 3.0 where the desktop profile is unavailable.
    std::optional<GraphicsApi> api;
};

class Window {
public:
    // Opens the window and makes its context current; null with a reason when it cannot.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Polls every pending event: forwards each to the platform event hooks, then handles the
    // window's own (resize, minimise, F11, quit -> Application::Quit).
    void PumpEvents();
    bool IsOffscreen() const;
    bool IsMinimised() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    int DrawableWidth() const;
    int DrawableHeight() const;
    GraphicsApi Api() const;
    // The refresh rate of the window's display; 0 when unknown (offscreen).
    int RefreshRate() const;
    // Vertical sync on or off; a driver that refuses is logged once and left as it was.
    void SetVSync(bool on);
    void Present();

    // SDL_Window* and SDL_GLContext, for engine backends that talk to SDL themselves.
    void* NativeWindow() const;
    void* NativeContext() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void HandleEvent(const void* sdlEvent);
    void RefreshScreenSize();

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
