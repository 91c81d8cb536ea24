#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FreshAudioMgr.h"
#include "NMSTune.h"
#include "NOfflineAudio.h"
#include "NStreamingAudio_NMS.h"
#include "OfflineHeard.h"
#include "SynthTunes.h"

// The synthesizer as the game loads it ("MultiSynth", streamed), played through the offline device
// on the test's own thread: no device, no music thread, the C library's generator seeded.
class SynthFixture : public FreshAudioMgr
{
protected:
	static constexpr uint32_t BLOCK = NOfflineAudio::BLOCK_FRAMES;
	// Samples in the ring at the default stream length of 0.5 s.
	static constexpr uint32_t RING = 22050;
	// One sample of a lone pulse at full level: ±0.12, and the silence between notes.
	static constexpr int PULSE_HIGH = 3931;
	static constexpr int PULSE_LOW = -3933;
	static constexpr int SILENCE = -1;
	// The device's blocks before the first pass that writes, and the write delay, in samples, with
	// the defaults: a pass runs before every fifth block, and the first to find enough played is
	// the one before block 5.
	static constexpr uint32_t FIRST_WRITE = 5 * BLOCK;
	static constexpr uint32_t DELAY = 1102;

	void SetUp() override
	{
		FreshAudioMgr::SetUp();
		srand(45);
		synth = NStreamingAudio_NMS::Load();
		ASSERT_NE(synth, nullptr);
	}

	// The left channel of the device's next blocks; the right one must match it.
	std::vector<int> Render(uint32_t blocks) { return OfflineHeard(device, blocks); }

	// Plays the synthesizer looping, as the game starts it once.
	void Start() { synth->Play(true); }

	// Starts over with a new manager, device and synthesizer, the generator seeded again.
	void Restart()
	{
		delete NAudioMgr::Instance;
		NAudioMgr::Instance = nullptr;
		device = NOfflineAudio();
		srand(45);
		synth = NStreamingAudio_NMS::Load();
	}

	NOfflineAudio device;
	NStreamingAudio_NMS* synth = nullptr;
};
