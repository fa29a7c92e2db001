#include "frontends/window/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "frontends/pad/pad_player.h"
#include "frontends/picture/window_layout.h"
#include "frontends/speaker/sdl_speaker.h"
#include "frontends/window/screenshot.h"
#include "frontends/window/sdl_keys.h"
#include "frontends/window/sdl_pads.h"
#include "frontends/window/test_pad.h"
#include "frontends/window/window_pointer.h"
#include "frontends/window/window_presenter.h"
#include "frontends/window/x11_window.h"
#include "platform/failure.h"
#include "platform/render.h"

namespace wren {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

Clock::duration Span(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(Seconds(seconds));
}

// A frame is on the screen for at least one refresh of a common monitor before a pause ends: a
// picture shown for less is never seen, and the title's ball moves one pixel per frame.
constexpr double kFrameSeconds = 1.0 / 60;

// The text cursor blinks as the console's did, lit for eight frames of its 60 Hz refresh and dark
// for eight. After a while without a key it stays lit, so that a question waited at long costs
// the machine nothing, as desktop programs do.
constexpr double kBlinkHalfPeriod = 8.0 / 60;
constexpr double kBlinkSeconds = 10;

// The volume keys' step, and how long the window's title shows the volume.
constexpr int kVolumeStep = 10;
constexpr double kTitleNoticeSeconds = 2;

constexpr const char* kTitle = "Wren Memorial Miniature Golf";

class WindowFrontend final : public Frontend {
 public:
  // Without a renderer the picture is drawn on the processor into the window's own memory.
  WindowFrontend(SDL_Window* window, SDL_Renderer* renderer, const WindowSettings& settings)
      : window_(window),
        renderer_(renderer),
        presenter_(std::make_unique<WindowPresenter>(window, renderer, settings.palette)),
        colours_(settings.palette),
        started_(Clock::now()),
        pads_(std::make_unique<SdlPads>()),
        test_pad_(TestPad::FromEnvironment()),
        speaker_(std::make_unique<SdlSpeaker>(settings.volume)) {
    wake_event_ = SDL_RegisterEvents(1);
    if (wake_event_ == static_cast<Uint32>(-1)) wake_event_ = SDL_USEREVENT;
    if (settings.fullscreen) SetFullScreen(true);
    SDL_ShowWindow(window_);
    SDL_StartTextInput();
  }

  ~WindowFrontend() override {
    presenter_.reset();
    test_pad_.reset();
    pads_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    speaker_.reset();
    // All of SDL, not just video: only a full quit lets go of its D-Bus connection.
    SDL_Quit();
  }

  void Present(const Screen& screen) override {
    shown_ = &screen;
    const auto now = Clock::now();
    if (screen.cursor() != cursor_) {
      cursor_ = screen.cursor();
      blink_from_ = now;
    }
    // The game presents at every pause, also when nothing has moved: the picture on the screen
    // stays as it is then, and a machine that draws on its processor stays idle.
    presented_overlay_ = pad_player_.overlay();
    if (presenter_->Present(screen, CursorLit(now), presented_overlay_)) shown_at_ = now;
  }

  void Awaiting(const KeyWait& wait) override {
    wait_ = wait;
    pad_player_.Await(wait);
  }

