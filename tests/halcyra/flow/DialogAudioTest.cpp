#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "HalcyraGameFixture.h"
#include "NStreamingAudio_NMS.h"
#include "TestFiles.h"

// The dialog box's blips on the started game's synthesizer (SDL's dummy audio plays them in real
// time). The tunes are the tests' own, put in the per-user "Mods/" folder, which the game reads
// before its packs: a text blip of half a second at volume 4 and a long option blip at 6.

namespace
{
struct Playing
{
	std::string name;
	int32_t priority;
	uint8_t voiceMask;
	NMSTuneUsage usage;
	uint32_t volume;
	float time;
};

class DialogAudioGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		for (const char* tune : {"dialog.nms", "dialog_opt.nms"})
			WriteUserFile("Mods/", tune, ReadBytes(std::string(HALCYRA_TEST_TUNES) + tune), "Quintarra");
		StartGame();
		EndSplash();
		ASSERT_NE(halcyra->musicSynth, nullptr);
	}

	// The named tunes the synthesizer plays.
	std::vector<Playing> Tunes()
	{
		NUtilVector<NMSTune_Playing> tunes;
		halcyra->musicSynth->GetTunesPlaying(tunes);
		std::vector<Playing> named;
		for (const NMSTune_Playing& tune : tunes)
			if (tune.name != NHashedString())
				named.push_back({tune.name.getString(), tune.priority, tune.voiceMask, tune.usage,
				                 tune.volume[0], tune.time});
		return named;
	}

	std::vector<std::string> Names()
	{
		std::vector<std::string> names;
		for (const Playing& tune : Tunes())
			names.push_back(tune.name);
		return names;
	}

	std::vector<const Playing*> Named(const std::vector<Playing>& tunes, const char* name)
	{
		std::vector<const Playing*> found;
		for (const Playing& tune : tunes)
			if (tune.name == name)
				found.push_back(&tune);
		return found;
	}
};

TEST_F(DialogAudioGL, RevealingPlaysTheTextBlipBackToBackNeverTwoAtOnce)
{
	halcyra->PlayDialogAudio(DialogAudio_Revealing);
	std::vector<Playing> tunes = Tunes();
	ASSERT_EQ(tunes.size(), 1u);
	EXPECT_EQ(tunes[0].name, "DialogText");
	EXPECT_EQ(tunes[0].priority, 200);
	EXPECT_EQ(tunes[0].voiceMask, 1);
	EXPECT_EQ(tunes[0].usage, NMS_USAGE_EFFECT);
	EXPECT_EQ(tunes[0].volume, 4u) << "dialog.nms";

	// A cue every few milliseconds, as every frame of a long line sends it, for up to five seconds.
	// The music thread may take an ended blip away at any moment, even between a cue and the look.
	int starts = 1;
	float last = tunes[0].time;
	const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	while (starts < 3 && std::chrono::steady_clock::now() < until)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(4));
		halcyra->PlayDialogAudio(DialogAudio_Revealing);
		const std::vector<Playing> now = Tunes();
		const std::vector<const Playing*> text = Named(now, "DialogText");
		ASSERT_LE(text.size(), 1u) << "one blip at a time";
		if (text.empty())
		{
			last = std::numeric_limits<float>::infinity();
			continue;
		}
		if (text[0]->time < last)
			++starts;
		last = text[0]->time;
	}
	EXPECT_EQ(starts, 3) << "each blip starts after the one before ended";
}

TEST_F(DialogAudioGL, TheFullTextOrTheClosingStopsTheTextBlipAndOptionsPlayAlongside)
{
	const struct
	{
		DialogAudioCue stop;
		const char* what;
	} cases[] = {{DialogAudio_Revealed, "revealed"}, {DialogAudio_Closed, "closed"}};
	for (const auto& c : cases)
	{
		halcyra->musicSynth->ClearTunes();
		halcyra->PlayDialogAudio(DialogAudio_Revealing);
		halcyra->PlayDialogAudio(DialogAudio_SelectionUp);
		halcyra->PlayDialogAudio(DialogAudio_SelectionDown);
		const std::vector<Playing> both = Tunes();
		const std::vector<const Playing*> option = Named(both, "DialogAction");
		ASSERT_EQ(option.size(), 1u) << c.what;
		EXPECT_EQ(option[0]->priority, 205);
		EXPECT_EQ(option[0]->voiceMask, 1);
		EXPECT_EQ(option[0]->volume, 6u) << "dialog_opt.nms";
		EXPECT_EQ(Named(both, "DialogText").size(), 1u) << c.what;

		halcyra->PlayDialogAudio(c.stop);
		EXPECT_EQ(Names(), std::vector<std::string>{"DialogAction"})
		    << c.what << ": at once, the option blip plays on";
	}
}

TEST_F(DialogAudioGL, OpeningAndAdvancingAreSilentAndNoSynthesizerMeansNoSound)
{
	for (DialogAudioCue cue : {DialogAudio_Opened, DialogAudio_Advanced, (DialogAudioCue)7})
	{
		halcyra->PlayDialogAudio(cue);
		EXPECT_TRUE(Names().empty()) << cue;
	}
	halcyra->PlayDialogAudio(DialogAudio_Revealing);
	NStreamingAudio_NMS* synth = halcyra->musicSynth;
	halcyra->musicSynth = nullptr;
	for (DialogAudioCue cue : {DialogAudio_Revealed, DialogAudio_SelectionUp})
		halcyra->PlayDialogAudio(cue);
	halcyra->musicSynth = synth;
	EXPECT_EQ(Names(), std::vector<std::string>{"DialogText"}) << "nothing reached the synthesizer";
}
} // namespace

namespace
{
class GameDialogTunesGL : public HalcyraGameFixture
{
};

// The game's own blips come from its pack, each on the first voice alone.
TEST_F(GameDialogTunesGL, TheGamesPackHoldsBothBlipsOnTheFirstVoice)
{
	StartGame();
	EndSplash();
	ASSERT_NE(halcyra->musicSynth, nullptr);
	halcyra->PlayDialogAudio(DialogAudio_Revealing);
	halcyra->PlayDialogAudio(DialogAudio_SelectionDown);
	NUtilVector<NMSTune_Playing> tunes;
	halcyra->musicSynth->GetTunesPlaying(tunes);
	std::vector<std::string> named;
	for (const NMSTune_Playing& tune : tunes)
	{
		if (tune.name == NHashedString())
			continue;
		named.push_back(tune.name.getString());
		EXPECT_EQ(tune.voiceMask, 1) << named.back();
		EXPECT_FALSE(tune.events.count == 0) << named.back();
	}
	std::sort(named.begin(), named.end());
	EXPECT_EQ(named, (std::vector<std::string>{"DialogAction", "DialogText"}));
}
} // namespace
