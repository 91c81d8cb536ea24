#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "FreshAudioMgr.h"
#include "NMutexLock.h"
#include "NSoundGroup.h"
#include "NSoundInst.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "WavFixtures.h"

using namespace WavFixtures;

namespace
{
// The whole road to the device: SDL's "disk" driver writes what the mixer hands it to a raw file of
// signed 16-bit little-endian stereo frames, read back once the device has closed.
class DiskOutput : public FreshAudioMgr
{
protected:
	void SetUp() override
	{
		FreshAudioMgr::SetUp();
		const char* driver = getenv("SDL_AUDIODRIVER");
		savedDriver = driver ? driver : "";
		setenv("SDL_AUDIODRIVER", "disk", 1);
		setenv("SDL_DISKAUDIOFILE", folder.File("out.raw").c_str(), 1);
	}

	void TearDown() override
	{
		setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
		unsetenv("SDL_DISKAUDIOFILE");
		FreshAudioMgr::TearDown();
	}

	// Counts the frames of the device's output that equal the expected pair; every other frame
	// must be silence.
	int CountFrames(int left, int right)
	{
		const std::string raw = ReadBytes(folder.File("out.raw"));
		EXPECT_EQ(raw.size() % 4, 0u);
		int matching = 0;
		for (size_t at = 0; at + 4 <= raw.size(); at += 4)
		{
			int const l = (int16_t)(uint16_t)((unsigned char)raw[at] | (unsigned char)raw[at + 1] << 8);
			int const r = (int16_t)(uint16_t)((unsigned char)raw[at + 2] | (unsigned char)raw[at + 3] << 8);
			if (l == left && r == right)
				++matching;
			else
				EXPECT_TRUE(l == 0 && r == 0) << "frame " << at / 4 << ": " << l << ", " << r;
		}
		return matching;
	}

	TempFolder folder;
	std::string savedDriver;
};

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
		EXPECT_EQ(CountFrames(c.left, c.right), c.frames) << c.what;
		Mgr()->UnloadSound(NHashedString("Played"));
	}
}
} // namespace
