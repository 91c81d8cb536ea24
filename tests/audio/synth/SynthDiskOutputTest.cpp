#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "DiskOutput.h"
#include "NStreamingAudio_NMS.h"
#include "SynthTunes.h"
#include "TestFiles.h"
#include "WaitFor.h"

namespace
{
using namespace SynthTunes;

using SynthDiskOutput = DiskOutput;

// The game's way on a real device and the real music thread: the synthesizer loaded streamed,
// played once looping, a tune played on it; SDL's disk driver keeps what the device was handed.
TEST_F(SynthDiskOutput, ATuneIsHeardScaledByTheMasterVolumeWithItsEchoes)
{
	// A ring of 2 s refilled after a quarter of it has played, and tunes starting 0.25 s after the
	// device's next block: the first refill renders all this test listens to, well ahead of the
	// device, however late the thread runs.
	Mgr()->SetStreamLength(2.0f);
	Mgr()->SetStreamWriteDelay(0.25f);
	Mgr()->SetMasterVolume(0.5f);
	NUtilVector<NHashedString> warnings;
	Mgr()->init(nullptr, warnings);
	ASSERT_TRUE(Mgr()->HasDevice()) << SDL_GetError();
	NStreamingAudio_NMS* synth = NStreamingAudio_NMS::Load();
	ASSERT_NE(synth, nullptr);
	// One link of 100 ms, dry 1, wet 0.2.
	synth->PassMsg(100u << 20 | 100u << 12 | 15u << 8 | 3u << 4);
	synth->Play(true);
	Mgr()->postinit();
	// A4 for 0.05 s, then the voice rests.
	synth->PlayTune(
	    Tune({Note(0.0f, NMSEvent::STATUS_VOICE, 69, 127), Note(0.05f, NMSEvent::STATUS_VOICE, 69, 0)}),
	    NHashedString("Blip"), NMS_USAGE_UNSCALED, false);
	// Until the device has played the tune and two echoes of it.
	size_t const delay = 4410;
	auto heard = [&]
	{
		std::string const raw = ReadBytes(folder.File("out.raw"));
		for (size_t frame = 0; frame + 1 < raw.size() / 4; ++frame)
		{
			if (raw[4 * frame] != 0 || raw[4 * frame + 1] != 0)
				return raw.size() / 4 > frame + 3 * delay;
		}
		return false;
	};
	ASSERT_TRUE(WaitFor(heard));
	Mgr()->deinit();

	std::vector<MixerOutput::Frame> const frames = Frames();
	// Silence, -1 at half volume, plays as 0.
	size_t start = 0;
	while (start < frames.size() && frames[start].left == 0)
		++start;
	ASSERT_GT(frames.size(), start + 3 * delay);
	// ±0.12 is 3931 and -3933 at full volume; its echoes ±0.024 and ±0.0048 are 785 and -787,
	// 156 and -158.
	EXPECT_EQ(frames[start].left, -3933 / 2);
	for (size_t i = start; i < start + delay; ++i)
	{
		int const dry = frames[i].left;
		ASSERT_TRUE(dry == 3931 / 2 || dry == -3933 / 2 || (dry == 0 && i > start + 2200)) << "frame " << i;
		ASSERT_EQ(frames[i].right, dry) << "frame " << i;
		int const echo = dry > 0 ? 785 / 2 : dry < 0 ? -787 / 2 : 0;
		int const second = dry > 0 ? 156 / 2 : dry < 0 ? -158 / 2 : 0;
		ASSERT_EQ(frames[i + delay].left, echo) << "frame " << i;
		ASSERT_EQ(frames[i + 2 * delay].left, second) << "frame " << i;
	}
}
} // namespace
