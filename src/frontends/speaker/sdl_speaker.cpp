#include "frontends/speaker/sdl_speaker.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "host/standard_error_aside.h"

namespace wren {

namespace {

// 512 samples at 48 kHz is 11 ms a buffer: with the device's own buffer the first note of a
// stroke is heard well within 30 ms, and the audio thread wakes seldom.
constexpr int kRate = 48000;
constexpr int kBufferSamples = 512;
// How long past its due time a note may wait for a device that has stopped playing.
constexpr double kStallSeconds = 0.25;

using Seconds = std::chrono::duration<double>;

}  // namespace

SdlSpeaker::SdlSpeaker(int volume) : volume_(std::clamp(volume, 0, 100)) {
  // Alone (under the terminal) SDL must not take over Ctrl+C and the termination signals.
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  bool started = false;
  {
    StandardErrorAside filter;
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (!started) {
    GoSilent(SDL_GetError());
    return;
  }
  own_audio_ = true;
  available_ = true;
  // Opened now to find out whether there is sound at all; closed again a while into the title.
  if (OpenDevice()) free_at_ = Clock::now();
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

void SdlSpeaker::GoSilent(const char* why) {
  std::cerr << "wren-golf: no sound (" << why << "); the game plays silently\n";
  available_ = false;
  // Some audio drivers keep a thread of their own watching for devices; nothing is to come.
  if (own_audio_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    own_audio_ = false;
  }
}

bool SdlSpeaker::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlSpeaker::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  {
    StandardErrorAside filter;
    // Only the rate may differ: SDL converts format and channels for us.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  if (device_ == 0) {
    GoSilent(SDL_GetError());
    return false;
  }
  // The wave lives on between devices (nothing sounds when one closes); only a new rate makes
  // a new one.
  if (!wave_ || wave_->sample_rate() != have.freq) {
    wave_ = std::make_unique<SquareWave>(have.freq);
    wave_->SetVolume(volume_);
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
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

bool SdlSpeaker::Idle() {
  SDL_LockAudioDevice(device_);
  const bool idle = wave_->idle();
  SDL_UnlockAudioDevice(device_);
  return idle;
}

void SdlSpeaker::SetVolume(int volume) {
  volume_ = std::clamp(volume, 0, 100);
  if (!wave_) return;
  if (device_ != 0) SDL_LockAudioDevice(device_);
  wave_->SetVolume(volume_);
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

std::optional<double> SdlSpeaker::CloseWhenQuiet(double quiet) {
  if (device_ == 0) return std::nullopt;
  const auto now = Clock::now();
  const auto close_at = free_at_ + std::chrono::duration_cast<Clock::duration>(Seconds(quiet));
  if (now < close_at) return Seconds(close_at - now).count();
  // A device that plays late still has the last note's end to play; one that has stopped asking
  // for samples altogether is closed all the same.
  const auto stalled = close_at + std::chrono::duration_cast<Clock::duration>(Seconds(kStallSeconds));
  if (!Idle() && now < stalled) return 0.02;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  return std::nullopt;
}

void SdlSpeaker::Sound(const Note& note, const std::function<void(double)>& wait) {
  const auto now = Clock::now();
  const auto due = std::max(now, free_at_);
  free_at_ = due + std::chrono::duration_cast<Clock::duration>(Seconds(note.sounding + note.silent));

  if (available_ && device_ == 0) OpenDevice();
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
