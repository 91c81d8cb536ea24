#pragma once

#include <cstdint>
#include <vector>

// Plays the output device and the music thread by hand, both on the calling thread: no device
// opens and no thread starts, so every sample comes out the same on every run and rendering runs
// as fast as it can. Tools render tunes to files with it, tests compare exact samples and
// benchmarks time the synthesizer through it.
//
// The device takes blocks of BLOCK_FRAMES frames, as the real one asks for. A music-thread pass runs
// before the first block and then once per pass period, the stream length times its update
// fraction counted in whole blocks (every fifth block with the defaults), as the music thread
// sleeps between its passes.
class NOfflineAudio
{
public:
	static const uint32_t BLOCK_FRAMES = 1024;

	// Starts the mixer, as the audio manager's init does, but opens no device.
	NOfflineAudio();

	// Appends the device's output of the given number of blocks: signed 16-bit little-endian frames,
	// left then right, as the device is handed them.
	void Render(uint32_t blocks, std::vector<uint8_t>& output);
	// The blocks from one pass to the next with the audio manager's current settings; at least 1.
	static uint32_t BlocksPerPass();

private:
	// Blocks still to play before the next pass.
	uint32_t blocksUntilPass = 0;
};
