#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "FrameQuad.h"
#include "HalcyraGameFixture.h"
#include "HalcyraMapWriter.h"
#include "HalcyraSheetWriter.h"
#include "NDefaultFont.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NImage.h"
#include "NMSTune.h"
#include "NStreamingAudio_NMS.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "Player.h"
#include "TypedRooms.h"
#include "XMLPropertyNode.h"

using namespace TypedRooms;

// The room settings that reach the running game's player when rooms are entered: the background
// music through the game's synthesizer and the sprite sheets through the texture cache.

namespace
{
const char* const MUSIC_CHANNEL = "BGMusicTune";

// Rooms (0, 0) to (3, 0), each a region of its own with the settings given.
const char* const ROOM_SETTINGS[] = {
    "<BGMusic Name=\"first.nms\"/><Sprite Name=\"alt.bmp\"/>",
    "<BGMusic Name=\"second.nms\"/>",
    "<BGMusic Name=\"second.nms\"/>",
    "<BGMusic Name=\"\"/>",
};

class PlayerRoomSettingsGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		OVERWORLD_MOTION = SWIMMING_MOTION = false;
		StartGame();
		EndSplash();
		folder.emplace();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_CAMPAIGNS);
		WriteWorld();
		NDefFile campaign;
		campaign.LoadCooked("Rooms.vdd");
		halcyra->campaignMaps = campaign.Root.GetAllChildrenByName(NHashedString("Map"));
		halcyra->campaignPalettes = campaign.Root.GetAllChildrenByName(NHashedString("Palette"));
		halcyra->campaignPrefix = "T_";
		halcyra->LoadMap("Rooms");
		player = halcyra->player;
	}

	void TearDown() override
	{
		folder.reset();
		HalcyraGameFixture::TearDown();
		OVERWORLD_MOTION = SWIMMING_MOTION = false;
	}

	void WriteWorld()
	{
		HalcyraWorld map;
		AddTypeSheet(map);
		ASSERT_TRUE(HalcyraSheetWriter::WriteCollisionFile(folder->Path("types.col").c_str(), map.sheets[0]));
		NImage types;
		types.init(72, 8, 1, 8);
		ASSERT_TRUE(types.saveBMP(folder->Path("types.bmp").c_str()));
		for (int x = 0; x < 4; ++x)
		{
			AddRoom(map, x, 0);
			ScrollRegion region;
			region.left = x;
			region.right = x + 1;
			region.top = 0;
			region.bottom = 1;
			region.metadata = ROOM_SETTINGS[x];
			map.scrollRegions.push(region);
		}
		ASSERT_TRUE(HalcyraMapWriter().Write(map, folder->Path("rooms.map").c_str()));
		WriteTune("T_first.nms", 3);
		WriteTune("T_second.nms", 9);
		NImage sheet;
		sheet.init(128, 256, 3, 24);
		ASSERT_TRUE(sheet.saveBMP(folder->Path("alt.bmp").c_str()));
	}

	// A tune known by the first voice's volume; without events it never ends.
	void WriteTune(const char* name, uint32_t volume)
	{
		NMSTune tune;
		tune.volume[0] = volume;
		ASSERT_TRUE(tune.SaveToFile(folder->Path(name).c_str()));
	}

	void Enter(int x)
	{
		halcyra->world.currentRoomX = x;
		halcyra->world.currentRoomY = 0;
		halcyra->CompileRoom();
	}

	// Render ticks of the player of that many seconds in all.
	void Play(float seconds)
	{
		for (; seconds > 0.0f; seconds -= STEP)
			player->Tick_CommitUpdate(STEP, NTickGroup_Render);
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
		const auto* cached = NTexMgr::GetInstance()->textures.find(NHashedString(texture));
		return cached ? cached->entry.value.count : 0;
	}

	static constexpr float STEP = 0.0625f;
	std::optional<ContentFolder> folder;
	Player* player = nullptr;
};

TEST_F(PlayerRoomSettingsGL, OnlyTheLastOfQuicklyEnteredRoomsPlaysItsMusicAfterTheDelay)
{
	ASSERT_NE(halcyra->musicSynth, nullptr);
	Enter(0);
	Play(0.25f);
	EXPECT_TRUE(MusicPlaying().empty()) << "still waiting";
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
	Play(0.5f);
	EXPECT_TRUE(MusicPlaying().empty()) << "and starts none";
}

TEST_F(PlayerRoomSettingsGL, TheRenderTickCountsTheDelayDownAndTheGameStepDoesNot)
{
	player->SetBGMusic("first.nms");
	player->Tick_CommitUpdate(0.5f, NTickGroup_Game);
	EXPECT_EQ(player->musicChangeDelay, 0.35f);
	player->Tick_CommitUpdate(0.5f, NTickGroup_Render);
	EXPECT_EQ(MusicPlaying(), std::vector<uint32_t>{3});
}

TEST_F(PlayerRoomSettingsGL, MusicNamesAreContentNamesNeverPaths)
{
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
	EXPECT_TRUE(byPath == nullptr || byPath->width != 128);

	delete halcyra->player;
	halcyra->player = nullptr;
	for (const char* texture : {"Texture_PlayerSprite_Default", "Texture_PlayerSprite_Overworld",
	                            "Texture_PlayerSprite_Alternate_alt.bmp"})
		EXPECT_EQ(Loads(texture), 0) << texture << " goes with the player";
}

TEST_F(PlayerRoomSettingsGL, TheFullMapOpensWholeInATallBoxAndClosingItHidesTheMap)
{
	NDefaultFont* font = halcyra->GetDefaultInGameFont();
	ASSERT_NE(font, nullptr);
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

	for (int quad : {HalcyraGame::FULL_MAP_CONTENT_QUAD, HalcyraGame::FULL_MAP_INDICATOR_QUAD})
		halcyra->featureQuads[quad]->visible = true;
	consumer->CloseDialog();
	EXPECT_EQ(font->leadingScale, 2.0f);
	EXPECT_FALSE(halcyra->featureQuads[HalcyraGame::FULL_MAP_CONTENT_QUAD]->visible);
	EXPECT_FALSE(halcyra->featureQuads[HalcyraGame::FULL_MAP_INDICATOR_QUAD]->visible);
}

} // namespace
