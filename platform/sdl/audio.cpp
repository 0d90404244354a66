#include "platform/sdl/audio.h"

#include <SDL.h>

#include <atomic>

#include "platform/backend.h"

namespace {

constexpr float loudness = 0.15f;

SDL_AudioDeviceID device = 0;
bool tried = false;  // a machine without sound stays silent instead of retrying each beep
int sampleRate = 48000;
std::atomic<int> toneHz{0};
int playingHz = 0;  // read and written on the audio thread only
int phase = 0;      // the place in the period, out of sampleRate

void Fill(void*, Uint8* stream, int bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  int hz = toneHz.load();
  if (hz != playingHz) {
    playingHz = hz;
    phase = 0;
  }
  for (int i = 0; i < bytes / static_cast<int>(sizeof(float)); ++i) {
    if (hz == 0) {
      out[i] = 0.0f;
      continue;
    }
    out[i] = phase < sampleRate / 2 ? loudness : -loudness;
    phase += hz;
    if (phase >= sampleRate) phase -= sampleRate;
  }
}

bool Open() {
  if (tried) return device != 0;
  tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = Fill;
  SDL_AudioSpec have{};
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  sampleRate = have.freq;
  return true;
}

}  // namespace

void HostTone(int hz) {
  if (hz <= 0) {
    toneHz = 0;
    // Paused, the device stops asking for samples between beeps.
    if (device != 0) SDL_PauseAudioDevice(device, 1);
    return;
  }
  if (!Open()) return;
  toneHz = hz;
  SDL_PauseAudioDevice(device, 0);
}

void AudioClose() {
  if (device != 0) {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  device = 0;
  tried = false;
  toneHz = 0;
}
