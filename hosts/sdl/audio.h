// The speaker: a square wave on the audio device. AudioTone is called by HostTone, AudioRest by
// the event pump before each wait, AudioClose by the host's close.
#pragma once

void AudioTone(int hz);  // 0 silences
void AudioRest();  // closes a device that has been silent for a while, so an idle game sleeps
int AudioMsToRest();  // how long until AudioRest has a device to close; negative for never
void AudioClose();
