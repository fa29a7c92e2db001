#include "frontends/web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/pad/pad_overlay.h"
#include "frontends/pad/pad_player.h"
#include "frontends/pad/polled_pads.h"
#include "frontends/picture/processor_painter.h"
#include "frontends/touch/touch_player.h"
#include "frontends/web/dom_keys.h"
#include "frontends/web/web_speaker.h"
#include "platform/failure.h"
#include "platform/render.h"

namespace wren {

namespace {

// A frame is on the screen for at least one refresh of a common monitor before a pause ends, as
// in the window: the title's ball moves one pixel per frame, 60 pixels a second.
constexpr double kFrameSeconds = 1.0 / 60;
// A wait ends at the first animation frame from its end on; one that comes up to this much before
// the end counts too, so that a frame due at the next refresh is not held back for one more.
constexpr double kEarly = 0.002;
// The longest the game runs without letting the page handle its events.
constexpr double kBusySeconds = 0.05;

double Now() {
  return emscripten_get_now() / 1000;
}

// The page's side of these (Module.wren) is in page.js.
EM_ASYNC_JS(void, wren_next_frame, (), { await Module.wren.nextFrame(); });
EM_ASYNC_JS(void, wren_next_event, (), { await Module.wren.nextEvent(); });
EM_ASYNC_JS(void, wren_yield, (double milliseconds), { await Module.wren.pause(milliseconds); });
EM_JS(void, wren_canvas_size, (int* width, int* height), {
  const size = Module.wren.canvasSize();
  HEAP32[width >> 2] = size[0];
  HEAP32[height >> 2] = size[1];
});
// Puts `count` rectangles (x, y, width, height each, at `rects`) on a canvas of `width` x `height`,
// their pixels one after another at `rgba`.
EM_JS(void, wren_draw, (const uint8_t* rgba, const int* rects, int count, int width, int height),
      { Module.wren.draw(rgba, rects, count, width, height); });
// The touch controls to show beside the picture (TouchPanel); `wait` is the name of what they are for.
EM_JS(void, wren_touch_panel,
      (int shown, const char* wait, int strength, const char* choices, int digits, int answer), {
        Module.wren.touchPanel({
          shown : shown != 0,
          wait : UTF8ToString(wait),
          strength : strength,
          choices : UTF8ToString(choices),
          digits : digits != 0,
          answer : answer
        });
      });

// What the touch controls are for, as the page names it.
const char* WaitName(WaitKind kind) {
  switch (kind) {
    case WaitKind::AnyKey:
      return "any";
    case WaitKind::Aim:
      return "aim";
    case WaitKind::OneKey:
      return "hidden";
    case WaitKind::Answer:
      return "answer";
    case WaitKind::None:
    case WaitKind::Keyboard:
      break;
  }
  return "none";
}

class WebFrontend;
WebFrontend* the_frontend = nullptr;

class WebFrontend final : public Frontend {
 public:
  explicit WebFrontend(const WebSettings& settings)
      : fast_(settings.fast_replay), colours_(settings.palette) {
    the_frontend = this;
  }
  ~WebFrontend() override {
    if (the_frontend == this) the_frontend = nullptr;
  }

  void Present(const Screen& screen) override {
    screen_ = &screen;
    presented_overlay_ = pad_.overlay();
    if (fast_) {
      // Jumping through a replay, only the frames the page gets to show are drawn.
      stale_ = true;
      return;
    }
    // A frame in which nothing changed costs nothing: waiting at a question, say.
    if (!Draw()) return;
    // Frames follow each other 1/60 s apart on the average, whatever the monitor's refresh rate;
    // a frame that comes late (a busy or hidden page) sets the time anew.
    frame_due_ = std::max(frame_due_ + kFrameSeconds, Now() + kFrameSeconds / 2);
  }

  void Awaiting(const KeyWait& wait) override {
    wait_ = wait;
    pad_.Await(wait);
    touch_.Await(wait);
    ShowTouchPanel();
  }

  bool CollectKeys(std::deque<Key>& queue, bool wait) override {
    // The game reads the keyboard itself only once a replay's keys are used up.
    fast_ = false;
    EndWhenAsked();
    Redraw();
    if (wait) {
      while (keys_.empty()) {
        wren_next_event();
        EndWhenAsked();
        Redraw();
      }
      last_yield_ = Now();
    } else if (Now() - last_yield_ > kBusySeconds) {
      Yield();
    }
    for (const Key& key : keys_) queue.push_back(key);
    keys_.clear();
    return true;
  }

