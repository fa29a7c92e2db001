/*
 * Shows the console's picture in an SDL window, either through SDL's renderer with a streaming
 * texture, or by painting into the window surface on the processor. Present records the screen,
 * cursor state and overlay so Redraw can repeat them. On the GPU path only changed rectangles are
 * uploaded, and the texture is optionally prescaled by whole numbers before the final smooth
 * scaling. TargetsLost and DeviceLost reset the cached state, so the next frame is drawn in full.
 */
#include "frontends/window/window_presenter.h"

#include <algorithm>
#include <string>

#include "frontends/picture/window_layout.h"
#include "platform/failure.h"

namespace wren {

WindowPresenter::WindowPresenter(SDL_Window* window, SDL_Renderer* renderer, const Palette& colours)
    : window_(window), renderer_(renderer), colours_(colours) {
  // Without a renderer, sharp_ stays false, so Prescaled is never used.
  if (renderer_) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    sharp_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    max_texture_ = std::min(info.max_texture_width, info.max_texture_height);
    // A renderer that reports no texture limit is taken to allow 4096 pixels on each side.
    if (max_texture_ <= 0) max_texture_ = 4096;
  }
}

WindowPresenter::~WindowPresenter() {
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  if (texture_) SDL_DestroyTexture(texture_);
}

bool WindowPresenter::Present(const Screen& screen, bool cursor_lit, const PadOverlay& overlay) {
  // Kept so that Redraw can show the same frame again.
  last_ = &screen;
  last_lit_ = cursor_lit;
  overlay_ = overlay;
  return renderer_ ? PresentWithRenderer(screen, cursor_lit) : PresentOnProcessor(screen, cursor_lit);
}

void WindowPresenter::Redraw() {
  // This comes first, so the drawn size can no longer match and the painter repaints everything,
  // making Present draw even when the picture is unchanged.
  TargetsLost();
  if (last_) {
    Present(*last_, last_lit_, overlay_);
  } else if (renderer_) {
    DrawTexture();
  }
}

void WindowPresenter::TargetsLost() {
  painter_.Forget();
  // No real drawable size is {-1, -1}, so the next renderer frame sees a new size.
  drawn_size_ = {-1, -1};
}

void WindowPresenter::DeviceLost() {
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  if (texture_) SDL_DestroyTexture(texture_);
  // Null pointers make the next frame create the texture again and upload the whole picture into
  // it.
  prescaled_ = texture_ = nullptr;
  picture_.Forget();
  TargetsLost();
}

std::pair<int, int> WindowPresenter::DrawableSize() const {
  int width = 0, height = 0;
  if (renderer_) {
    // The renderer's output size is in pixels, which on a high-density display can exceed the
    // window's size in screen coordinates.
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  } else {
    SDL_GetWindowSize(window_, &width, &height);
  }
  return {width, height};
}

// The picture is kept in a texture of its own size, and only the parts that changed go up to it;
// the scaling to the window is the GPU's work, every frame that shows something new.
bool WindowPresenter::PresentWithRenderer(const Screen& screen, bool cursor_lit) {
  const std::vector<PixelRect>& changed = picture_.Update(screen, cursor_lit, overlay_, colours_);
  const RgbImage& shown = picture();
  const bool new_size = DrawableSize() != drawn_size_;
  // An unchanged picture in an unchanged window shows nothing new.
  if (changed.empty() && !new_size) return false;
  // A new texture starts blank, so after a change of picture size the whole picture is uploaded,
  // not just the changed areas.
  if (!texture_ || texture_width_ != shown.width || texture_height_ != shown.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, shown.width,
                                 shown.height);
    if (!texture_) throw GameFailure(std::string("cannot draw in the window: ") + SDL_GetError());
    // Nearest-pixel scaling keeps edges hard when the texture is copied straight to the frame.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    texture_width_ = shown.width;
    texture_height_ = shown.height;
    Upload({{0, 0, shown.width, shown.height}});
  } else {
    Upload(changed);
  }
  DrawTexture();
  return true;
}

void WindowPresenter::Upload(const std::vector<PixelRect>& areas) {
  const RgbImage& shown = picture();
  for (const PixelRect& area : areas) {
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    // The picture is row-major with one uint32_t per pixel: in a 320-wide picture, an area at (10,
    // 2) starts at index 2 * 320 + 10 = 650, and each row is 1280 bytes.
    SDL_UpdateTexture(texture_, &rect, &shown.pixels[static_cast<size_t>(area.y) * shown.width + area.x],
                      shown.width * static_cast<int>(sizeof(uint32_t)));
  }
}