  bool CollectKeys(std::deque<Key>& queue, bool wait) override {
    Pump();
    while (wait && keys_.empty() && !pointer_moved_ && !woken_.exchange(false)) {
      // Nothing runs while the game waits for a key, but for what is due: a blink, the title
      // after a notice, the audio device let go of after the last note.
      const std::optional<Clock::time_point> next = Chores(SdlSpeaker::kQuietBeforeKey);
      if (!keys_.empty()) break;  // a held direction of a pad repeated
      SDL_Event event;
      bool got = false;
      if (next) {
        const double left = Seconds(*next - Clock::now()).count();
        got = SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(std::ceil(left * 1000)))) != 0;
      } else {
        if (!SDL_WaitEvent(&event))
          throw GameFailure(std::string("the window stopped answering: ") + SDL_GetError());
        got = true;
      }
      if (got) {
        Handle(event);
        Pump();
      }
    }
    // A key starts the cursor's blink again.
    if (!keys_.empty()) blink_from_ = Clock::now();
    pointer_moved_ = false;
    for (const Key& key : keys_) queue.push_back(key);
    keys_.clear();
    return true;
  }

  void Wake() override {
    woken_ = true;
    // An event of its own ends the wait for events; the flag says what it meant.
    SDL_Event event{};
    event.type = wake_event_;
    SDL_PushEvent(&event);
  }

  void CollectPointer(std::deque<PointerEvent>& queue) override {
    pointer_on_ = true;
    Pump();
    queue.insert(queue.end(), pointer_.begin(), pointer_.end());
    pointer_.clear();
  }

  void DiscardKeys() override {
    // Window events still count (a close, full screen); only the keys are forgotten.
    Pump();
    keys_.clear();
    pointer_.clear();
  }

  void Sleep(double seconds) override {
    const auto deadline = std::max(Clock::now() + Span(seconds), shown_at_ + Span(kFrameSeconds));
    WaitUntil(deadline);
  }

  void Sound(const Note& note) override {
    speaker_->Sound(note, [this](double seconds) { WaitUntil(Clock::now() + Span(seconds)); });
  }

  bool CopyText(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }

 private:
  // Handles the events that are waiting, without waiting for more.
  void Pump() {
    if (closing_) throw GameExit{0};
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
  }

  // Keeps the window alive until `deadline`, sleeping between events.
  void WaitUntil(Clock::time_point deadline) {
    Pump();
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
      auto until = deadline;
      if (const auto next = Chores(SdlSpeaker::kQuietInPauses); next && *next < until) until = *next;
      const double left = Seconds(until - now).count();
      if (left >= 0.001) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(left * 1000))) {
          Handle(event);
          Pump();
        }
      } else if (left > 0) {
        std::this_thread::sleep_for(until - now);
      }
    }
  }

  bool CursorLit(Clock::time_point now) const {
    if (!cursor_) return false;
    const double since = Seconds(now - blink_from_).count();
    return since >= kBlinkSeconds || static_cast<long>(since / kBlinkHalfPeriod) % 2 == 0;
  }

  // When the cursor next turns on or off; nothing once it has stopped blinking.
  std::optional<Clock::time_point> NextBlink(Clock::time_point now) const {
    if (!cursor_) return std::nullopt;
    const double since = Seconds(now - blink_from_).count();
    if (since >= kBlinkSeconds) return std::nullopt;
    const double next =
        std::min((std::floor(since / kBlinkHalfPeriod) + 1) * kBlinkHalfPeriod, kBlinkSeconds);
    return blink_from_ + Span(next);
  }

  // Does the window's own timed work that is due, and says when more is; the audio device is let
  // go of once its last note has been over for `quiet` seconds.
  std::optional<Clock::time_point> Chores(double quiet) {
    const auto now = Clock::now();
    std::optional<Clock::time_point> next;
    const auto sooner = [&](Clock::time_point t) {
      if (!next || t < *next) next = t;
    };
    if (title_until_ && now >= *title_until_) {
      SDL_SetWindowTitle(window_, kTitle);
      title_until_.reset();
    }
    if (title_until_) sooner(*title_until_);
    if (const std::optional<double> later = speaker_->CloseWhenQuiet(quiet)) sooner(now + Span(*later));
    if (now >= next_pad_read_) {
      pads_->Read();
      if (test_pad_) test_pad_->Follow();
      next_pad_read_ = now + Span(test_pad_ ? SdlPads::kReadSeconds : pads_->ReadInterval());
    }
    sooner(next_pad_read_);
    pad_player_.Tick(SinceStart(now));
    TakePadKeys();
    if (const std::optional<double> repeat = pad_player_.NextRepeat()) sooner(started_ + Span(*repeat));
    // A blink, or the pad player's drawings changed while the game waits.
    if (shown_ && (cursor_ || pad_player_.overlay() != presented_overlay_)) {
      presented_overlay_ = pad_player_.overlay();
      presenter_->Present(*shown_, CursorLit(now), presented_overlay_);
      if (const auto blink = NextBlink(now)) sooner(*blink);
    }
    return next;
  }

  double SinceStart(Clock::time_point t) const { return Seconds(t - started_).count(); }

  // The keys the pads typed go to the game; Start and Back together end it as closing the window does.
  void TakePadKeys() {
    pad_player_.TakeKeys(keys_);
    if (pad_player_.quit_asked()) {
      closing_ = true;
      throw GameExit{0};
    }
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        // Closing the window ends the game as the quit key does.
        closing_ = true;
        throw GameExit{0};
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          closing_ = true;
          throw GameExit{0};
        }
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          presenter_->Redraw();
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
        presenter_->TargetsLost();
        break;
      case SDL_RENDER_DEVICE_RESET:
        presenter_->DeviceLost();
        break;
      case SDL_KEYDOWN:
        pad_player_.KeyboardUsed();
        if (const WindowKey own = WindowKeyOf(event.key.keysym); own != WindowKey::None) {
          swallow_text_ = true;
          OnWindowKey(own, event.key.repeat != 0);
        } else if (const auto placed =
                       wait_.kind == WaitKind::Aim ? AimingKeyAt(event.key.keysym) : std::nullopt) {
          // The key counts by its place, and the text it types on this layout is not the game's.
          swallow_text_ = true;
          keys_.push_back(*placed);
        } else {
          swallow_text_ = false;
          if (auto key = KeyWithoutText(event.key.keysym)) keys_.push_back(*key);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        if (pointer_on_) Point(event);
        break;
      case SDL_TEXTINPUT:
        // A window key may type a character too (Ctrl+= gives "="): that is not the game's.
        if (std::exchange(swallow_text_, false)) break;
        // Alt+Enter types nothing, but some systems send a stray text for it; Alt is the window's.
        if (!(SDL_GetModState() & KMOD_ALT)) TextKeys(event.text.text, keys_);
        break;
      default:
        if (pads_->Handle(event, pad_player_, SinceStart(Clock::now()))) TakePadKeys();
        break;
    }
  }

  // A mouse event over the picture last presented, in its pixels.
  void Point(const SDL_Event& event) {
    if (!shown_) return;
    const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
    const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
    // The window's points may be fewer than its drawable pixels (high-density displays).
    int points_across = 0, points_down = 0;
    SDL_GetWindowSize(window_, &points_across, &points_down);
    const auto [width, height] = presenter_->DrawableSize();
    if (points_across <= 0 || points_down <= 0) return;
    const PicturePoint at =
        PictureAt(FitFourByThree(width, height), PictureWidth(*shown_), PictureHeight(*shown_),
                  (x + 0.5) * width / points_across, (y + 0.5) * height / points_down);
    const auto pointer = PointerOfSdlEvent(event, SDL_GetModState() & KMOD_SHIFT, at);
    if (!pointer) return;
    // Nobody may be reading them for a while (a game played from the editor): the newest are kept.
    constexpr size_t kKept = 256;
    if (pointer_.size() >= kKept) pointer_.pop_front();
    pointer_.push_back(*pointer);
    pointer_moved_ = true;
  }

  void OnWindowKey(WindowKey key, bool repeat) {
    switch (key) {
      case WindowKey::FullScreen:
        if (!repeat) SetFullScreen(!full_screen_);
        break;
      case WindowKey::Screenshot:
        if (!repeat) TakeScreenshot();
        break;
      case WindowKey::Quieter:
        SetVolume(speaker_->volume() - kVolumeStep);
        break;
      case WindowKey::Louder:
        SetVolume(speaker_->volume() + kVolumeStep);
        break;
      case WindowKey::Mute:
        if (repeat) break;
        if (speaker_->volume() > 0) {
          volume_before_mute_ = speaker_->volume();
          SetVolume(0);
        } else {
          SetVolume(volume_before_mute_ > 0 ? volume_before_mute_ : SquareWave::kDefaultVolume);
        }
        break;
      case WindowKey::None:
        break;
    }
  }

  void SetVolume(int volume) {
    speaker_->SetVolume(volume);
    std::string title = std::string(kTitle) + " - ";
    title += speaker_->volume() == 0 ? "sound off" : "volume " + std::to_string(speaker_->volume()) + "%";
    if (!speaker_->audible()) title += " (no sound device)";
    SDL_SetWindowTitle(window_, title.c_str());
    title_until_ = Clock::now() + Span(kTitleNoticeSeconds);
  }

  void TakeScreenshot() {
    if (!shown_) return;
    try {
      const std::filesystem::path path =
          SaveScreenshot(*shown_, ScreenshotFolder(), std::time(nullptr), colours_);
      std::cerr << "wren-golf: screenshot saved to " << path.string() << "\n";
    } catch (const GameFailure& failure) {
      std::cerr << "wren-golf: no screenshot: " << failure.what() << "\n";
    }
  }

  // With a window manager, full screen is asked of it. Without one nobody would honour that
  // request (the window would keep its size while SDL drew for the whole screen, cropping the
  // picture), so the window covers the screen itself, and goes back to where it was.
  void SetFullScreen(bool full) {
    if (HasWindowManager(window_)) {
      SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (full) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      SDL_Rect screen{0, 0, windowed_.w, windowed_.h};
      SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen);
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
    } else {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    full_screen_ = full;
    SDL_ShowCursor(full ? SDL_DISABLE : SDL_ENABLE);
    presenter_->Redraw();
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<WindowPresenter> presenter_;
  Palette colours_;
  Clock::time_point started_;
  // The gamepads, and what the game waits for, which tells what their buttons type.
  std::unique_ptr<SdlPads> pads_;
  std::unique_ptr<TestPad> test_pad_;
  PadPlayer pad_player_;
  PadOverlay presented_overlay_;
  KeyWait wait_;
  Clock::time_point next_pad_read_{};
  const Screen* shown_ = nullptr;  // the console's display, presented last
  std::optional<TextCell> cursor_;
  Clock::time_point blink_from_{};
  std::deque<Key> keys_;
  bool pointer_on_ = false;     // someone reads the pointer: its events are kept
  bool pointer_moved_ = false;  // a pointer event came since the last collection of keys
  std::deque<PointerEvent> pointer_;
  bool swallow_text_ = false;
  Clock::time_point shown_at_{};
  std::optional<Clock::time_point> title_until_;
  bool full_screen_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};
  bool closing_ = false;
  Uint32 wake_event_ = 0;
  std::atomic<bool> woken_{false};  // Wake was called since the last wait for keys ended
  std::unique_ptr<SdlSpeaker> speaker_;
  int volume_before_mute_ = 0;
};

