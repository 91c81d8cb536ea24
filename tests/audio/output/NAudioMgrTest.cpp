/*
 * Checks how the audio manager loads, shares, groups, plays, unloads and deletes sounds by name,
 * how it bounds its stream settings, and how it opens and closes the device. Each test gets a
 * fresh manager and two small wav files on disk, then compares what the manager answers with the
 * number of mixer buffers alive. A loaded sound holds one buffer and a playing voice another, so
 * the count shows what was really freed. Playing by name also depends on the held clock: a test
 * that replays a sound has to move the time on first.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "FreshAudioMgr.h"
#include "LogCapture.h"
#include "NPointerList.h"
#include "NSound.h"
#include "NSoundAsset.h"
#include "NSoundGroup.h"
#include "NSoundInst.h"
#include "NStreamingAudioMgr.h"
#include "NStreamingAudio_NMS.h"
#include "NStreamingAudio_Ogg.h"
#include "NStreamingAudio_PCS.h"
#include "NStreamingAudio_Wave.h"
#include "QELTAudioBuffer.h"
#include "WavFixtures.h"

using namespace WavFixtures;

namespace
{
// Nothing is loaded during set-up, so a test's buffer count starts at zero and depends on its own
// loads and plays.
class AudioMgr : public FreshAudioMgr
{
protected:
	void SetUp() override
	{
		FreshAudioMgr::SetUp();
		// The two files hold 300 and 400 bytes of samples, so the size of a buffer tells which
		// file it was filled from.
		content.Write("ding.wav", Wav(1, 22050, 8, Numbered(300)));
		content.Write("dong.wav", Wav(2, 44100, 16, Numbered(400)));
	}

	// Without a group the null name is passed, which leaves the sound in no group.
	static NAudioInterface* LoadDing(const char* name, const char* group = nullptr)
	{
		return Mgr()->LoadSound("ding.wav", NHashedString(name), group ? NHashedString(group) : gNullStr,
		                        false);
	}

	// Counts the buffers that exist, whether they are playing or not.
	static unsigned int Buffers() { return QELTAudioMixer::ActiveBuffers.count; }
};

// Loads of a known name add a use to the one sound, and each unload takes one back; the sound goes
// with the last.
TEST_F(AudioMgr, OneNameLoadedTwiceIsOneSoundUntilItsSecondUnload)
{
	NAudioInterface* first = LoadDing("Ding");
	ASSERT_NE(first, nullptr);
	// A known name keeps its sound whatever path comes with it.
	EXPECT_EQ(Mgr()->LoadSound("dong.wav", NHashedString("Ding"), gNullStr, false), first);
	// The size is that of ding.wav; 400 would mean the second load had replaced the content.
	EXPECT_EQ(first->GetAsset()->GetBuffer()->GetSize(), 300u);
	EXPECT_EQ(Buffers(), 1u);
	// One of the two uses is left after this, so the same sound must still be found under the
	// name.
	Mgr()->UnloadSound(NHashedString("Ding"));
	EXPECT_EQ(Mgr()->GetSound(NHashedString("Ding")), first);
	Mgr()->UnloadSound(NHashedString("Ding"));
	EXPECT_EQ(Mgr()->GetSound(NHashedString("Ding")), nullptr);
	EXPECT_EQ(Buffers(), 0u);
	// Unloading a name that is already gone, or was never there, must change nothing.
	Mgr()->UnloadSound(NHashedString("Ding"));
	Mgr()->UnloadSound(NHashedString("NeverLoaded"));
}

TEST_F(AudioMgr, KindsThatCannotPlayAreRefusedWithALogLine)
{
	// Both upper-case files exist, so their refusal comes from the extension, which is matched by
	// case, and not from a missing file.
	content.Write("ding.WAV", Wav(1, 22050, 8, Numbered(30)));
	content.Write("ding.OGG", "OggS");
	struct Case
	{
		const char* path;
		const char* name;
		bool stream;
		const char* logged;
	};
	const char* const files = "only \".wav\" and \".ogg\" files are supported";
	const char* const noFile = "no file, and no built-in sound has that name";
	// The path "wav" is shorter than ".wav" itself, so matching the end of a path must cope with
	// paths shorter than the extension.
	const Case cases[] = {
	    {"ding.WAV", "Upper", false, files},
	    {"ding.WAV", "UpperStream", true, files},
	    {"ding.OGG", "UpperOgg", true, files},
	    {"wav", "Short", false, files},
	    {nullptr, "NoPath", false, noFile},
	    {nullptr, "NoPathStream", true, noFile},
	    // With a path the name picks no built-in kind.
	    {"tune.nms", "MultiSynth", true, files},
	    {"tune.nms", "PCSpeaker", true, files},
	};
	for (const Case& c : cases)
	{
		// A new capture for each case keeps the line of an earlier case from satisfying this one.
		LogCapture log;
		EXPECT_EQ(Mgr()->LoadSound(c.path, NHashedString(c.name), NHashedString("Group"), c.stream), nullptr)
		    << c.name;
		// A null path is logged as an empty one: the third-last kind of case reads cannot load
		// sound "NoPath" from "", followed by the reason.
		std::string line = std::string("NAudioMgr: cannot load sound \"") + c.name + "\" from \"" +
		                   (c.path ? c.path : "") + "\": " + c.logged;
		EXPECT_NE(log.Text().find(line), std::string::npos) << log.Text();
		EXPECT_EQ(Mgr()->GetSound(NHashedString(c.name)), nullptr) << c.name;
	}
	// The refused loads all named this group; a load that fails must not leave an empty group
	// behind.
	EXPECT_EQ(Mgr()->GetSoundGroup(NHashedString("Group")), nullptr);
	EXPECT_EQ(Buffers(), 0u);
}

TEST_F(AudioMgr, TheExtensionOrTheBuiltInNamePicksTheKind)
{
	content.Write("music.ogg", "OggS");
	struct Case
	{
		const char* path;
		const char* name;
		bool stream;
		const char* kind;
	};
	// The stream flag decides between a sound and a stream for wav files only; the two built-in
	// players are chosen by name, and need a null path for it.
	const Case cases[] = {
	    {"ding.wav", "Wav", false, "sound"},
	    {"ding.wav", "WavStream", true, "wav stream"},
	    // Ogg files always stream; without a decoder they are silent.
	    {"music.ogg", "Ogg", false, "ogg stream"},
	    {"music.ogg", "OggStream", true, "ogg stream"},
	    {nullptr, "MultiSynth", true, "synthesizer"},
	    {nullptr, "PCSpeaker", true, "square-wave player"},
	};
	for (const Case& c : cases)
	{
		NAudioInterface* sound = Mgr()->LoadSound(c.path, NHashedString(c.name), gNullStr, c.stream);
		ASSERT_NE(sound, nullptr) << c.name;
		// The first cast that fits names the kind; "other" matches no case, so an unexpected class
		// fails the test with a readable message.
		std::string const kind = dynamic_cast<NSound*>(sound)                 ? "sound"
		                         : dynamic_cast<NStreamingAudio_Wave*>(sound) ? "wav stream"
		                         : dynamic_cast<NStreamingAudio_Ogg*>(sound)  ? "ogg stream"
		                         : dynamic_cast<NStreamingAudio_NMS*>(sound)  ? "synthesizer"
		                         : dynamic_cast<NStreamingAudio_PCS*>(sound)  ? "square-wave player"
		                                                                      : "other";
		EXPECT_EQ(kind, c.kind) << c.name;
		// Streamed kinds wait for the music thread.
		EXPECT_EQ(ListContains(NStreamingAudioMgr::StreamingSounds_Added, sound->GetStreamingSound()),
		          kind != "sound")
		    << c.name;
		Mgr()->UnloadSound(NHashedString(c.name));
	}
	// The streams above were queued for the music thread, so one pass is run by hand before
	// counting; no buffer may outlive it.
	NStreamingAudioMgr::MsT_RunPass();
	EXPECT_EQ(Buffers(), 0u);
}

// The first load makes the group, the second joins it, and an unload takes the sound out of the
// member list again.
TEST_F(AudioMgr, LoadingIntoANamedGroupMakesTheGroupWhenMissing)
{
	NAudioInterface* ding = LoadDing("Ding", "Effects");
	NSoundGroup* group = Mgr()->GetSoundGroup(NHashedString("Effects"));
	ASSERT_NE(group, nullptr);
	EXPECT_EQ(ding->GetGroup(), group);
	NAudioInterface* dong =
	    Mgr()->LoadSound("dong.wav", NHashedString("Dong"), NHashedString("Effects"), false);
	EXPECT_EQ(dong->GetGroup(), group);
	EXPECT_EQ(group->GetMembers().count, 2u);
	EXPECT_EQ(LoadDing("Plain")->GetGroup(), nullptr);
	Mgr()->UnloadSound(NHashedString("Ding"));
	// An assertion rather than an expectation, because the next line indexes the list.
	ASSERT_EQ(group->GetMembers().count, 1u);
	EXPECT_EQ(group->GetMembers()[0], dong);
}

// Held is loaded twice and Once a single time, so one use of Held remains when everything is
// unloaded. The test never frees it: the check at tear-down proves that deleting the manager does.
TEST_F(AudioMgr, UnloadAllForgetsSoundsStillHeldAndTheManagerFreesThem)
{
	NAudioInterface* held = LoadDing("Held");
	LoadDing("Held");
	LoadDing("Once");
	ASSERT_NE(held->Play(true), nullptr);
	// Held, its looping voice and Once have a buffer each.
	EXPECT_EQ(Buffers(), 3u);
	Mgr()->UnloadAllSounds();
	EXPECT_EQ(Mgr()->GetSound(NHashedString("Held")), nullptr);
	EXPECT_EQ(Mgr()->GetSound(NHashedString("Once")), nullptr);
	// Once is gone; Held and its voice keep theirs, though the name no longer leads to them.
	EXPECT_EQ(Buffers(), 2u);
	// Its holder's unload finds nothing; the sound lives on until the manager goes.
	Mgr()->UnloadSound(NHashedString("Held"));
	EXPECT_EQ(Buffers(), 2u);
	// A new load under the name is a new sound.
	EXPECT_NE(LoadDing("Held"), held);
}

// Deleting ignores the use count: a sound loaded twice goes at the first delete, together with its
// voice.
TEST_F(AudioMgr, DeletedSoundsLeaveTheTable)
{
	NAudioInterface* ding = LoadDing("Ding");
	LoadDing("Ding");
	ASSERT_NE(Mgr()->PlaySound(NHashedString("Ding"), true), nullptr);
	Mgr()->DeleteSound(ding);
	EXPECT_EQ(Mgr()->GetSound(NHashedString("Ding")), nullptr);
	EXPECT_EQ(Buffers(), 0u);
	// These calls work on the manager's sounds as a whole, so a pointer left over from the deleted
	// one would be used here.
	Mgr()->Update();
	Mgr()->StopAllSounds();
	Mgr()->SetMasterVolume(0.5f);
	Mgr()->UnloadSound(NHashedString("Ding"));

	// A sound the table has already forgotten can still be deleted through its pointer, which must
	// free its buffer.
	NAudioInterface* forgotten = LoadDing("Forgotten");
	LoadDing("Forgotten");
	Mgr()->UnloadAllSounds();
	Mgr()->DeleteSound(forgotten);
	EXPECT_EQ(Buffers(), 0u);
	Mgr()->DeleteSound(nullptr);
}

// Pausing and stopping differ in when the voice goes: a pause leaves it finished until the next
// Update, a stop removes it at once. The voice pointer is only compared after that, never
// followed.
TEST_F(AudioMgr, NamedCallsReachTheSoundAndUnknownNamesAreIgnored)
{
	clock.Set(2.0);
	LoadDing("Ding");
	EXPECT_EQ(Mgr()->PlaySound(NHashedString("Unknown"), false), nullptr);
	Mgr()->PauseSound(NHashedString("Unknown"));
	Mgr()->StopSound(NHashedString("Unknown"));

	NAudioInterface* voice = Mgr()->PlaySound(NHashedString("Ding"), true);
	ASSERT_NE(voice, nullptr);
	NAudioInterface* sound = Mgr()->GetSound(NHashedString("Ding"));
	EXPECT_TRUE(sound->HasVoice(voice));
	// Within the retrigger guard the manager answers null.
	EXPECT_EQ(Mgr()->PlaySound(NHashedString("Ding"), true), nullptr);
	Mgr()->PauseSound(NHashedString("Ding"));
	EXPECT_TRUE(static_cast<NSoundInst*>(voice)->Finished());
	Mgr()->Update();
	EXPECT_FALSE(sound->HasVoice(voice));

	// A second later the retrigger guard has passed, so the sound may start again; the same holds
	// for the step to 4 s.
	clock.Set(3.0);
	voice = Mgr()->PlaySound(NHashedString("Ding"), true);
	Mgr()->StopSound(NHashedString("Ding"));
	EXPECT_FALSE(sound->HasVoice(voice));
	clock.Set(4.0);
	voice = Mgr()->PlaySound(NHashedString("Ding"), true);
	Mgr()->StopAllSounds();
	EXPECT_FALSE(sound->HasVoice(voice));
	// The voices have given back their buffers and the sound's own remains.
	EXPECT_EQ(Buffers(), 1u);
}

// Lengths are kept within 0.05 to 10 and update percentages within 0.05 to 0.95, both ends
// included. A length of 20 is logged and becomes 10, while 10 itself passes without a line.
// Not-a-number goes to the lower bound.
TEST_F(AudioMgr, StreamSettingsOutOfRangeAreLoggedAndUsedAtTheirNearestBound)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	struct Case
	{
		const char* setting;
		float value;
		float used;
		bool logged;
	};
	const Case cases[] = {
	    {"StreamLength", 0.5f, 0.5f, false},          {"StreamLength", 10.0f, 10.0f, false},
	    {"StreamLength", 0.0f, 0.05f, true},          {"StreamLength", -1.0f, 0.05f, true},
	    {"StreamLength", 20.0f, 10.0f, true},         {"StreamLength", nan, 0.05f, true},
	    {"StreamUpdatePercent", 0.25f, 0.25f, false}, {"StreamUpdatePercent", 0.95f, 0.95f, false},
	    {"StreamUpdatePercent", 0.0f, 0.05f, true},   {"StreamUpdatePercent", 1.0f, 0.95f, true},
	    {"StreamUpdatePercent", nan, 0.05f, true},
	};
	for (const Case& c : cases)
	{
		bool const length = std::string(c.setting) == "StreamLength";
		LogCapture log;
		if (length)
			Mgr()->SetStreamLength(c.value);
		else
			Mgr()->SetStreamUpdatePercent(c.value);
		// Exact comparison works because the value used is either the given float or the bound
		// itself, with no arithmetic between.
		EXPECT_EQ(length ? Mgr()->GetStreamLength() : Mgr()->GetStreamUpdatePercent(), c.used)
		    << c.setting << " " << c.value;
		std::string const line = std::string("NAudioMgr: ") + c.setting + " ";
		EXPECT_EQ(log.Text().find(line) != std::string::npos, c.logged) << c.setting << " " << c.value;
	}
}

TEST_F(AudioMgr, DeviceOpensOnTheDummyDriverAndTheCallbackMixes)
{
	NUtilVector<NHashedString> warnings;
	Mgr()->init(nullptr, warnings);
	Mgr()->postinit();
	ASSERT_TRUE(Mgr()->HasDevice());
	EXPECT_EQ(warnings.count, 0u);
	// The voice loops, so it is still playing however late the device makes its first callback.
	NSoundInst* voice = static_cast<NSoundInst*>(LoadDing("Ding")->Play(true));
	uint32_t play = 0;
	uint32_t write = 0;
	// The write position starts at 0 and moves when the callback mixes the voice. Up to 500 waits
	// of 10 ms give the device about five seconds, and the loop ends at the first movement.
	for (int wait = 0; wait < 500 && write == 0; ++wait)
	{
		SDL_Delay(10);
		voice->GetBuffer()->GetCurrentPosition(play, write);
	}
	EXPECT_NE(write, 0u) << "the device never called back";
	Mgr()->deinit();
	EXPECT_FALSE(Mgr()->HasDevice());
	// Closed, the manager keeps its sounds; running the shut-down steps again changes nothing.
	EXPECT_NE(Mgr()->GetSound(NHashedString("Ding")), nullptr);
	Mgr()->ShutDownStreamingSounds();
	Mgr()->deinit();
}

TEST_F(AudioMgr, DeviceThatWillNotOpenIsLoggedAndAudioStaysSilent)
{
	// Copied into a string at once, since the pointer from getenv may not survive the setenv that
	// follows.
	std::string const driver = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
	setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
	NUtilVector<NHashedString> warnings;
	{
		LogCapture log;
		Mgr()->init(nullptr, warnings);
		EXPECT_NE(log.Text().find("sound stays silent"), std::string::npos) << log.Text();
	}
	// Put back before the checks below, so later tests find the driver setting again even when one
	// of them fails.
	setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
	EXPECT_FALSE(Mgr()->HasDevice());
	EXPECT_EQ(warnings.count, 0u);
	// Without a device sounds still load and hand out voices, so callers need no special case for
	// silent machines.
	NAudioInterface* ding = LoadDing("Ding");
	ASSERT_NE(ding, nullptr);
	EXPECT_NE(ding->Play(false), nullptr);
	Mgr()->deinit();
}
} // namespace
