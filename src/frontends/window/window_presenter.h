// The console's picture in an SDL window, on a GPU through SDL's renderer or on the processor
// straight into the window's memory. A frame sends only what changed since the one before: the
// parts of the picture the display's memory says changed, scaled and sent as rectangles (on the
// processor) or uploaded into that part of the texture (on a GPU). Everything is drawn again when
// the window's size changed, it was uncovered, or its memory or device was lost.
#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

#include "frontends/pad/overlaid_picture.h"
#include "frontends/picture/processor_painter.h"
#include "frontends/picture/window_layout.h"
#include "platform/render.h"
#include "platform/screen.h"

namespace wren {

class WindowPresenter {
 public:
  // Without a renderer the picture is drawn on the processor into the window's own memory. The
  // course is shown in `colours`.
  WindowPresenter(SDL_Window* window, SDL_Renderer* renderer, const Palette& colours = kClassicPalette);
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Shows the display, its text cursor with it when `cursor_lit` and the pad player's `overlay`
  // over it. False when nothing had changed, so that nothing new was shown.
  bool Present(const Screen& screen, bool cursor_lit, const PadOverlay& overlay = {});

  // Draws the last picture again in full: the window was uncovered or changed its size.
  void Redraw();
  // What the screen showed may be gone (SDL_RENDER_TARGETS_RESET): the next frame is drawn in full.
  void TargetsLost();
  // The renderer's device was lost with its textures (SDL_RENDER_DEVICE_RESET).
  void DeviceLost();

  // The window's size in drawable pixels, as the picture is fitted into it.
  std::pair<int, int> DrawableSize() const;

 private:
  bool PresentWithRenderer(const Screen& screen, bool cursor_lit);
  bool PresentOnProcessor(const Screen& screen, bool cursor_lit);
  const RgbImage& picture() const { return picture_.picture(); }
  void Upload(const std::vector<PixelRect>& areas);
  void DrawTexture();
  SDL_Texture* Prescaled(const Frame& frame);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  const Screen* last_ = nullptr;  // the console's display, which outlives every frame
  bool last_lit_ = false;
  PadOverlay overlay_;
  Palette colours_;

  // On a GPU: the picture in memory and in a texture, the changes between them.
  bool sharp_ = false;
  int max_texture_ = 0;
  OverlaidPicture picture_;
  std::pair<int, int> drawn_size_{-1, -1};
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0, texture_height_ = 0;
  SDL_Texture* prescaled_ = nullptr;
  int prescaled_width_ = 0, prescaled_height_ = 0;

  // On the processor.
  ProcessorPainter painter_;
  const void* surface_pixels_ = nullptr;  // the window memory painted last
  std::vector<uint32_t> converted_;       // for a window whose pixels are not 0xRRGGBB
  std::vector<SDL_Rect> rects_;
};

}  // namespace wren