  void DiscardKeys() override { keys_.clear(); }

  void Sleep(double seconds) override {
    EndWhenAsked();
    if (fast_) {
      if (Now() - last_yield_ > kBusySeconds) Yield();
      return;
    }
    WaitUntil(std::max(Now() + seconds, frame_due_));
  }

  void Sound(const Note& note) override {
    if (fast_) return;
    speaker_.Sound(note, [this](double seconds) {
      wren_yield(seconds * 1000);
      last_yield_ = Now();
      Redraw();
    });
  }

  // A key event from the page, while the game is waiting or running.
  DomKeyUse TakeKeyEvent(const DomKeyEvent& event) {
    const DomKeyUse use = TranslateDomKey(event, keys_, wait_.kind == WaitKind::Aim);
    if (use != DomKeyUse::kNone) {
      pad_.KeyboardUsed();
      touch_.OtherInputUsed();
      ShowTouchPanel();
    }
    return use;
  }

  // What the player did by touch (TouchPlayer::Handle): the number of keys it typed.
  int TakeTouch(std::string_view what, bool down, std::string_view text) {
    if (!touch_.Handle(what, down, text, Now())) return 0;
    // The pad's drawings go; the game is woken for every touch, and draws the picture without them.
    pad_.KeyboardUsed();
    const size_t before = keys_.size();
    touch_.TakeKeys(keys_);
    ShowTouchPanel();
    return static_cast<int>(keys_.size() - before);
  }

  // A look at a pad (or its leaving): true when it typed a key or changed the pad's drawings, so
  // that the page wakes the game.
  bool TakePadLook(int pad, const PadLook* look) {
    if (look) {
      pads_.Saw(pad, *look, Now(), pad_);
    } else {
      pads_.Gone(pad, pad_);
    }
    pad_.Tick(Now());
    if (pad_.overlay().shown) {
      touch_.OtherInputUsed();
      ShowTouchPanel();
    }
    const size_t before = keys_.size();
    pad_.TakeKeys(keys_);
    return keys_.size() != before || pad_.quit_asked() || pad_.overlay() != presented_overlay_;
  }

  // The course's colours, chosen on the page.
  void SetPalette(const Palette& colours) {
    colours_ = colours;
    if (screen_) Present(*screen_);
  }

 private:
  // Lets the page draw and handle its events until `end`, an animation frame at a time.
  void WaitUntil(double end) {
    if (Now() >= end - kEarly && Now() - last_yield_ > kBusySeconds) Yield();
    while (Now() < end - kEarly) {
      wren_next_frame();
      last_yield_ = Now();
      Redraw();
    }
  }

  void Yield() {
    wren_yield(0);
    last_yield_ = Now();
    Redraw();
  }

  std::pair<int, int> CanvasSize() const {
    int width = 0, height = 0;
    wren_canvas_size(&width, &height);
    return {width, height};
  }

  // Draws a picture not drawn yet, or everything again when the page has changed size, or what the
  // pad's drawings changed.
  void Redraw() {
    if (screen_ && pad_.overlay() != presented_overlay_) Present(*screen_);
    if (stale_ || CanvasSize() != painted_size_) Draw();
  }

  // Tells the page the touch controls to show, when they changed.
  void ShowTouchPanel() {
    const TouchPanel& panel = touch_.panel();
    if (panel == shown_panel_) return;
    shown_panel_ = panel;
    wren_touch_panel(panel.shown, WaitName(panel.wait), panel.strength, panel.choices.c_str(), panel.digits,
                     panel.answer);
  }

  // Start and Back together on a pad where the game has no key to end it: the game ends as "q" ends it.
  void EndWhenAsked() {
    if (pad_.quit_asked()) throw GameExit{0};
  }

