// The speaker: a square wave on the audio device. HostTone lives here; called by the host's close.
#pragma once

void AudioClose();