bool HasDisplay() {
  // Without a display server SDL could take over the console itself (KMS), which a player on a
  // text terminal does not want; asking for a driver by name is the way to get that.
  if (std::getenv("SDL_VIDEODRIVER")) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Whether the machine has no graphics processor at all, told without starting OpenGL (which
// costs more than the rest of the start-up on such a machine): Linux shows every GPU as a
// device, /dev/dri/... or, for NVIDIA's own driver, /dev/nvidia... A player who names a
// renderer gets it.
bool NoGraphicsProcessor() {
  if (const char* driver = std::getenv("SDL_RENDER_DRIVER"); driver && *driver)
    return std::string(driver) == "software";
#ifdef __linux__
  std::error_code ignored;
  if (std::filesystem::exists("/dev/nvidiactl", ignored)) return false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return false;
  }
  return true;
#else
  return false;
#endif
}

// Whether an "accelerated" renderer is OpenGL drawn by the processor (Mesa's llvmpipe, softpipe
// or swrast, say under a virtual display): presenting through it costs several times what
// drawing into the window's memory directly does.
bool DrawsOnProcessor(SDL_Renderer* renderer) {
  if (const char* driver = std::getenv("SDL_RENDER_DRIVER"); driver && *driver) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string gl = reinterpret_cast<const char*>(name);
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (gl.find(software) != std::string::npos) return true;
  return false;
}

// Whether SDL drew into memory that no display shows: where it cannot reach a display it falls
// back to its "offscreen" driver, and a game in a window nobody sees is no game at all.
bool ShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  const std::string name = driver;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return (name == "offscreen" || name == "dummy") && !(asked && name == asked);
}

