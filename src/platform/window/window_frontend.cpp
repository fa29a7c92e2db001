#include "platform/window/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "platform/render.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/sdl_speaker.h"
#include "platform/window/sharp_scale.h"
#include "platform/window/window_layout.h"
#include "platform/window/window_pointer.h"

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
  // Without a renderer the picture is drawn on the processor into the window's own memory.
  WindowFrontend(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    if (renderer_) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer_, &info);
      sharp_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
      max_texture_ = std::min(info.max_texture_width, info.max_texture_height);
      if (max_texture_ <= 0) max_texture_ = 4096;
    }
    SDL_StartTextInput();
  }

  ~WindowFrontend() override {
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    if (picture_) SDL_DestroyTexture(picture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    speaker_.reset();
    // All of SDL, not just video: only a full quit lets go of its D-Bus connection.
    SDL_Quit();
  }

  void Present(const Screen& screen) override {
    RenderRgb(screen, next_);
    // The game presents at every pause, also when nothing has moved: the picture on the screen
    // stays as it is then, and a machine that draws on its processor stays idle.
    if (drawn_ && DrawableSize() == drawn_size_ && next_.width == image_.width &&
        next_.height == image_.height && next_.pixels == image_.pixels) {
      return;
    }
    std::swap(image_, next_);
    if (renderer_) Upload();
    Draw();
    shown_at_ = Clock::now();
  }

  bool CollectKeys(std::deque<Key>& queue, bool wait) override {
    Pump();
    while (wait && keys_.empty() && !pointer_moved_) {
      SDL_Event event;
      if (!SDL_WaitEvent(&event))
        throw GameFailure(std::string("the window stopped answering: ") + SDL_GetError());
      Handle(event);
    }
    pointer_moved_ = false;
    for (const Key& key : keys_) queue.push_back(key);
    keys_.clear();
    return true;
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
      case SDL_RENDER_TARGETS_RESET:
        // The picture on the screen may be gone: the next frame is drawn even if unchanged.
        drawn_ = false;
        break;
      case SDL_RENDER_DEVICE_RESET:
        // The textures went with the device; the next frame makes them again.
        if (prescaled_) SDL_DestroyTexture(prescaled_);
        if (picture_) SDL_DestroyTexture(picture_);
        prescaled_ = picture_ = nullptr;
        drawn_ = false;
        break;
      case SDL_KEYDOWN:
        if (IsFullScreenKey(event.key.keysym)) {
          if (!event.key.repeat) ToggleFullScreen();
        } else if (auto key = KeyWithoutText(event.key.keysym)) {
          keys_.push_back(*key);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        if (pointer_on_) Point(event);
        break;
      case SDL_TEXTINPUT:
        // Alt+Enter types nothing, but some systems send a stray text for it; Alt is the window's.
        if (!(SDL_GetModState() & KMOD_ALT)) TextKeys(event.text.text, keys_);
        break;
      default:
        break;
    }
  }

  // A mouse event over the picture last presented, in its pixels.
  void Point(const SDL_Event& event) {
    if (image_.width == 0) return;
    const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
    const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
    // The window's points may be fewer than its drawable pixels (high-density displays).
    int points_across = 0, points_down = 0;
    SDL_GetWindowSize(window_, &points_across, &points_down);
    const auto [width, height] = DrawableSize();
    if (points_across <= 0 || points_down <= 0) return;
    const PicturePoint at = PictureAt(FitFourByThree(width, height), image_.width, image_.height,
                                      (x + 0.5) * width / points_across, (y + 0.5) * height / points_down);
    const auto pointer = PointerOfSdlEvent(event, SDL_GetModState() & KMOD_SHIFT, at);
    if (!pointer) return;
    // Nobody may be reading them for a while (a game played from the editor): the newest are kept.
    constexpr size_t kKept = 256;
    if (pointer_.size() >= kKept) pointer_.pop_front();
    pointer_.push_back(*pointer);
    pointer_moved_ = true;
  }

  void ToggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    Draw();
  }

  void Upload() {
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
  }

  std::pair<int, int> DrawableSize() const {
    int width = 0, height = 0;
    if (renderer_) {
      SDL_GetRendererOutputSize(renderer_, &width, &height);
    } else {
      SDL_GetWindowSize(window_, &width, &height);
    }
    return {width, height};
  }

  void Draw() {
    drawn_size_ = renderer_ ? DrawWithRenderer() : DrawOnProcessor();
    drawn_ = true;
  }

  // The last picture, scaled into the window: first by whole numbers with hard edges, then
  // smoothly down to the 4:3 frame, so pixels stay sharp and all of one size.
  std::pair<int, int> DrawWithRenderer() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (picture_) {
      const Frame frame = FitFourByThree(width, height);
      const SDL_Rect target{frame.x, frame.y, frame.width, frame.height};
      SDL_Texture* source = Prescaled(frame);
      SDL_RenderCopy(renderer_, source ? source : picture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
    return {width, height};
  }

  // The same picture drawn by SharpScaler straight into the window's memory: one pass, where a
  // renderer on the processor would make two and copy the result once more.
  std::pair<int, int> DrawOnProcessor() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) throw GameFailure(std::string("cannot draw in the window: ") + SDL_GetError());
    const Frame frame = FitFourByThree(surface->w, surface->h);
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
    uint32_t* out = nullptr;
    int pitch = surface->w;
    if (direct) {
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      out = static_cast<uint32_t*>(surface->pixels);
      pitch = surface->pitch / static_cast<int>(sizeof(uint32_t));
    } else {
      converted_.resize(static_cast<size_t>(surface->w) * surface->h);
      out = converted_.data();
    }
    scaler_.Scale(image_, frame, out, pitch, surface->w, surface->h);
    if (direct) {
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
      SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_RGB888, converted_.data(),
                        surface->w * static_cast<int>(sizeof(uint32_t)), surface->format->format,
                        surface->pixels, surface->pitch);
    }
    SDL_UpdateWindowSurface(window_);
    return {surface->w, surface->h};
  }

  SDL_Texture* Prescaled(const Frame& frame) {
    if (!sharp_) return nullptr;
    const Prescale p = SharpPrescale(picture_width_, picture_height_, frame);
    const int width = picture_width_ * p.across, height = picture_height_ * p.down;
    // Whole multiples of the picture need no smoothing: the hard-edged copy is the frame.
    if (width == frame.width && height == frame.height) return nullptr;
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
  RgbImage image_, next_;  // the picture drawn last, and the one being made
  bool drawn_ = false;
  std::pair<int, int> drawn_size_;
  SharpScaler scaler_;
  std::vector<uint32_t> converted_;  // for a window whose pixels are not 0xRRGGBB
  SDL_Texture* picture_ = nullptr;
  int picture_width_ = 0, picture_height_ = 0;
  SDL_Texture* prescaled_ = nullptr;
  int prescaled_width_ = 0, prescaled_height_ = 0;
  std::deque<Key> keys_;
  bool pointer_on_ = false;     // someone reads the pointer: its events are kept
  bool pointer_moved_ = false;  // a pointer event came since the last collection of keys
  std::deque<PointerEvent> pointer_;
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
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
  }
  return std::make_unique<WindowFrontend>(window, renderer);
}

}  // namespace wren
