#pragma once

#include <cstdint>

#include "NUtilVector.h"

class QELTAudioBuffer;
struct SDL_mutex;

// The software mixer: the device callback sums every playing buffer of the active list into the
// device's 44100 Hz signed 16-bit stereo stream. Its state is static; the audio manager keeps one
// object as the sign that the mixer has been started.
class QELTAudioMixer
{
public:
	// Creates the mixer mutex, once per process: it must exist before the device opens, and the
	// device may call back until it is closed, so it is never destroyed.
	void Init();

	// The device callback: the output of len bytes (len / 4 frames, left then right, signed 16-bit
	// little-endian) is the clamped sum of every playing buffer, in list order. Holds the mixer
	// mutex for the whole call; allocates nothing.
	static void MixerFunc(void* userData, uint8_t* output, int len);

	// Guards the active list and every field of every buffer.
	static SDL_mutex* hMixerMutex;
	// Every buffer from creation to release, in creation order; not owned.
	static NUtilVector<QELTAudioBuffer*> ActiveBuffers;
};
