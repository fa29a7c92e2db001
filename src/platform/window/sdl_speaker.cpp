#include "platform/window/sdl_speaker.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "platform/square_wave.h"

namespace wren {

namespace {

// 512 samples at 48 kHz is 11 ms a buffer: with the device's own buffer the first note of a
// stroke is heard well within 30 ms, and the audio thread wakes seldom.
constexpr int kRate = 48000;
constexpr int kBufferSamples = 512;
// How long past its due time a note may wait for a device that has stopped playing.
constexpr double kStallSeconds = 0.25;

}  // namespace

SdlSpeaker::SdlSpeaker() {
  // Alone (under the terminal) SDL must not take over Ctrl+C and the termination signals.
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "wren-golf: no sound (" << SDL_GetError() << "); the game plays silently\n";
    return;
  }
  own_audio_ = true;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlSpeaker::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the rate may differ: SDL converts format and channels for us.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    std::cerr << "wren-golf: no sound (" << SDL_GetError() << "); the game plays silently\n";
    return;
  }
  wave_ = std::make_unique<SquareWave>(have.freq);
  SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (!own_audio_) return;
  // Used alone (under the terminal), the speaker is all of SDL and closes all of it.
  if (SDL_WasInit(SDL_INIT_EVERYTHING & ~(SDL_INIT_AUDIO | SDL_INIT_EVENTS)) == 0) {
    SDL_Quit();
  } else {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlSpeaker::Fill(void* self, uint8_t* stream, int bytes) {
  auto* speaker = static_cast<SdlSpeaker*>(self);
  speaker->wave_->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

uint64_t SdlSpeaker::Started() {
  SDL_LockAudioDevice(device_);
  const uint64_t started = wave_->started();
  SDL_UnlockAudioDevice(device_);
  return started;
}

void SdlSpeaker::Sound(const Note& note, const std::function<void(double)>& wait) {
  using Seconds = std::chrono::duration<double>;
  const auto now = Clock::now();
  const auto due = std::max(now, free_at_);
  free_at_ = due + std::chrono::duration_cast<Clock::duration>(Seconds(note.sounding + note.silent));

  if (device_ == 0) {
    for (auto t = Clock::now(); t < due; t = Clock::now()) wait(Seconds(due - t).count());
    return;
  }
  // The note goes into the device's queue at once, so that it follows the one before without a
  // gap; the call returns when the device has begun to play it.
  SDL_LockAudioDevice(device_);
  const uint64_t number = wave_->Queue(note);
  SDL_UnlockAudioDevice(device_);
  const auto give_up = due + std::chrono::duration_cast<Clock::duration>(Seconds(kStallSeconds));
  while (Started() < number) {
    const auto t = Clock::now();
    if (t >= give_up) break;
    // Short steps: the device reports a note's start only when it fills its next buffer.
    wait(std::min(0.002, std::max(Seconds(due - t).count(), 0.0005)));
  }
}

}  // namespace wren
