/*
 * Takes a run through its end, a new game and the title screen, and checks the autosave file on
 * disk as well as the values in memory. Autosave stores known progress, PlayOn then changes the
 * same values in memory only, and ResetGame has to bring the stored ones back. Inode numbers and
 * file bytes show whether the save was touched. For the title screen, MidRun sets up a busy game
 * and State gathers what is left of it into one value that can be compared whole.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "FrameQuad.h"
#include "GroupManager.h"
#include "HalcEntity.h"
#include "HalcyraGameFixture.h"
#include "NCamera.h"
#include "NDefaultFont.h"
#include "NMSTune.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NStreamingAudio_NMS.h"
#include "NSubroutineMgr.h"
#include "Player.h"
#include "RandomizerComponent.h"
#include "ReadOnlyFolder.h"
#include "StaticMaterial.h"
#include "TestFiles.h"
#include "TestValues.h"

// The road of a game on the started game: ending it reloads the autosave onto the player and the
// group manager, the title screen clears the last run, and starting play shows the game again.

namespace
{
const NHashedString BRIDGE("Bridge");
const NHashedString LOWERED("Lowered");

class GameFlowGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		player = StartPlaying();
		ASSERT_NE(player, nullptr);
		// SetBridge and Bridge use the group manager without a check of their own.
		ASSERT_NE(halcyra->groupManager, nullptr);
	}

	static std::string SavesFolder() { return QuintarraFolder() + "Saves/"; }
	static std::string SavePath() { return SavesFolder() + "autosave.nsd"; }

	// Gives 0 for a file that is not there. A new file renamed over the old one brings its own
	// number, so an unchanged number means no replacement, even where the bytes would be equal.
	static ino_t Inode(const std::string& path)
	{
		struct stat info = {};
		return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
	}

	// Names starting with a dot are left out, which covers "." and "..". The set makes the order
	// of readdir irrelevant, and a folder that cannot be opened gives an empty set.
	static std::set<std::string> SavesFiles()
	{
		std::set<std::string> names;
		if (DIR* folder = opendir(SavesFolder().c_str()))
		{
			while (const dirent* entry = readdir(folder))
				if (entry->d_name[0] != '.')
					names.insert(entry->d_name);
			closedir(folder);
		}
		return names;
	}

	void SetBridge(bool lowered) { halcyra->groupManager->SetData(BRIDGE, LOWERED, BoolValue(lowered)); }

	// "none" while the group has no such value.
	std::string Bridge()
	{
		GenericData value;
		if (!halcyra->groupManager->GetData(BRIDGE, LOWERED, value))
			return "none";
		return value.data.boolValue ? "lowered" : "raised";
	}

	// Progress written by a real checkpoint of the player: 3 deaths and the bridge lowered.
	void Autosave()
	{
		// The deaths belong to the player and the bridge to the group manager, so checking both
		// after a reload shows that each of them was restored.
		player->SetDeaths(3);
		SetBridge(true);
		player->CheckpointWith(player->GetHandle(), false);
		ASSERT_NE(Inode(SavePath()), 0u);
	}

	// Play after the autosave, in memory only.
	void PlayOn()
	{
		halcyra->RunFrame();
		// Both values differ from the saved ones, 7 against 3 and raised against lowered, so a
		// reload that did nothing cannot pass.
		player->SetDeaths(7);
		SetBridge(false);
	}

	Player* player = nullptr;
};

TEST_F(GameFlowGL, QuittingRightAfterAnAutosaveWritesNoFileAndRestoresThatAutosave)
{
	Autosave();
	// Taken before the game is ended: the number would reveal a save that wrote the same bytes
	// again.
	const ino_t written = Inode(SavePath());
	const std::string bytes = ReadBytes(SavePath());
	PlayOn();
	halcyra->ResetGame(true);
	EXPECT_EQ(Inode(SavePath()), written) << "no new file was renamed over it";
	EXPECT_EQ(ReadBytes(SavePath()), bytes);
	EXPECT_EQ(player->GetDeaths(), 3);
	EXPECT_EQ(Bridge(), "lowered") << "the group manager is reloaded too";
}

TEST_F(GameFlowGL, ASafePlaceThatCannotBeWrittenAtTheEndLeavesThePreviousAutosaveWholeAndRestoresIt)
{
	Autosave();
	const std::string bytes = ReadBytes(SavePath());
	PlayOn();
	player->spatialComp->currentState.position = NVec3(30.0f, 40.0f, 0.0f);
	// Gives the ending something to write, unlike in the test before: the place (30, 40) waits in
	// memory until ResetGame tries to save it.
	player->TryCacheSafePlace(true);
	{
		// The folder refuses files only within this block. The assertion stops the test where the
		// restriction has no effect, as for an account that file permissions do not bind, because
		// the write would then succeed.
		ReadOnlyFolder saves(SavesFolder());
		ASSERT_FALSE(saves.Writable());
		halcyra->ResetGame(true);
	}
	EXPECT_EQ(ReadBytes(SavePath()), bytes);
	EXPECT_EQ(SavesFiles(), std::set<std::string>{"autosave.nsd"}) << "no new file left beside it";
	EXPECT_EQ(player->GetDeaths(), 3);
	EXPECT_EQ(Bridge(), "lowered");
	EXPECT_NE(player->GetCheckpointPosition(true).x, 30.0f) << "the safe place was not kept as saved";

	// Once the folder takes files again the pending place is written at the next end.
	halcyra->ResetGame(true);
	EXPECT_EQ(player->GetCheckpointPosition(true).x, 30.0f);
}

TEST_F(GameFlowGL, WithoutASaveFileANewGameKeepsTheClearedStats)
{
	PlayOn();
	// Removed after PlayOn, so the 7 deaths exist in memory alone; the 0 expected below can come
	// neither from them nor from a file.
	remove(SavePath().c_str());
	halcyra->ResetGame(false);
	EXPECT_EQ(player->GetDeaths(), 0);
	EXPECT_FALSE(NSerialResource::GetInstance()->HasSerialData(Player::PLAYER_GUID));
}

TEST_F(GameFlowGL, ACheckpointComponentOfAnotherEntityRecordsNothing)
{
	HalcEntity* other = new HalcEntity();
	other->AddComponent<NSpatialComponent>()->currentState.position = NVec3(10.0f, 20.0f, 0.0f);
	halcyra->dynamicEntities.push(other);
	const ino_t before = Inode(SavePath());
	// The first handle decides whether anything is recorded and the second supplies the place:
	// with the player first and this entity second, the respawn x becomes the entity's 10.
	halcyra->GameDoCheckpoint(other->GetHandle(), other->GetHandle());
	EXPECT_EQ(Inode(SavePath()), before);
	halcyra->GameDoCheckpoint(player->GetHandle(), other->GetHandle());
	EXPECT_NE(Inode(SavePath()), before) << "the player's own: the autosave is written";
	EXPECT_EQ(player->GetCheckpointPosition(false).x, 10.0f);
}

// What the title screen leaves behind.
struct TitleState
{
	bool screenGroup;
	bool noCRTGroup;
	bool staticShown;
	bool spriteShown;
	bool fontShown;
	bool mapLoaded;
	unsigned int dynamicEntities;
	std::string bridge;
	unsigned int namedTunes;
	bool randomized;
	unsigned int backgroundClear;
	float cameraForwardX;

	// Compares the camera's float exactly, which suits two openings in a row; against a fixed
	// number the test uses a tolerance instead.
	bool operator==(const TitleState&) const = default;
};

// Lets googletest print the fields by name when a comparison fails. It has to stay in the
// namespace of TitleState to be found.
std::ostream& operator<<(std::ostream& out, const TitleState& s)
{
	return out << "screen " << s.screenGroup << " noCRT " << s.noCRTGroup << " static " << s.staticShown
	           << " sprite " << s.spriteShown << " font " << s.fontShown << " map " << s.mapLoaded
	           << " entities " << s.dynamicEntities << " bridge " << s.bridge << " tunes " << s.namedTunes
	           << " randomized " << s.randomized << " clear " << s.backgroundClear << " forward "
	           << s.cameraForwardX;
}

class TitleScreenGL : public GameFlowGL
{
protected:
	// A group that does not exist counts as hidden.
	static bool GroupShown(const char* name)
	{
		NRenderGroup* group = NRenderer::GetInstance()->GetRenderGroup(NHashedString(name));
		return group && group->enabled;
	}

	// Needs the synthesizer, so the test asserts it first.
	TitleState State()
	{
		NUtilVector<NMSTune_Playing> tunes;
		halcyra->musicSynth->GetTunesPlaying(tunes);
		unsigned int named = 0;
		for (const NMSTune_Playing& tune : tunes)
			named += tune.name != NHashedString() ? 1 : 0;
		NRenderPass* background =
		    NRenderer::GetInstance()->GetRenderPass(NHashedString("World Background Pass"));
		// A missing pass yields (1, 1, 1, 1), which packs to 0x01010101 and so fails against the
		// expected 0 instead of passing unnoticed.
		const NColor8 clear = background ? background->clearColorValue : NColor8(1, 1, 1, 1);
		// The values must follow the order of TitleState's fields. The colour is packed with red
		// lowest: (10, 20, 30, 255) becomes 0xFF1E140A.
		return {GroupShown("Screen Group"),
		        GroupShown("No CRT Group"),
		        halcyra->featureQuads[HalcyraGame::STATIC_QUAD]->visible,
		        player->renderableComp->GetRenderableByName(NHashedString())->visible,
		        halcyra->defaultInGameFont->visible,
		        *halcyra->world.loadedMap.GetText() != 0,
		        halcyra->dynamicEntities.count,
		        Bridge(),
		        named,
		        halcyra->HACK_IsRandomizerMode(),
		        (unsigned int)clear.r | clear.g << 8 | clear.b << 16 | (unsigned int)clear.a << 24,
		        halcyra->GetCamera()->forward.x};
	}

	// A run in full swing: a map, a room entity, a group value, a tune and a randomized seed.
	void MidRun()
	{
		// Sets the name alone, which is all State looks at; no map is read.
		halcyra->world.loadedMap = "Caves";
		halcyra->dynamicEntities.push(new HalcEntity());
		SetBridge(true);
		NMSTune tune;
		halcyra->musicSynth->PlayTune(tune, NHashedString("BGMusicTune"), NMS_USAGE_MUSIC, false);
		player->GetComponent<RandomizerComponent>()->Toggle(true, "SEED");
		// Turns the camera so that its forward x is 0, where the title screen has to leave 1.
		halcyra->GetCamera()->setForward(NVec3(0.0f, 1.0f, 0.0f));
		if (NRenderPass* background =
		        NRenderer::GetInstance()->GetRenderPass(NHashedString("World Background Pass")))
			background->clearColorValue = NColor8(10, 20, 30, 255);
		// Shows the player's sprite and the font and hides the static, the reverse of what the
		// title screen must leave.
		halcyra->OnNewGameStart();
	}
};

TEST_F(TitleScreenGL, OpeningItClearsTheRunAndOpeningItTwiceLeavesTheSameState)
{
	ASSERT_NE(halcyra->musicSynth, nullptr);
	for (bool crt : {false, true})
	{
		halcyra->CRTSim = crt;
		MidRun();
		halcyra->OnTitleScreenOpened(nullptr);
		const TitleState once = State();
		// One of the two screen groups is shown, chosen by CRTSim. The camera value is copied from
		// the result so that it cannot fail here; the next check tests it with a tolerance.
		const TitleState expected{crt, !crt,   true, false, false, false,
		                          0,   "none", 0,    false, 0,     once.cameraForwardX};
		EXPECT_EQ(once, expected) << "CRTSim " << crt;
		EXPECT_FLOAT_EQ(once.cameraForwardX, 1.0f);
		auto* noise =
		    dynamic_cast<StaticMaterial*>(halcyra->featureQuads[HalcyraGame::STATIC_QUAD]->material);
		ASSERT_NE(noise, nullptr);
		EXPECT_EQ(noise->loopStart, halcyra->engineTime) << "the static restarts";
		// No MidRun in between: opening the screen on an already cleared game must change nothing.
		halcyra->OnTitleScreenOpened(nullptr);
		EXPECT_EQ(State(), once) << "CRTSim " << crt;
	}
}

TEST_F(TitleScreenGL, StartingPlayHidesTheTitleQuadsAndShowsTheGame)
{
	halcyra->OnTitleScreenOpened(nullptr);
	// Forced visible so that hiding them can be observed; the static is already shown by the title
	// screen.
	for (int quad : {HalcyraGame::WIPE_QUAD, HalcyraGame::TUNER_BACK_QUAD, HalcyraGame::TUNER_BALL_QUAD})
		halcyra->featureQuads[quad]->visible = true;
	HalcEntity* entity = new HalcEntity();
	halcyra->dynamicEntities.push(entity);
	EXPECT_FALSE(halcyra->OnNewGameStart()) << "the game's menus stay open";
	for (int quad : {HalcyraGame::STATIC_QUAD, HalcyraGame::WIPE_QUAD, HalcyraGame::TUNER_BACK_QUAD,
	                 HalcyraGame::TUNER_BALL_QUAD})
		EXPECT_FALSE(halcyra->featureQuads[quad]->visible) << quad;
	EXPECT_TRUE(player->renderableComp->GetRenderableByName(NHashedString())->visible);
	EXPECT_TRUE(halcyra->defaultInGameFont->visible);
}
} // namespace
