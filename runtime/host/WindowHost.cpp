#include "runtime/host/WindowHost.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "runtime/animation/FrameClock.h"
#include "runtime/device/Installation.h"
#include "runtime/display/Stage.h"
#include "runtime/host/FrameLoop.h"
#include "runtime/host/PointerScript.h"
#include "runtime/host/Services.h"
#include "runtime/host/WindowPointer.h"
#include "runtime/device/Lifecycle.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/TextFocus.h"

namespace rt {

namespace {

using Clock = std::chrono::steady_clock;

struct Window {
    SDL_Window* window = nullptr;
    Renderer* picture = nullptr;

    ~Window() {
        // SDL frees the window's surface with the window.
        if (picture) picture->releaseTarget();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // SDL makes the window's surface anew after a resize, and frees the old one as it does: the renderer lets go
    // of it first.
    void surfaceGoes() {
        if (picture) picture->releaseTarget();
    }

    // The window's surface. One without our mark is one SDL made anew (a resize, a move to another screen), and
    // the one lent to the renderer before may be freed already.
    SDL_Surface* surface() {
        SDL_Surface* target = SDL_GetWindowSurface(window);
        if (target && target->userdata != this) {
            picture->releaseTarget();
            target->userdata = this;
        }
        return target;
    }

    // The usual 32-bit X visual: the layout of the renderer's picture.
    static bool sameLayout(const SDL_Surface* target) {
        const SDL_PixelFormat* f = target->format;
        return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF &&
               !SDL_MUSTLOCK(target);
    }

    // A window's surface of the picture's own layout and of the stage's size becomes the renderer's picture:
    // it draws there, and what it changes needs no copy before it goes to the screen. True when it was lent
    // just now (the window then needs all of it).
    bool lend() {
        SDL_Surface* target = surface();
        if (!target || !sameLayout(target)) return false;
        auto* pixels = static_cast<uint8_t*>(target->pixels);
        return !picture->drawsInto(pixels) && picture->drawInto(pixels, target->w, target->h, target->pitch);
    }

    // Shows the last drawn picture: only what the drawing changed, unless the window needs all of it (exposed,
    // or not yet the stage's size). False when there is nothing to show yet. The picture is drawn in software
    // already; an SDL renderer would open OpenGL for the copy, and on Mesa that is some 90 MB (LLVM) and a
    // thread a core, over the memory budget, for no gain.
    bool show(bool whole) {
        SDL_Surface* target = surface();
        if (!target || !picture->pixels()) return false;
        std::vector<SDL_Rect> rects;
        const bool ownSize = target->w == picture->width() && target->h == picture->height();
        if (!whole && ownSize)
            for (auto& b : picture->lastDamage().boxes()) rects.push_back({b.x, b.y, b.width, b.height});
        if (rects.empty()) {
            whole = true;
            rects.assign(1, SDL_Rect{0, 0, picture->width(), picture->height()});
        }
        if (!picture->drawsInto(static_cast<uint8_t*>(target->pixels))) copy(target, rects, ownSize);
        if (whole)
            SDL_UpdateWindowSurface(window);
        else
            SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
        return true;
    }

    // Copies rects of the renderer's own picture to the window's surface.
    void copy(SDL_Surface* target, const std::vector<SDL_Rect>& rects, bool ownSize) {
        // The stage keeps the window's size; for the frame between a resize and the stage following it the
        // rest of the window is black.
        if (!ownSize) SDL_FillRect(target, nullptr, 0);
        if (ownSize && sameLayout(target)) {
            auto* to = static_cast<uint8_t*>(target->pixels);
            for (const SDL_Rect& r : rects)
                for (int y = r.y; y < r.y + r.h; ++y)
                    std::memcpy(to + long(y) * target->pitch + 4L * r.x,
                                picture->pixels() + long(y) * picture->stride() + 4L * r.x, 4L * r.w);
            return;
        }
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture->pixels()),
                                                                 picture->width(), picture->height(), 32,
                                                                 picture->stride(), SDL_PIXELFORMAT_ARGB8888);
        if (!source) return;
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        for (SDL_Rect r : rects) {
            SDL_Rect at = r;
            SDL_BlitSurface(source, &r, target, &at);
        }
        SDL_FreeSurface(source);
    }
};

std::optional<TextFocus::Key> editingKey(SDL_Keycode code) {
    using K = TextFocus::Key;
    switch (code) {
        case SDLK_BACKSPACE: return K::Backspace;
        case SDLK_DELETE: return K::Delete;
        case SDLK_LEFT: return K::Left;
        case SDLK_RIGHT: return K::Right;
        case SDLK_HOME: return K::Home;
        case SDLK_END: return K::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return K::Enter;
        default: return std::nullopt;
    }
}

// The app's icon in the title bar and the task switcher.
void setWindowIcon(SDL_Window* window) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(installation().file("files/icons/zibozabo-128.png").c_str());
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        const int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
        const int stride = cairo_image_surface_get_stride(png);
        const unsigned char* data = cairo_image_surface_get_data(png);
        // Cairo keeps colours multiplied by their alpha; SDL wants them plain.
        std::vector<uint32_t> plain(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
                const uint32_t a = p >> 24;
                auto channel = [&](int shift) { return a ? (((p >> shift) & 0xFF) * 255 + a / 2) / a : 0; };
                plain[static_cast<std::size_t>(y) * width + x] =
                    (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
            }
        if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(plain.data(), width, height, 32, width * 4,
                                                                  SDL_PIXELFORMAT_ARGB8888)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
    }
    cairo_surface_destroy(png);
}

