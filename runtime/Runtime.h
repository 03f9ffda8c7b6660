#pragma once
// The services the app is given. The host (runtime/host) builds them, real or headless,
// and hands one Runtime to the app; nothing here is process-wide, so every test can build its own.

namespace rt {

class Log;
class FrameClock;
class Timers;
class Tweens;
class Stage;
class ClipLibrary;
class Fonts;
class TextFocus;
class Mixer;
class HttpClient;
class Extractor;
class VideoService;
class Device;
struct HostOptions;
class Alerts;
class PhotoLibrary;
class Lifecycle;

struct Runtime {
    Log* log = nullptr;               // host/Log.h
    FrameClock* clock = nullptr;      // animation/FrameClock.h: frame counter, app time, per-frame callbacks
    Timers* timers = nullptr;         // animation/Timers.h
    Tweens* tweens = nullptr;         // animation/Tweens.h
    Stage* stage = nullptr;           // display/Stage.h
    ClipLibrary* library = nullptr;   // library/ClipLibrary.h
    Fonts* fonts = nullptr;           // text/Fonts.h
    TextFocus* textFocus = nullptr;   // text/TextFocus.h: the input field that has the keyboard; the host feeds it
    Mixer* mixer = nullptr;           // audio/Mixer.h
    HttpClient* http = nullptr;       // net/HttpClient.h
    Extractor* extractor = nullptr;   // archive/Extractor.h
    VideoService* video = nullptr;    // video/VideoService.h
    Device* device = nullptr;         // device/Device.h
    const HostOptions* options = nullptr;  // host/HostOptions.h
    Alerts* alerts = nullptr;         // device/Alerts.h
    PhotoLibrary* photos = nullptr;   // device/PhotoLibrary.h
    Lifecycle* lifecycle = nullptr;   // device/Lifecycle.h: the app going to the background and back
};

}  // namespace rt
