#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "DiskOutput.h"
#include "NMutexLock.h"
#include "NSoundGroup.h"
#include "NSoundInst.h"
#include "WavFixtures.h"

using namespace WavFixtures;

namespace
{
// Counts the frames of the device's output that equal the expected pair; every other frame must be
// silence.
int CountFrames(const std::vector<MixerOutput::Frame>& frames, int left, int right)
{
	int matching = 0;
	for (size_t i = 0; i < frames.size(); ++i)
	{
		if (frames[i].left == left && frames[i].right == right)
			++matching;
		else
			EXPECT_TRUE(frames[i].left == 0 && frames[i].right == 0)
			    << "frame " << i << ": " << frames[i].left << ", " << frames[i].right;
	}
	return matching;
}

TEST_F(DiskOutput, EachFrameIsTheSampleTimesEveryVolumeFactorPanned)
{
	struct Case
	{
		const char* what;
		std::string wav;
		float pan;
		int left;
		int right;
		int frames;
	};
	// 1/16 of the sample from master, group, sound and voice at one half each.
	const Case cases[] = {
	    {"16-bit mono at full rate, pan right", Wav(1, 44100, 16, Constant16(16384, 3000)), 0.5f, 512, 1024,
	     3000},
	    {"8-bit stereo at half rate, pan left",
	     Wav(2, 22050, 8, Repeated(std::string{(char)192, (char)96}, 700)), -0.5f, 1024, -256, 1400},
	};
	for (const Case& c : cases)
	{
		NUtilVector<NHashedString> warnings;
		Mgr()->init(nullptr, warnings);
		ASSERT_TRUE(Mgr()->HasDevice()) << SDL_GetError();
		Mgr()->SetMasterVolume(0.5f);
		Mgr()->CreateSoundGroup(NHashedString("Effects"))->SetVolume(0.5f);
		NAudioInterface* sound = Load("played.wav", c.wav, "Played");
		ASSERT_NE(sound, nullptr);
		Mgr()->AddSoundToGroup(sound, NHashedString("Effects"));
		sound->SetVolume(0.5f);
		NSoundInst* voice = nullptr;
		{
			// The callback sees the voice only with its volume and pan both set.
			NMutexLock lock(QELTAudioMixer::hMixerMutex);
			voice = static_cast<NSoundInst*>(sound->Play(false));
			ASSERT_NE(voice, nullptr);
			voice->SetVolume(0.5f);
			voice->SetPan(c.pan);
		}
		for (int wait = 0; wait < 500 && !voice->Finished(); ++wait)
			SDL_Delay(10);
		EXPECT_TRUE(voice->Finished()) << c.what;
		Mgr()->deinit();
		EXPECT_EQ(CountFrames(Frames(), c.left, c.right), c.frames) << c.what;
		Mgr()->UnloadSound(NHashedString("Played"));
	}
}
} // namespace
