// The SDL2 window host.
#include "platform/sdl_host.h"

#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/device_id.h"

#ifndef __EMSCRIPTEN__
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace platform {

std::atomic<bool> SdlHost::signal_quit_{false};

namespace {

/// The first signal asks the loop to close; a second one ends the process at once.
extern "C" void OnTerminationSignal(int signal_number) {
    SdlHost::RequestQuitFromSignal();
    std::signal(signal_number, SIG_DFL);
}

// Mesa draws OpenGL on the processor where there is no graphics card (a virtual display, a
// server): every frame is then rasterised whole on several cores. SDL's own software renderer
// keeps the window's pixels between frames, so a still screen costs nothing and a changed one
// is drawn again only where it changed; our drawing is tuned for it.
bool RastersOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    void* address = SDL_GL_GetProcAddress("glGetString");
    if (!address) return false;
    GetString get_string = nullptr;
    std::memcpy(&get_string, &address, sizeof(address));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get_string(kGlRenderer);
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    return std::strstr(text, "llvmpipe") || std::strstr(text, "softpipe") || std::strstr(text, "Software Rasterizer");
}

/// What a short-lived child process found of the OpenGL renderer: once loaded, Mesa stays in a
/// process for good (its libraries and a pool of idle rasteriser threads, some 70 MB), so the
/// window never loads it just to ask. The child is forked before SDL starts any thread of ours
/// and asks while the window opens.
class RendererProbe {
public:
    enum class Answer { unknown, graphics_card, processor };

    void Start() {
#ifndef __EMSCRIPTEN__
        if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) || pipe(fds_) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            close(fds_[0]);
            const char answer = Ask();
            [[maybe_unused]] const auto written = write(fds_[1], &answer, 1);
            _exit(0);
        }
        close(fds_[1]);
        if (child_ < 0) close(fds_[0]);
#endif
    }

    Answer Wait() {
#ifndef __EMSCRIPTEN__
        if (child_ <= 0) return Answer::unknown;
        // A driver that hangs the child must not hang the game: then it is asked in place.
        pollfd ready{fds_[0], POLLIN, 0};
        char answer = 0;
        const bool read_one = poll(&ready, 1, kWaitMilliseconds) == 1 && read(fds_[0], &answer, 1) == 1;
        close(fds_[0]);
        if (!read_one) kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
        child_ = -1;
        if (!read_one) return Answer::unknown;
        return answer == 'p' ? Answer::processor : answer == 'g' ? Answer::graphics_card : Answer::unknown;
#else
        return Answer::unknown;  // a browser's WebGL is asked in place
#endif
    }

private:
#ifndef __EMSCRIPTEN__
    static constexpr int kWaitMilliseconds = 5000;

    // In the child: a hidden window with SDL's accelerated renderer, as the game would open it.
    static char Ask() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return '?';
        SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) return 'p';  // no accelerated renderer at all: the software one it is
        return RastersOnProcessor(renderer) ? 'p' : 'g';
    }
#endif

#ifndef __EMSCRIPTEN__
    int fds_[2] = {-1, -1};
    pid_t child_ = -1;
#endif
};

}  // namespace

// --- audio -----------------------------------------------------------------------------------

SdlAudioOut::SdlAudioOut() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return;
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOut::~SdlAudioOut() {
    if (device_) SDL_CloseAudioDevice(device_);
}

int SdlAudioOut::QueuedFrames() const {
    return device_ ? static_cast<int>(SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float))) : 0;
}

void SdlAudioOut::Queue(const float* interleaved, int frames) {
    if (device_ && frames > 0)
        SDL_QueueAudio(device_, interleaved, static_cast<Uint32>(frames) * 2 * sizeof(float));
}

// --- the window ------------------------------------------------------------------------------

std::unique_ptr<SdlHost> SdlHost::Open(const SdlHostOptions& options, std::string& error) {
    RendererProbe probe;
    probe.Start();
    // SDL's own handlers would turn Ctrl-C into a quit event only while events are pumped; ours
    // set a flag the loop reads every frame.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlHost> host(new SdlHost());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    host->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!host->window_) {
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(host->window_, 180, 240);
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const RendererProbe::Answer answer = probe.Wait();
    if (answer != RendererProbe::Answer::processor) {
        host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        // Asked here only when the child could not say (a renderer the user names, SDL_RENDER_DRIVER,
        // is kept as it is).
        if (host->renderer_ && answer == RendererProbe::Answer::unknown && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) &&
            RastersOnProcessor(host->renderer_)) {
            SDL_DestroyRenderer(host->renderer_);
            host->renderer_ = nullptr;
        }
    }
    if (!host->renderer_) {
        // SDL would show the software renderer's pixels through OpenGL again: X11's own shared
        // memory images are the cheap way.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!host->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(host->renderer_, &info) == 0) host->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    host->safe_area_ = options.safe_area;
    host->device_id_ = DeviceId::LoadOrMake(options.data_dir);
    host->start_ = SDL_GetPerformanceCounter();
    signal_quit_ = false;
    std::signal(SIGTERM, OnTerminationSignal);
    std::signal(SIGINT, OnTerminationSignal);
    return host;
}

SdlHost::~SdlHost() {
    audio_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

double SdlHost::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

PixelSize SdlHost::ScreenSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

SafeAreaInsets SdlHost::SafeArea() const {
    // Simulated insets are given in window pixels; the game works in drawable pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const PixelSize d = ScreenSize();
    const float k = wh > 0 ? static_cast<float>(d.height) / static_cast<float>(wh) : 1.0f;
    auto px = [k](int v) { return static_cast<int>(static_cast<float>(v) * k + 0.5f); };
    return {px(safe_area_.left), px(safe_area_.top), px(safe_area_.right), px(safe_area_.bottom)};
}

AudioOut& SdlHost::Audio() {
    if (!audio_) audio_ = std::make_unique<SdlAudioOut>();
    return *audio_;
}

bool SdlHost::OpenUrl(std::string_view url) { return SDL_OpenURL(std::string(url).c_str()) == 0; }

std::vector<std::string> SdlHost::PreferredLanguages() const {
    std::vector<std::string> out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = locales; l->language; ++l)
            out.push_back(l->country ? std::string(l->language) + "-" + l->country : std::string(l->language));
        SDL_free(locales);
    }
    if (out.empty()) out.push_back("en");
    return out;
}

Vec2 SdlHost::ToDrawable(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const PixelSize d = ScreenSize();
    const float kx = ww > 0 ? static_cast<float>(d.width) / static_cast<float>(ww) : 1.0f;
    const float ky = wh > 0 ? static_cast<float>(d.height) / static_cast<float>(wh) : 1.0f;
    return {(static_cast<float>(x) + 0.5f) * kx, static_cast<float>(d.height) - (static_cast<float>(y) + 0.5f) * ky};
}

bool SdlHost::TakeResized() {
    const bool r = resized_;
    resized_ = false;
    return r;
}

bool SdlHost::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focus_ = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: focus_ = false; break;
                    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; resized_ = true; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: resized_ = true; break;
                    case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; break;
                    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                    default: break;
                }
                break;
            // A touch arrives as the mouse too (SDL's default), which keeps it to one finger.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pressed_ = true;
                    clicked_ = true;
                    pointer_ = ToDrawable(e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pressed_ = false;
                    pointer_ = ToDrawable(e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                pointer_ = ToDrawable(e.motion.x, e.motion.y);
                break;
            default:
                break;
        }
    }
    return !quitRequested();
}

}  // namespace platform
