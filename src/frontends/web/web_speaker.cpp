#include "frontends/web/web_speaker.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/square_wave.h"

namespace wren {

namespace {

// How long past its due time a note may wait for audio that has stopped playing.
constexpr double kStallSeconds = 0.25;

WebSpeaker* the_speaker = nullptr;

double Now() {
  return emscripten_get_now() / 1000;
}

// The page's audio's sample rate once it runs, else 0; wakes it if it sleeps between sounds.
EM_JS(int, wren_audio_rate, (), { return Module.wren.audioRate(); });

}  // namespace

WebSpeaker::WebSpeaker() {
  the_speaker = this;
}

WebSpeaker::~WebSpeaker() {
  if (the_speaker == this) the_speaker = nullptr;
}

uint64_t WebSpeaker::started() const {
  return wave_ ? wave_->started() : 0;
}

const float* WebSpeaker::Render(int count) {
  if (!wave_ || wave_->idle() || count <= 0) return nullptr;
  if (count > capacity_) {
    samples_ = std::make_unique<float[]>(static_cast<size_t>(count));
    capacity_ = count;
  }
  wave_->Render(samples_.get(), count);
  return samples_.get();
}

void WebSpeaker::Sound(const Note& note, const std::function<void(double)>& wait) {
  const double due = std::max(Now(), free_at_);
  free_at_ = due + note.sounding + note.silent;

  const int rate = wren_audio_rate();
  if (rate > 0 && (!wave_ || wave_->sample_rate() != rate)) wave_ = std::make_unique<SquareWave>(rate);
  if (rate <= 0) {
    for (double t = Now(); t < due; t = Now()) wait(due - t);
    return;
  }
  // The note goes into the queue at once, so that it follows the one before without a gap; the
  // call returns when the audio has begun to play it.
  const uint64_t number = wave_->Queue(note);
  const double give_up = due + kStallSeconds;
  for (double t = Now(); started() < number && t < give_up; t = Now()) {
    wait(std::min(0.004, std::max(due - t, 0.001)));
  }
}

}  // namespace wren

// Called by the page's audio for each block of samples.
extern "C" EMSCRIPTEN_KEEPALIVE const float* wren_web_audio_render(int count) {
  return wren::the_speaker ? wren::the_speaker->Render(count) : nullptr;
}
