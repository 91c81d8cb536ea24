/*
 * Plays a short constant tone through the mixer and checks how a sound manages its voices: when a
 * second play is dropped, how overlapping voices add up, when voices are collected, and which
 * volume and pan reach each buffer. The tests set the clock and mix blocks by hand, so expected
 * values are exact to the frame. A voice pointer holds until an Update or Stop of its sound
 * collects the voice; after that the tests just pass it to HasVoice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "FreshAudioMgr.h"
#include "MixerOutput.h"
#include "NSound.h"
#include "NSoundGroup.h"
#include "NSoundInst.h"
#include "QELTAudioBuffer.h"
#include "WavFixtures.h"

using MixerOutput::Frame;
using MixerOutput::Mix;
using namespace WavFixtures;

namespace
{
// Shorter than the 1500-frame tone: one block leaves a voice 476 frames to go, and a second block
// runs past its end.
const uint32_t BLOCK = 1024;

// An in-memory sound of 1500 frames at the value 1000, loaded under "Tone".
class Sound : public FreshAudioMgr
{
protected:
	void SetUp() override
	{
		FreshAudioMgr::SetUp();
		sound = static_cast<NSound*>(Load("tone.wav", Wav(1, 44100, 16, Constant16(1000, 1500)), "Tone"));
		ASSERT_NE(sound, nullptr);
	}

	// Gives null when the sound drops the play as a retrigger, so call Later between two plays
	// whose voices are both used.
	NSoundInst* Play(bool loop) { return static_cast<NSoundInst*>(sound->Play(loop)); }

	// Moves the engine clock on, so that the next Play is no retrigger.
	void Later() { clock.Set(seconds += 1.0); }

	NSound* sound = nullptr;
	double seconds = 1.0;
};

TEST_F(Sound, RetriggersWithin50MillisecondsAreDropped)
{
	struct Case
	{
		double gap;
		unsigned int voices;
	};
	// Gaps up to 49.8 ms are dropped and gaps from 60 ms are accepted; a dropped play returns null
	// and leaves one voice.
	const Case cases[] = {{0.0, 1}, {0.040, 1}, {0.0498, 1}, {0.060, 2}, {1.0, 2}};
	for (const Case& c : cases)
	{
		// Stop clears the last case's voices and Later puts a full second behind its last play, so
		// the first play below is accepted.
		sound->Stop();
		Later();
		ASSERT_NE(sound->Play(false), nullptr);
		clock.Set(seconds + c.gap);
		NAudioInterface* second = sound->Play(false);
		EXPECT_EQ(sound->GetNumVoices(), c.voices) << "gap " << c.gap;
		EXPECT_EQ(second != nullptr, c.voices == 2) << "gap " << c.gap;
		// Keeps the test's time level with the clock; otherwise Later would add its second to an
		// earlier time and the real gap would be shorter.
		seconds += c.gap;
	}
}

TEST_F(Sound, TwoVoicesPlayTogetherEachFromTheStart)
{
	NSoundInst* first = Play(false);
	Mix(BLOCK);
	Later();
	NSoundInst* second = Play(false);
	second->SetVolume(0.5f);
	std::vector<Frame> out = Mix(BLOCK);
	// The first voice's last 476 frames overlap the second voice's start.
	EXPECT_EQ(out[0], (Frame{1500, 1500}));
	// 1500 - 1024 = 476 frames were left of the first voice, so index 475 is its last: 1000 + 500
	// = 1500, then 500 from the second voice alone.
	EXPECT_EQ(out[475], (Frame{1500, 1500}));
	EXPECT_EQ(out[476], (Frame{500, 500}));
	EXPECT_TRUE(first->Finished());
	EXPECT_FALSE(second->Finished());
}

TEST_F(Sound, VoicesLiveUntilTheirSoundCollectsThemAfterTheyStop)
{
	NSoundInst* once = Play(false);
	Later();
	NSoundInst* looped = Play(true);
	sound->Update();
	EXPECT_EQ(sound->GetNumVoices(), 2u);
	Mix(BLOCK);
	Mix(BLOCK);
	// 2048 frames are mixed, past the tone's 1500, yet the finished voice stays until Update.
	EXPECT_TRUE(sound->HasVoice(once));
	sound->Update();
	EXPECT_FALSE(sound->HasVoice(once));
	EXPECT_TRUE(sound->HasVoice(looped));
	// 4096 more frames take the looped voice past the tone's end again and again, which must not
	// count as finishing.
	for (int block = 0; block < 4; ++block)
		Mix(BLOCK);
	sound->Update();
	EXPECT_EQ(sound->GetNumVoices(), 1u);
	sound->Stop();
	EXPECT_FALSE(sound->HasVoice(looped));
	EXPECT_EQ(sound->GetNumVoices(), 0u);
}

TEST_F(Sound, PausedVoicesAreCollectedAndTheNextPlayStartsAfresh)
{
	Play(true);
	Mix(BLOCK);
	sound->Pause();
	for (const Frame& frame : Mix(BLOCK))
		ASSERT_EQ(frame, (Frame{0, 0}));
	// Update collects a paused voice too, so pausing does not keep the place: the next play makes
	// a new voice at position 0.
	sound->Update();
	EXPECT_EQ(sound->GetNumVoices(), 0u);
	Later();
	NSoundInst* fresh = Play(false);
	// Both start at 1 so that the zeros below must come from the call.
	uint32_t play = 1;
	uint32_t write = 1;
	fresh->GetBuffer()->GetCurrentPosition(play, write);
	EXPECT_EQ(play, 0u);
	EXPECT_EQ(write, 0u);
}

TEST_F(Sound, AStoppedVoiceLetsItsBufferGoOnce)
{
	NSoundInst* voice = Play(true);
	size_t const withVoice = QELTAudioMixer::ActiveBuffers.count;
	voice->Stop();
	// A second Stop must not release again: the count of active buffers falls by one in total.
	voice->Stop();
	EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, withVoice - 1);
	EXPECT_EQ(voice->GetBuffer(), nullptr);
	EXPECT_TRUE(voice->Finished());
	// These calls reach a voice whose buffer is gone and must cope with that.
	voice->SetVolume(0.5f);
	voice->Pause();
	sound->Update();
	EXPECT_EQ(sound->GetNumVoices(), 0u);
}

TEST_F(Sound, EffectiveVolumeIsMasterTimesGroupTimesSoundTimesVoice)
{
	NSoundGroup* group = Mgr()->CreateSoundGroup(NHashedString("Effects"));
	NSoundInst* voice = Play(true);
	EXPECT_EQ(voice->GetBuffer()->GetVolume(), 1.0f);
	struct Step
	{
		const char* what;
		void (*apply)(NSound*, NSoundInst*, NSoundGroup*);
		float expected;
	};
	// The steps build on each other, so their order matters: four factors of 0.5 give 0.0625,
	// losing the group gives 0.125 again, and a master of 100 gives 100 * 0.5 * 0.5 = 25, held at
	// 1. The group is freed part way, so later steps must not use their group argument.
	const Step steps[] = {
	    {"voice", [](NSound*, NSoundInst* v, NSoundGroup*) { v->SetVolume(0.5f); }, 0.5f},
	    {"sound", [](NSound* s, NSoundInst*, NSoundGroup*) { s->SetVolume(0.5f); }, 0.25f},
	    {"master",
	     [](NSound*, NSoundInst*, NSoundGroup*) { NAudioMgr::GetInstance()->SetMasterVolume(0.5f); }, 0.125f},
	    {"joining the group changes nothing at volume 1",
	     [](NSound* s, NSoundInst*, NSoundGroup* g) { g->AddSound(s); }, 0.125f},
	    {"group", [](NSound*, NSoundInst*, NSoundGroup* g) { g->SetVolume(0.5f); }, 0.0625f},
	    {"group destroyed",
	     [](NSound* s, NSoundInst*, NSoundGroup*)
	     {
		     NAudioMgr::GetInstance()->DestroySoundGroup(NHashedString("Effects"));
		     s->TouchVolume();
	     },
	     0.125f},
	    {"loud master is clamped by the buffer",
	     [](NSound*, NSoundInst*, NSoundGroup*) { NAudioMgr::GetInstance()->SetMasterVolume(100.0f); }, 1.0f},
	    {"not a number is silence",
	     [](NSound*, NSoundInst* v, NSoundGroup*) { v->SetVolume(std::numeric_limits<float>::quiet_NaN()); },
	     0.0f},
	};
	for (const Step& step : steps)
	{
		step.apply(sound, voice, group);
		EXPECT_EQ(voice->GetBuffer()->GetVolume(), step.expected) << step.what;
	}
}

TEST_F(Sound, EachVoicePlaysAtItsOwnPan)
{
	NSoundInst* left = Play(true);
	Later();
	NSoundInst* right = Play(true);
	left->SetPan(-1.0f);
	right->SetPan(0.5f);
	// Setting the sound's pan leaves the voices already playing at their own.
	sound->SetPan(0.25f);
	EXPECT_EQ(sound->GetPan(), 0.25f);
	EXPECT_EQ(left->GetBuffer()->GetPan(), -1.0f);
	EXPECT_EQ(right->GetBuffer()->GetPan(), 0.5f);
	right->SetPan(std::numeric_limits<float>::quiet_NaN());
	EXPECT_EQ(right->GetBuffer()->GetPan(), -1.0f);
	// Left only from the first, both sides less half the left from the second.
	right->SetPan(0.5f);
	EXPECT_EQ(Mix(1)[0], (Frame{1500, 1000}));
}
} // namespace