// The picture, scaled into the window: first by whole numbers with hard edges, then smoothly down
// to the 4:3 frame, so pixels stay sharp and all of one size.
void WindowPresenter::DrawTexture() {
  // Drawing goes to the window itself, never to a texture target.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const auto [width, height] = DrawableSize();
  if (texture_) {
    const Frame frame = FitFourByThree(width, height);
    const SDL_Rect target{frame.x, frame.y, frame.width, frame.height};
    SDL_Texture* source = Prescaled(frame);
    // Without a prescaled texture, the picture texture is scaled straight to the frame with
    // nearest pixels.
    SDL_RenderCopy(renderer_, source ? source : texture_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
  // Recorded so that the next Present sees no new size.
  drawn_size_ = {width, height};
}

SDL_Texture* WindowPresenter::Prescaled(const Frame& frame) {
  // Renderers without target textures cannot prescale.
  if (!sharp_) return nullptr;
  const Prescale p = SharpPrescale(texture_width_, texture_height_, frame);
  // With across 3 and down 4, a 320x200 texture prescales to 960x800.
  const int width = texture_width_ * p.across, height = texture_height_ * p.down;
  // Whole multiples of the picture need no smoothing: the hard-edged copy is the frame.
  if (width == frame.width && height == frame.height) return nullptr;
  // A prescale too large for the renderer falls back to the direct copy.
  if (width > max_texture_ || height > max_texture_) return nullptr;
  if (!prescaled_ || prescaled_width_ != width || prescaled_height_ != height) {
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    prescaled_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    // On failure prescaled_ is null, so the next frame tries again.
    if (!prescaled_) return nullptr;
    // Linear scaling smooths only the last step, from the whole multiple down to the frame.
    SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    prescaled_width_ = width;
    prescaled_height_ = height;
  }
  if (SDL_SetRenderTarget(renderer_, prescaled_) != 0) return nullptr;
  // Copying the whole texture into the whole target multiplies each pixel by whole numbers with
  // nearest scaling.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  // The target goes back to the window before DrawTexture copies the result.
  SDL_SetRenderTarget(renderer_, nullptr);
  return prescaled_;
}

// The same picture drawn by the painter straight into the window's memory, and only the
// rectangles it drew sent to the screen.
bool WindowPresenter::PresentOnProcessor(const Screen& screen, bool cursor_lit) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) throw GameFailure(std::string("cannot draw in the window: ") + SDL_GetError());
  // A window's memory made anew (after a change of size, say) holds nothing of the last frame.
  if (surface->pixels != surface_pixels_) painter_.Forget();
  surface_pixels_ = surface->pixels;
  // Only 0xRRGGBB windows are painted in place; any other pixel format is painted into converted_
  // and converted rectangle by rectangle.
  const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
  WindowPixels pixels{nullptr, surface->w, surface->w, surface->h};
  if (direct) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    pixels.pixels = static_cast<uint32_t*>(surface->pixels);
    // The surface pitch is in bytes, so dividing by 4 gives the row length in pixels, padding
    // included.
    pixels.pitch = surface->pitch / static_cast<int>(sizeof(uint32_t));
  } else {
    converted_.resize(static_cast<size_t>(surface->w) * surface->h);
    pixels.pixels = converted_.data();
  }
  const std::vector<PixelRect>& drawn = painter_.Paint(screen, cursor_lit, pixels, overlay_, colours_);
  // Unlocked before the early return, so the surface is never left locked.
  if (direct && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (drawn.empty()) return false;
  rects_.clear();
  for (const PixelRect& area : drawn) {
    rects_.push_back({area.x, area.y, area.width, area.height});
    if (direct) continue;
    // converted_ has rows exactly surface->w pixels long, so its offset uses the width rather than
    // the surface's pitch.
    const size_t start = static_cast<size_t>(area.y) * surface->w + area.x;
    SDL_ConvertPixels(area.width, area.height, SDL_PIXELFORMAT_RGB888, &converted_[start],
                      surface->w * static_cast<int>(sizeof(uint32_t)), surface->format->format,
                      static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(area.y) * surface->pitch +
                          static_cast<size_t>(area.x) * surface->format->BytesPerPixel,
                      surface->pitch);
  }
  // Only the rectangles the painter drew are sent to the screen.
  SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  return true;
}

}  // namespace wren