InputEvent pointer(InputEvent::Kind kind, double x, double y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

}  // namespace

int runWindow(Services& services, const PointerScript& script) {
    const HostOptions& options = services.options();
    // Touch is read from the finger events; the mouse events SDL would make of it would double it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The window's surface stays a plain shared-memory image: without this SDL tries OpenGL for it first.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zibozabo: no window system: %s\n", SDL_GetError());
        return 1;
    }
    // Full screen as the app asks, unless --window; F11 toggles it, Escape leaves it.
    using Display = Stage::DisplayState;
    Stage& stage = *services.runtime().stage;
    if (options.startInWindow) stage.setDisplayState(Display::Normal);
    bool fullScreen = stage.displayState() == Display::FullScreenInteractive;
    Window w;
    w.picture = &services.renderer();
    w.window = SDL_CreateWindow("Zibo & Zabo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.stageWidth,
                                options.stageHeight,
                                SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!w.window || !SDL_GetWindowSurface(w.window)) {
        std::fprintf(stderr, "zibozabo: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    setWindowIcon(w.window);

    FrameLoop loop(services);
    Renderer& picture = services.renderer();
    // A window manager may have given the window another size than asked for.
    int openedWidth = 0, openedHeight = 0;
    SDL_GetWindowSize(w.window, &openedWidth, &openedHeight);
    if (openedWidth != options.stageWidth || openedHeight != options.stageHeight) {
        InputEvent e;
        e.kind = InputEvent::Kind::Resize;
        e.width = openedWidth;
        e.height = openedHeight;
        loop.queue(e);
    }
    const auto frameLength = std::chrono::duration<double, std::milli>(1000.0 / FRAME_RATE);
    const Clock::time_point start = Clock::now();
    std::int64_t frame = 0;
    std::vector<HostOptions::Screenshot> shots = options.screenshots;
    std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.atMs < b.atMs; });
    std::size_t nextReport = 0, nextShot = 0;
    bool running = true, exposed = true;
    WindowPointer mouse;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    int status = 0;
    SDL_StopTextInput();  // on by default in SDL; no field has the focus yet
    bool textInputOn = false;
    bool keptAwake = false;

    while (running) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w.window, &ww, &wh);
            switch (ev.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        w.surfaceGoes();
                        InputEvent e;
                        e.kind = InputEvent::Kind::Resize;
                        e.width = ev.window.data1;
                        e.height = ev.window.data2;
                        loop.queue(e);
                    } else if (ev.window.event == SDL_WINDOWEVENT_LEAVE) {
                        if (mouse.leaves()) loop.queue(pointer(InputEvent::Kind::Leave, 0, 0));
                    } else if (ev.window.event == SDL_WINDOWEVENT_ENTER) {
                        mouse.enters();
                    } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        exposed = true;
                    } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        if (auto* life = services.runtime().lifecycle) life->activated();
                    } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        if (auto* life = services.runtime().lifecycle) life->deactivated();
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
                        mouse.press();
                        loop.queue(pointer(InputEvent::Kind::Press, ev.button.x, ev.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (ev.motion.which != SDL_TOUCH_MOUSEID) {
                        if (mouse.leavesWithMove(ev.motion.x, ev.motion.y, ww, wh))
                            loop.queue(pointer(InputEvent::Kind::Leave, 0, 0));
                        loop.queue(pointer(InputEvent::Kind::Move, ev.motion.x, ev.motion.y));
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
                        mouse.release();
                        loop.queue(pointer(InputEvent::Kind::Release, ev.button.x, ev.button.y));
                    }
                    break;
                // One finger at a time is the pointer; finger positions come as shares of the window.
                case SDL_FINGERDOWN:
                    if (!fingerDown) {
                        fingerDown = true;
                        finger = ev.tfinger.fingerId;
                        loop.queue(pointer(InputEvent::Kind::Press, ev.tfinger.x * ww, ev.tfinger.y * wh));
                    }
                    break;
                case SDL_FINGERMOTION:
                    if (fingerDown && ev.tfinger.fingerId == finger)
                        loop.queue(pointer(InputEvent::Kind::Move, ev.tfinger.x * ww, ev.tfinger.y * wh));
                    break;
                case SDL_FINGERUP:
                    if (fingerDown && ev.tfinger.fingerId == finger) {
                        fingerDown = false;
                        loop.queue(pointer(InputEvent::Kind::Release, ev.tfinger.x * ww, ev.tfinger.y * wh));
                    }
                    break;
                case SDL_TEXTINPUT: {
                    InputEvent e;
                    e.kind = InputEvent::Kind::Text;
                    e.text = ev.text.text;
                    loop.queue(e);
                    break;
                }
                case SDL_KEYDOWN:
                    // Escape only leaves full screen: a child's stray press must not end the app; Ctrl+Q does.
                    if (ev.key.keysym.sym == SDLK_q && (ev.key.keysym.mod & KMOD_CTRL)) {
                        running = false;
                    } else if (ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) {
                        stage.setDisplayState(stage.displayState() == Display::Normal ? Display::FullScreenInteractive
                                                                                       : Display::Normal);
                    } else if (ev.key.keysym.sym == SDLK_ESCAPE) {
                        stage.setDisplayState(Display::Normal);
                    } else if (auto key = editingKey(ev.key.keysym.sym)) {
                        InputEvent e;
                        e.kind = InputEvent::Kind::Key;
                        e.key = *key;
                        loop.queue(e);
                    }
                    break;
                default: break;
            }
        }
        if (!running) break;
        if (auto* life = services.runtime().lifecycle; life && life->keepAwake() != keptAwake) {
            keptAwake = life->keepAwake();
            if (keptAwake)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
        }

        const double now = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        for (; nextReport < script.reports.size() && script.reports[nextReport].atMs <= now; ++nextReport) {
            const PointerReport& r = script.reports[nextReport];
            loop.queue(pointer(r.kind == PointerReport::Kind::Press     ? InputEvent::Kind::Press
                               : r.kind == PointerReport::Kind::Release ? InputEvent::Kind::Release
                                                                        : InputEvent::Kind::Move,
                               r.x, r.y));
        }

        if (w.lend()) exposed = true;
        bool drew = loop.run(now, true);
        if (bool wanted = stage.displayState() == Display::FullScreenInteractive; wanted != fullScreen) {
            if (SDL_SetWindowFullscreen(w.window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
                fullScreen = wanted;
            else
                stage.setDisplayState(fullScreen ? Display::FullScreenInteractive : Display::Normal);
            exposed = true;
        }
        // The window system composes text (and may show an input method) only while a field listens.
        if (bool wanted = services.runtime().textFocus->wantsTextInput(); wanted != textInputOn) {
            textInputOn = wanted;
            if (wanted) SDL_StartTextInput();
            else SDL_StopTextInput();
        }
        for (; nextShot < shots.size(); ++nextShot) {
            const auto& shot = shots[nextShot];
            if (shot.atMs > now) break;
            if (!picture.savePng(shot.path)) {
                std::fprintf(stderr, "zibozabo: cannot write %s\n", shot.path.c_str());
                status = 1;
            }
        }
        if (drew || exposed) exposed = !w.show(exposed);
        if (options.runMs >= 0 && now >= options.runMs) break;

        // Keep to the frame rate; after a long stall start counting afresh instead of rushing.
        ++frame;
        auto due = start + std::chrono::duration_cast<Clock::duration>(frameLength * frame);
        if (Clock::now() > due + std::chrono::milliseconds(250))
            frame = static_cast<std::int64_t>((Clock::now() - start) / frameLength);
        else
            std::this_thread::sleep_until(due);
    }
    return status;
}

}  // namespace rt
