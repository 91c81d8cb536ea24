/*
 * Enters rooms in the running game and checks what their settings do to the music and the
 * textures. Enter compiles a room, which hands its settings to the player; a new tune then waits
 * until Play has run enough render ticks, and MusicPlaying reads the outcome from the synthesizer.
 * Loads reads the texture cache instead, where a change shows without any tick. The last test
 * opens and closes the full map's dialog on the same player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameQuad.h"
#include "NDefaultFont.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NStreamingAudio_NMS.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "PlayerRoomsGL.h"
#include "XMLPropertyNode.h"

// The room settings that reach the running game's player when rooms are entered: the background
// music through the game's synthesizer and the sprite sheets through the texture cache.

namespace
{
const char* const MUSIC_CHANNEL = "BGMusicTune";

class PlayerRoomSettingsGL : public PlayerRoomsGL
{
protected:
	// Render ticks of the player, of a sixteenth of a second, that many seconds in all.
	void Play(float seconds)
	{
		// A sixteenth is exact in binary, so the number of ticks is too: 0.25 gives four and
		// 0.3125 gives five. A length between two multiples is rounded up to the next tick.
		for (; seconds > 0.0f; seconds -= 0.0625f)
			player->Tick_CommitUpdate(0.0625f, NTickGroup_Render);
	}

	// The first voice's volume of each tune on the music channel.
	std::vector<uint32_t> MusicPlaying()
	{
		NUtilVector<NMSTune_Playing> tunes;
		halcyra->musicSynth->GetTunesPlaying(tunes);
		std::vector<uint32_t> music;
		// Interned anew: every game interns its names afresh.
		const NHashedString channel(MUSIC_CHANNEL);
		for (const NMSTune_Playing& tune : tunes)
			if (tune.name == channel)
				music.push_back(tune.volume[0]);
		return music;
	}

	static int Loads(const char* texture)
	{
		// A texture with no entry counts as 0, so a released sheet reads the same whether its
		// entry is gone or merely unused.
		const auto* cached = NTexMgr::GetInstance()->textures.find(NHashedString(texture));
		return cached ? cached->entry.value.count : 0;
	}
};

TEST_F(PlayerRoomSettingsGL, OnlyTheLastOfQuicklyEnteredRoomsPlaysItsMusicAfterTheDelay)
{
	ASSERT_NE(halcyra->musicSynth, nullptr);
	Enter(0);
	Play(0.25f);
	EXPECT_TRUE(MusicPlaying().empty()) << "still waiting";
	// The first tune is 0.25 s into its 0.35 s wait. Had the wait not begun again, music would
	// sound within the next 0.3125 s; one more tick makes 0.375 s and passes the new wait.
	Enter(1);
	Play(0.3125f);
	EXPECT_TRUE(MusicPlaying().empty()) << "the delay starts again with the second room";
	Play(0.0625f);
	EXPECT_EQ(MusicPlaying(), std::vector<uint32_t>{9}) << "the second tune alone, at the campaign's prefix";

	Enter(2);
	EXPECT_FALSE(player->musicChangeDelay > 0.0f) << "the same name schedules nothing";
	EXPECT_EQ(MusicPlaying(), std::vector<uint32_t>{9}) << "and stops nothing";

	Enter(3);
	EXPECT_TRUE(MusicPlaying().empty()) << "an empty name stops the music at once";
	// Half a second outlasts the 0.35 s delay, so a tune still scheduled would be playing by now.
	Play(0.5f);
	EXPECT_TRUE(MusicPlaying().empty()) << "and starts none";
}

TEST_F(PlayerRoomSettingsGL, TheRenderTickCountsTheDelayDownAndTheGameStepDoesNot)
{
	player->SetBGMusic("first.nms");
	// Longer than the whole delay, so a game step that counted it down would show at once. The
	// render tick of the same length overshoots the delay and still starts the tune.
	player->Tick_CommitUpdate(0.5f, NTickGroup_Game);
	EXPECT_EQ(player->musicChangeDelay, 0.35f);
	player->Tick_CommitUpdate(0.5f, NTickGroup_Render);
	EXPECT_EQ(MusicPlaying(), std::vector<uint32_t>{3});
}

TEST_F(PlayerRoomSettingsGL, MusicNamesAreContentNamesNeverPaths)
{
	// With the "T_" prefix in place the paths would fail for that reason alone; here only the form
	// of the name decides. The file does exist, as the last check plays it.
	halcyra->campaignPrefix = "";
	for (const std::string& name : {folder->Path("T_first.nms"), std::string("../T_first.nms")})
	{
		player->SetBGMusic(name.c_str());
		Play(0.5f);
		EXPECT_TRUE(MusicPlaying().empty()) << name;
	}
	player->SetBGMusic("T_first.nms");
	Play(0.5f);
	EXPECT_EQ(MusicPlaying(), std::vector<uint32_t>{3}) << "the same file by its content name";
}

TEST_F(PlayerRoomSettingsGL, EachSheetLoadsOnceWhateverTheModesAndRoomsAsk)
{
	EXPECT_EQ(Loads("Texture_PlayerSprite_Default"), 1);
	player->SetOverworld(true);
	player->SetOverworld(false);
	player->SetOverworld(true);
	player->SetOverworld(false);
	EXPECT_EQ(Loads("Texture_PlayerSprite_Overworld"), 1) << "capmanmapsheet.bmp";
	EXPECT_EQ(Loads("Texture_PlayerSprite_Default"), 1) << "capmansheetredux.bmp is never reloaded";

	Enter(0);
	EXPECT_EQ(Loads("Texture_PlayerSprite_Alternate_alt.bmp"), 1);
	// The width identifies the file: the fixture writes alt.bmp 128 pixels wide.
	NTexture* alternate = NTexMgr::GetInstance()->get(NHashedString("Texture_PlayerSprite_Alternate_alt.bmp"));
	ASSERT_NE(alternate, nullptr);
	EXPECT_EQ(alternate->width, 128) << "read from the room's sprite file";
	Enter(1);
	Enter(0);
	EXPECT_EQ(Loads("Texture_PlayerSprite_Alternate_alt.bmp"), 1);

	// Another path to the same file is no content name: nothing is read for it.
	const std::string path = folder->Path("alt.bmp");
	player->SetSprite(path.c_str());
	NTexture* byPath = NTexMgr::GetInstance()->get(NHashedString(("Texture_PlayerSprite_Alternate_" + path).c_str()));
	// The cache may answer with nothing or with some other texture; a width of 128 would mean the
	// file had been read through its path.
	EXPECT_TRUE(byPath == nullptr || byPath->width != 128);

	// The game's pointer is cleared so that its tear-down does not reach the deleted player. The
	// fixture's own pointer is stale from here on, so only the cache is asked.
	delete halcyra->player;
	halcyra->player = nullptr;
	for (const char* texture : {"Texture_PlayerSprite_Default", "Texture_PlayerSprite_Overworld",
	                            "Texture_PlayerSprite_Alternate_alt.bmp"})
		EXPECT_EQ(Loads(texture), 0) << texture << " goes with the player";
}

TEST_F(PlayerRoomSettingsGL, TheFullMapOpensWholeInATallBoxAndClosingItHidesTheMap)
{
	NFont* font = halcyra->GetDefaultInGameFont();
	ASSERT_NE(font, nullptr);
	// Fills the tree by hand, so the dialog has a line to show without a real map status.
	player->statusFullMapTree.Root = XMLPropertyNode("<DialogProvider><Line Text=\"Map\"/></DialogProvider>");
	player->ShowFullMap();
	EXPECT_EQ(font->leadingScale, 1.0f);
	NDialogProviderComponent* provider = player->GetComponent<NDialogProviderComponent>();
	NDialogConsumerComponent* consumer = player->GetComponent<NDialogConsumerComponent>();
	EXPECT_EQ(provider->textSpeed, 100000.0f);
	EXPECT_EQ(provider->lineCount, 10);
	EXPECT_EQ(provider->minLineCount, 10);
	EXPECT_EQ(provider->boxWidth, 26);
	EXPECT_NE(provider->GetTemplate(), nullptr) << "the definition's provider node";
	EXPECT_NE(provider->GetWorkingTree(), nullptr);
	EXPECT_EQ(provider->partner, consumer->GetHandle());
	EXPECT_EQ(consumer->provider, provider->GetHandle());

	// Shown by hand first, so that closing the dialog has something to hide.
	for (int quad : {HalcyraGame::FULL_MAP_CONTENT_QUAD, HalcyraGame::FULL_MAP_INDICATOR_QUAD})
		halcyra->featureQuads[quad]->visible = true;
	consumer->CloseDialog();
	EXPECT_EQ(font->leadingScale, 2.0f);
	EXPECT_FALSE(halcyra->featureQuads[HalcyraGame::FULL_MAP_CONTENT_QUAD]->visible);
	EXPECT_FALSE(halcyra->featureQuads[HalcyraGame::FULL_MAP_INDICATOR_QUAD]->visible);
}

} // namespace