  // Puts on the canvas the parts of the picture that changed since it was last drawn, all of it
  // when its size changed; false when nothing changed.
  bool Draw() {
    stale_ = false;
    const auto [width, height] = CanvasSize();
    if (!screen_ || width <= 0 || height <= 0) return false;
    painted_size_ = {width, height};
    pixels_.resize(static_cast<size_t>(width) * height);
    const std::vector<PixelRect>& drawn =
        painter_.Paint(*screen_, false, {pixels_.data(), width, width, height}, presented_overlay_, colours_);
    if (drawn.empty()) return false;
    rects_.clear();
    rgba_.clear();
    for (const PixelRect& area : drawn) {
      rects_.insert(rects_.end(), {area.x, area.y, area.width, area.height});
      for (int y = area.y; y < area.y + area.height; ++y) {
        const uint32_t* row = &pixels_[static_cast<size_t>(y) * width + area.x];
        // The canvas takes bytes red, green, blue, alpha: 0xAABBGGRR in the machine's byte order.
        for (int x = 0; x < area.width; ++x) {
          const uint32_t p = row[x];
          rgba_.push_back(0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF));
        }
      }
    }
    wren_draw(reinterpret_cast<const uint8_t*>(rgba_.data()), rects_.data(), static_cast<int>(drawn.size()),
              width, height);
    return true;
  }

  bool fast_;
  const Screen* screen_ = nullptr;  // the display presented last
  bool stale_ = false;              // the picture presented last is not on the page yet
  std::pair<int, int> painted_size_;
  ProcessorPainter painter_;
  std::vector<uint32_t> pixels_;  // the canvas's picture, 0xRRGGBB
  std::vector<int> rects_;
  std::vector<uint32_t> rgba_;  // the pixels of the rectangles to put on the canvas
  std::deque<Key> keys_;
  Palette colours_ = kClassicPalette;
  KeyWait wait_;
  PadPlayer pad_;
  PolledPads pads_;
  PadOverlay presented_overlay_;
  TouchPlayer touch_;
  std::optional<TouchPanel> shown_panel_;
  double frame_due_ = 0;
  double last_yield_ = 0;
  WebSpeaker speaker_;
};

}  // namespace

std::unique_ptr<Frontend> OpenWebFrontend(const WebSettings& settings) {
  return std::make_unique<WebFrontend>(settings);
}

}  // namespace wren

// The page hands over each keydown: 0 when it is not the game's (the browser keeps it), 1 when the
// game takes it, 2 for the full-screen key.
extern "C" EMSCRIPTEN_KEEPALIVE int wren_web_key(const char* code, const char* key, int modifiers) {
  if (!wren::the_frontend) return 0;
  const wren::DomKeyEvent event{code,
                                key,
                                (modifiers & 1) != 0,
                                (modifiers & 2) != 0,
                                (modifiers & 4) != 0,
                                (modifiers & 8) != 0,
                                (modifiers & 16) != 0};
  return static_cast<int>(wren::the_frontend->TakeKeyEvent(event));
}

// The page hands over each look at a pad on its animation frames (Gamepad API): the pressed buttons
// as bits, the left stick, whether its buttons follow the standard mapping, and its name when it is
// new (else null); with `connected` 0 the pad has gone. 1 when the game is to be woken.
extern "C" EMSCRIPTEN_KEEPALIVE int wren_web_pad(int pad, int connected, int standard, unsigned pressed,
                                                 double x, double y, const char* name) {
  if (!wren::the_frontend) return 0;
  if (!connected) return wren::the_frontend->TakePadLook(pad, nullptr);
  const wren::PadLook look{standard != 0, pressed, x, y, name ? name : ""};
  return wren::the_frontend->TakePadLook(pad, &look);
}

// The page hands over what the player did by touch (TouchPlayer::Handle names it): `what` touched,
// whether it went `down` or up, and the text it carries (the answer field's, an answer's button's).
// The number of keys it typed; the page wakes the game after every touch.
extern "C" EMSCRIPTEN_KEEPALIVE int wren_web_touch(const char* what, int down, const char* text) {
  if (!wren::the_frontend) return 0;
  return wren::the_frontend->TakeTouch(what ? what : "", down != 0, text ? text : "");
}

// The page's setting of the course's colours: 1 for the clear ones, 0 for the classic.
extern "C" EMSCRIPTEN_KEEPALIVE void wren_web_palette(int clear) {
  if (wren::the_frontend) wren::the_frontend->SetPalette(clear ? wren::kClearPalette : wren::kClassicPalette);
}
