#include "platform/window/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/failure.h"
#include "platform/render.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/sdl_speaker.h"
#include "platform/window/window_layout.h"

namespace wren {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A frame is on the screen for at least one refresh of a common monitor before a pause ends: a
// picture shown for less is never seen, and the title's ball moves one pixel per frame.
constexpr double kFrameSeconds = 1.0 / 60;

constexpr const char* kTitle = "Wren Memorial Miniature Golf";

class WindowFrontend final : public Frontend {
 public:
  WindowFrontend(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    sharp_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    max_texture_ = std::min(info.max_texture_width, info.max_texture_height);
    if (max_texture_ <= 0) max_texture_ = 4096;
    SDL_StartTextInput();
  }

  ~WindowFrontend() override {
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    if (picture_) SDL_DestroyTexture(picture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    speaker_.reset();
    // All of SDL, not just video: only a full quit lets go of its D-Bus connection.
    SDL_Quit();
  }

  void Present(const Screen& screen) override {
    RenderRgb(screen, image_);
    if (!picture_ || picture_width_ != image_.width || picture_height_ != image_.height) {
      if (picture_) SDL_DestroyTexture(picture_);
      picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   image_.width, image_.height);
      if (!picture_) throw GameFailure(std::string("cannot draw in the window: ") + SDL_GetError());
      SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
      picture_width_ = image_.width;
      picture_height_ = image_.height;
    }
    SDL_UpdateTexture(picture_, nullptr, image_.pixels.data(),
                      image_.width * static_cast<int>(sizeof(uint32_t)));
    Draw();
    shown_at_ = Clock::now();
  }

  bool CollectKeys(std::deque<Key>& queue, bool wait) override {
    Pump();
    while (wait && keys_.empty()) {
      SDL_Event event;
      if (!SDL_WaitEvent(&event))
        throw GameFailure(std::string("the window stopped answering: ") + SDL_GetError());
      Handle(event);
    }
    for (const Key& key : keys_) queue.push_back(key);
    keys_.clear();
    return true;
  }

  void DiscardKeys() override {
    // Window events still count (a close, full screen); only the keys are forgotten.
    Pump();
    keys_.clear();
  }

  void Sleep(double seconds) override {
    const auto deadline =
        std::max(Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(seconds)),
                 shown_at_ + std::chrono::duration_cast<Clock::duration>(Seconds(kFrameSeconds)));
    WaitUntil(deadline);
  }

  void Sound(const Note& note) override {
    speaker_->Sound(note, [this](double seconds) {
      WaitUntil(Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(seconds)));
    });
  }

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
      const double left = Seconds(deadline - now).count();
      if (left >= 0.001) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(left * 1000))) {
          Handle(event);
          Pump();
        }
      } else {
        std::this_thread::sleep_for(deadline - now);
      }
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
          Draw();
        }
        break;
      case SDL_KEYDOWN:
        if (IsFullScreenKey(event.key.keysym)) {
          if (!event.key.repeat) ToggleFullScreen();
        } else if (auto key = KeyWithoutText(event.key.keysym)) {
          keys_.push_back(*key);
        }
        break;
      case SDL_TEXTINPUT:
        // Alt+Enter types nothing, but some systems send a stray text for it; Alt is the window's.
        if (!(SDL_GetModState() & KMOD_ALT)) TextKeys(event.text.text, keys_);
        break;
      default:
        break;
    }
  }

  void ToggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    Draw();
  }

  // The last picture, scaled into the window: first by whole numbers with hard edges, then
  // smoothly down to the 4:3 frame, so pixels stay sharp and all of one size.
  void Draw() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (picture_) {
      int width = 0, height = 0;
      SDL_GetRendererOutputSize(renderer_, &width, &height);
      const Frame frame = FitFourByThree(width, height);
      const SDL_Rect target{frame.x, frame.y, frame.width, frame.height};
      SDL_Texture* source = Prescaled(frame);
      SDL_RenderCopy(renderer_, source ? source : picture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
  }

  SDL_Texture* Prescaled(const Frame& frame) {
    if (!sharp_) return nullptr;
    const Prescale p = SharpPrescale(picture_width_, picture_height_, frame);
    const int width = picture_width_ * p.across, height = picture_height_ * p.down;
    if (width > max_texture_ || height > max_texture_) return nullptr;
    if (!prescaled_ || prescaled_width_ != width || prescaled_height_ != height) {
      if (prescaled_) SDL_DestroyTexture(prescaled_);
      prescaled_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
      if (!prescaled_) return nullptr;
      SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
      prescaled_width_ = width;
      prescaled_height_ = height;
    }
    if (SDL_SetRenderTarget(renderer_, prescaled_) != 0) return nullptr;
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    return prescaled_;
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool sharp_ = false;
  int max_texture_ = 0;
  RgbImage image_;
  SDL_Texture* picture_ = nullptr;
  int picture_width_ = 0, picture_height_ = 0;
  SDL_Texture* prescaled_ = nullptr;
  int prescaled_width_ = 0, prescaled_height_ = 0;
  std::deque<Key> keys_;
  Clock::time_point shown_at_{};
  bool closing_ = false;
  std::unique_ptr<SdlSpeaker> speaker_ = std::make_unique<SdlSpeaker>();
};

bool HasDisplay() {
  // Without a display server SDL could take over the console itself (KMS), which a player on a
  // text terminal does not want; asking for a driver by name is the way to get that.
  if (std::getenv("SDL_VIDEODRIVER")) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

std::unique_ptr<Frontend> OpenWindowFrontend(const WindowSettings& settings, std::string& error) {
  if (!HasDisplay()) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  // The game waits at its prompts for as long as the players like; the screen saver may come.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open the display: ") + SDL_GetError();
    return nullptr;
  }
  int scale = settings.scale;
  if (scale <= 0) {
    SDL_Rect usable{0, 0, 4 * kScaleWidth, 4 * kScaleHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale = ScaleToFit(usable.w, usable.h);
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        scale * kScaleWidth, scale * kScaleHeight, flags);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kScaleWidth, kScaleHeight);
  if (settings.fullscreen) SDL_ShowCursor(SDL_DISABLE);
  // Pauses set the pace, so no waiting for the monitor's refresh here.
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = std::string("cannot draw in a window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_unique<WindowFrontend>(window, renderer);
}

}  // namespace wren
