#include "hosts/sdl/audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "pc/host.h"

namespace {

using Clock = std::chrono::steady_clock;

// Long enough that beeps in a row reuse the device, short enough that idling soon stops it.
constexpr auto restAfter = std::chrono::seconds(2);

SDL_AudioDeviceID device = 0;
bool unavailable = false;  // a machine without sound stays silent instead of retrying each beep
Clock::time_point silentSince;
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
    out[i] = phase < sampleRate / 2 ? hostToneLoudness : -hostToneLoudness;
    phase += hz;
    if (phase >= sampleRate) phase -= sampleRate;
  }
}

void Silent(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card alsa-lib writes every failed lookup to stderr; the beep just stays silent.
void QuietAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (alsa == nullptr) return;
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(Silent);
}

bool Open() {
  if (!unavailable) QuietAlsa();
  if (unavailable || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    unavailable = true;
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = Fill;
  SDL_AudioSpec have{};
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unavailable = true;
    return false;
  }
  sampleRate = have.freq;
  return true;
}

void CloseDevice() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device = 0;
}

}  // namespace

void AudioTone(int hz) {
  if (hz <= 0) {
    toneHz = 0;
    if (device == 0) return;
    // Paused, the device plays silence at once.
    SDL_PauseAudioDevice(device, 1);
    silentSince = Clock::now();
    return;
  }
  if (device == 0 && !Open()) return;
  toneHz = hz;
  SDL_PauseAudioDevice(device, 0);
}

void AudioRest() {
  if (device != 0 && toneHz == 0 && Clock::now() - silentSince >= restAfter) CloseDevice();
}

int AudioMsToRest() {
  if (device == 0 || toneHz != 0) return -1;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(silentSince + restAfter - Clock::now());
  return std::max(static_cast<int>(left.count()), 0);
}

void AudioClose() {
  CloseDevice();
  unavailable = false;
  toneHz = 0;
}