// All of SDL when video was all of it: only a full quit lets go of its D-Bus connection.
void StopVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// SDL's video on a display a player can see. A display server that is busy may refuse a
// connection for a moment (a loaded virtual display does), so it is asked again twice.
bool StartVideo(std::string& error) {
  for (int attempt = 1;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot open the display: ") + SDL_GetError();
    } else if (ShowsNothing()) {
      StopVideo();
      const char* display = std::getenv("DISPLAY");
      error = std::string("cannot open the display") + (display ? std::string(" ") + display : "");
    } else {
      return true;
    }
    if (attempt == 3) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

}  // namespace

std::unique_ptr<Frontend> OpenWindowFrontend(const WindowSettings& settings, std::string& error) {
  if (!HasDisplay()) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  // The game waits at its prompts for as long as the players like; the screen saver may come.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  IgnoreLateWakeUpErrors();
  if (!StartVideo(error)) return nullptr;
  int scale = settings.scale;
  if (scale <= 0) {
    SDL_Rect usable{0, 0, 4 * kScaleWidth, 4 * kScaleHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale = ScaleToFit(usable.w, usable.h);
  }
  // Shown once it is set up: full screen, if asked for, is set before the window first appears.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        scale * kScaleWidth, scale * kScaleHeight, flags);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    StopVideo();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kScaleWidth, kScaleHeight);
  SDL_Renderer* renderer = nullptr;
  if (!NoGraphicsProcessor()) {
    // Pauses set the pace, so no waiting for the monitor's refresh here.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer && DrawsOnProcessor(renderer)) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }
  if (!renderer) {
    // SDL would otherwise open an OpenGL context of its own just to decide how to copy the
    // window's memory to the screen, which costs as long as the rest of the start-up together.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window)) {
      error = std::string("cannot draw in a window: ") + SDL_GetError();
      SDL_DestroyWindow(window);
      StopVideo();
      return nullptr;
    }
  }
  return std::make_unique<WindowFrontend>(window, renderer, settings);
}

}  // namespace wren
