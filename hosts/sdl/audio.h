// The speaker: a square wave on the audio device. HostTone lives here; AudioRest is called by the
// event pump before each wait, AudioClose by the host's close.
#pragma once

void AudioRest();  // closes a device that has been silent for a while, so an idle game sleeps
int AudioMsToRest();  // how long until AudioRest has a device to close; negative for never
void AudioClose();
