/*
 * Starts campaigns through OnSelectedCampaign on a running game, then reads the loaded room, the
 * player's checkpoint slots and the menu subroutine back from the game's own fields. Before each
 * test the fixture writes one map with its type sheet and adds the folders the campaigns and
 * definitions are read from. The second argument chooses between continuing and a fresh start, the
 * third whether the campaign's entry room is entered. An autosave left by an earlier start
 * outranks InitPlayer, so tests that need InitPlayer's values from a second start remove that file
 * first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "HalcyraGameFixture.h"
#include "HalcyraMapWriter.h"
#include "HalcyraSheetWriter.h"
#include "NImage.h"
#include "NMenuMgr.h"
#include "NRenderTarget.h"
#include "NSpatialComponent.h"
#include "NSubroutineMgr.h"
#include "Player.h"
#include "TypedRooms.h"

using namespace TypedRooms;

// Campaign starts on the started game, from the campaigns cooked from tests/halcyra/flow/campaigns:
//   Start.vdd: ID "CS", the maps Field and Spare and the palettes Types and Spare among other
//              children; InitPlayer sets 7 deaths and the respawn position (40, 96); the entry is
//              room (2, -1) of Field, which holds the start points 1, 2, 3 of priority 5, 10, 1 at
//              (40, 200), (96, 200), (160, 200) (tests/halcyra/flow/definitions)
//   Plain.vdd: no ID; InitPlayer sets the respawn position (40, 96) and the quick-save (60, 30);
//              the entry names Field alone, whose room (0, 0) has no start point
//   Lost.vdd:  ID "Lost"; the entry names a map the campaign does not have
// Field's rooms have a solid floor along their bottom row; room (0, 0) has water in row 12 (y 96 to 104).

namespace
{
const char* const CLOSER = "HACK_MENU_CLOSER";

// The casts drop the fraction, so (96.7, 200.2) gives "96,200": positions are compared by whole
// pixel, and a failure prints both coordinates.
std::string Describe(NVec2 v)
{
	return std::to_string((int)v.x) + "," + std::to_string((int)v.y);
}

// Keeps the order of the nodes, so comparing the result checks their order and number as well as
// their names.
std::vector<std::string> Names(const NUtilVector<NDefFileNode>& nodes)
{
	std::vector<std::string> names;
	for (const NDefFileNode& node : nodes)
		names.push_back(node.GetKeyValue(NHashedString("Name")).GetText());
	return names;
}

class CampaignStartGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		// A start can switch swimming on, as the one into the water does, so both flags are
		// cleared here and again after the game is torn down; otherwise one test's value would
		// reach the next.
		OVERWORLD_MOTION = SWIMMING_MOTION = false;
		player = StartPlaying();
		ASSERT_NE(player, nullptr);
		// Held in an optional so that it can be built once the game runs and removed before the
		// game goes. If the assertion above ends SetUp early it stays empty, and resetting it is
		// harmless.
		folder.emplace();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_FLOW_CAMPAIGNS);
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_FLOW_DEFINITIONS);
		// A failed assertion in there returns from WriteField alone, but it is fatal to the test,
		// so googletest skips the test body.
		WriteField();
	}

	void TearDown() override
	{
		// The list is not part of the fixture; items left in it would be printed by the starts of
		// later tests.
		Randomization::CountedItems.clear();
		folder.reset();
		HalcyraGameFixture::TearDown();
		OVERWORLD_MOTION = SWIMMING_MOTION = false;
	}

	void WriteField()
	{
		ASSERT_TRUE(WriteTypeSheet(folder->Path("types.col"), folder->Path("types.bmp")));
		HalcyraWorld map;
		AddTypeSheet(map);
		HalcyraRoom& plain = AddRoom(map, 0, 0);
		// Tiles are 8 pixels high, so row 27 spans y 216 to 224.
		FillRow(plain, 27, TILE_SOLID);
		FillRow(plain, 12, TILE_WATER);
		HalcyraRoom& entry = AddRoom(map, 2, -1);
		FillRow(entry, 27, TILE_SOLID);
		// The map holds just the ids; places and priorities come from the definitions folder. The
		// strongest point, 2, is neither first nor last, so taking either end of the list would
		// fail the test.
		for (int32_t id : {1, 2, 3})
			entry.entityIds.push(id);
		ASSERT_TRUE(HalcyraMapWriter().Write(map, folder->Path("field.map").c_str()));
	}

	POINT Room() const { return POINT{halcyra->world.currentRoomX, halcyra->world.currentRoomY}; }
	// Needs the spatial component, so a test that takes it away must put it back before calling
	// this.
	NVec2 At() const
	{
		const NVec3 position = player->spatialComp->currentState.position;
		return NVec2(position.x, position.y);
	}

	std::optional<ContentFolder> folder;
	Player* player = nullptr;
};
} // namespace

TEST_F(CampaignStartGL, ANewGameKeepsTheListedNodesAndStartsAtTheBestStartPoint)
{
	// A marker for a room that Field does not have. It would still be found below if the start
	// merely added its own rooms.
	halcyra->instanceRooms.insert(POINT{5, 5}, 77);
	halcyra->OnSelectedCampaign("Start.vdd", false, true);

	EXPECT_EQ(halcyra->world.campaignId, NHashedString("Start.vdd")) << "the path, not the ID";
	EXPECT_STREQ(halcyra->campaignPrefix.GetText(), "CS_");
	EXPECT_EQ(Names(halcyra->campaignMaps), (std::vector<std::string>{"Field", "Spare"}));
	EXPECT_EQ(Names(halcyra->campaignPalettes), (std::vector<std::string>{"Types", "Spare"}));
	for (auto* entry = halcyra->instanceRooms.first(); entry; entry = entry->next())
		EXPECT_NE(entry->entry.key, 77u) << "the instance rooms were emptied before the entry room";
	EXPECT_STREQ(halcyra->world.loadedMap.GetText(), "Field");
	EXPECT_EQ(Room().x, 2);
	EXPECT_EQ(Room().y, -1);
	EXPECT_EQ(halcyra->pendingInstances.count, 0u) << "every instance of the room was built";
	EXPECT_EQ(halcyra->startPoints.count, 3u);
	EXPECT_EQ(player->GetDeaths(), 7) << "InitPlayer ran on the player";

	// InitPlayer had set this slot to (40, 96), so 96,200 can only have come from start point 2.
	EXPECT_EQ(Describe(player->GetCheckpointPosition(false)), "96,200") << "priority 10 of 5, 10, 1";
	EXPECT_EQ(player->GetCheckpointMap(false), NHashedString("Field"));
	EXPECT_EQ(player->GetCheckpointCampaign(false), NHashedString("Start.vdd"));
	EXPECT_EQ(At().x, 96.0f);
	// Compared with where the player stands, not with the start point, so the check holds for
	// whatever height the player was given.
	EXPECT_EQ(Describe(player->GetCheckpointPosition(true)), Describe(At())) << "the player checkpointed";
	EXPECT_EQ(player->GetCheckpointRoom(true).y, -1);
	EXPECT_TRUE(player->spawned);
	EXPECT_TRUE(NSubroutineMgr::GetInstance()->IsSubroutineRunning(NHashedString(CLOSER)));

	// The first frame shows the room's floor and the player over the back colour.
	halcyra->RunFrame();
	const std::vector<NColor8> frame = TargetPicture(halcyra->cleanFrame).pixels;
	// The picture is stored row by row, 256 pixels wide: (128, 220) is pixel 220 * 256 + 128 =
	// 56448.
	auto at = [&](int x, int y) { return frame[(size_t)y * 256 + x]; };
	const NColor8 back = at(200, 40);
	EXPECT_EQ(back.r, 0x20);
	EXPECT_EQ(back.g, 0x30);
	EXPECT_EQ(back.b, 0x40);
	// Inside the floor row and to the right of the square searched for the player, so the two
	// checks look at different pixels.
	const NColor8 floor = at(128, 220);
	EXPECT_FALSE(floor.r == back.r && floor.g == back.g && floor.b == back.b) << "the floor is drawn";
	bool playerDrawn = false;
	// Read after the frame, since running it may move the player. Around (96, 200) the square
	// spans x 88 to 103 and y 192 to 207, above the floor; a single pixel off the back colour is
	// enough.
	const NVec2 spot = At();
	for (int y = (int)spot.y - 8; y < (int)spot.y + 8; ++y)
		for (int x = (int)spot.x - 8; x < (int)spot.x + 8; ++x)
		{
			const NColor8 c = at(x, y);
			playerDrawn |= !(c.r == back.r && c.g == back.g && c.b == back.b);
		}
	EXPECT_TRUE(playerDrawn) << "the player at " << Describe(spot);
}

TEST_F(CampaignStartGL, WithoutAStartPointThePlayerStandsAtTheSlotContinuingSelects)
{
	// The respawn position (40, 96) lies at the top edge of the water row, the quick-save (60, 30)
	// well above it, so the slot that was chosen also decides whether the player swims and dies.
	const struct
	{
		bool continuing;
		const char* position;
		bool water;
	} cases[] = {{false, "40,96", true}, {true, "60,30", false}};
	for (const auto& c : cases)
	{
		// Each from InitPlayer's values: the last start's checkpoint would win over them.
		std::remove((QuintarraFolder() + "Saves/autosave.nsd").c_str());
		halcyra->OnSelectedCampaign("Plain.vdd", c.continuing, true);
		EXPECT_STREQ(halcyra->campaignPrefix.GetText(), "_");
		EXPECT_EQ(Room().x, 0);
		EXPECT_EQ(Room().y, 0);
		EXPECT_STREQ(halcyra->world.loadedMap.GetText(), "Field");
		EXPECT_EQ(Describe(At()), c.position) << "continuing " << c.continuing << ", in the air";
		EXPECT_EQ(Describe(player->GetCheckpointPosition(false)), "40,96") << "no start point checkpointed";
		// Spawned before the water is looked at: without the suit the water kills.
		EXPECT_EQ(SWIMMING_MOTION, c.water) << "continuing " << c.continuing;
		// The second pass also shows that the first one's swimming and death timer do not carry
		// over into a new start.
		EXPECT_EQ(player->deathTimer > 0.0f, c.water) << "continuing " << c.continuing;
	}
}

// The start points of the room built before go with it: a start into a room without any keeps the
// campaign's own position.
TEST_F(CampaignStartGL, StartPointsOfAnotherRoomChangeNoStart)
{
	halcyra->OnSelectedCampaign("Start.vdd", false, true);
	ASSERT_EQ(halcyra->startPoints.count, 3u);
	std::remove((QuintarraFolder() + "Saves/autosave.nsd").c_str());
	halcyra->OnSelectedCampaign("Plain.vdd", false, true);
	EXPECT_EQ(halcyra->startPoints.count, 0u);
	// Had point 2 of the first start survived, both positions would read 96,200.
	EXPECT_EQ(Describe(At()), "40,96");
	EXPECT_EQ(Describe(player->GetCheckpointPosition(false)), "40,96");
}

TEST_F(CampaignStartGL, SavedProgressOverridesInitPlayerAndNoNewGameStaysPut)
{
	halcyra->OnSelectedCampaign("Start.vdd", false, true);
	// Three different counts tell the sources apart: 7 from InitPlayer, 2 in the autosave and 5 in
	// memory only.
	player->SetDeaths(2);
	player->CheckpointWith(player->GetHandle(), false);
	player->SetDeaths(5);

	const NVec2 before = At();
	// Moves the room number alone, away from the entry's (2, -1), so entering the entry room would
	// show.
	halcyra->world.currentRoomX = 0;
	halcyra->world.currentRoomY = 0;
	halcyra->OnSelectedCampaign("Start.vdd", true, false);
	EXPECT_EQ(player->GetDeaths(), 2) << "the autosave wins over InitPlayer's 7";
	EXPECT_EQ(Room().x, 0) << "no entry without a new game";
	EXPECT_EQ(Describe(At()), Describe(before));
	EXPECT_STREQ(halcyra->campaignPrefix.GetText(), "CS_");
}

TEST_F(CampaignStartGL, AFileOrMapThatIsNotThereLeavesAnEmptyWorld)
{
	const struct
	{
		const char* path;
		const char* prefix;
		size_t maps;
		// Lost.vdd is read in full, so its prefix, its one map and the entry's room number remain
		// although no map could be loaded. The other two leave the defaults.
		int roomX;
	} cases[] = {{"Missing.vdd", "_", 0, 0}, {"Cut.vdd", "_", 0, 0}, {"Lost.vdd", "Lost_", 1, 1}};
	// A campaign cut short inside its first node.
	folder->Write("Cut.vdd", ReadBytes(std::string(HALCYRA_TEST_FLOW_CAMPAIGNS) + "Start.vdd").substr(0, 12));
	for (const auto& c : cases)
	{
		halcyra->OnSelectedCampaign(c.path, false, true);
		EXPECT_STREQ(halcyra->campaignPrefix.GetText(), c.prefix) << c.path;
		EXPECT_EQ(halcyra->campaignMaps.count, c.maps) << c.path;
		EXPECT_EQ(halcyra->campaignPalettes.count, 0u) << c.path;
		EXPECT_EQ(halcyra->world.sheets.count, 0u) << c.path << ": nothing loaded";
		EXPECT_EQ(halcyra->world.rooms.first(), nullptr) << c.path;
		EXPECT_EQ(Room().x, c.roomX) << c.path;
		EXPECT_EQ(halcyra->startPoints.count, 0u) << c.path;
		EXPECT_EQ(Describe(At()), Describe(player->GetCheckpointPosition(false))) << c.path;
	}
}

TEST_F(CampaignStartGL, WithoutThePlayerOrItsBodyTheRoomIsStillEntered)
{
	for (const bool body : {false, true})
	{
		// The first pass takes the player from the game, the second just its body. Both pointers
		// are put back before the checks, which read the player, and before the teardown.
		Player* kept = player;
		NSpatialComponent* spatial = player->spatialComp;
		if (body)
			player->spatialComp = nullptr;
		else
			halcyra->player = nullptr;
		halcyra->OnSelectedCampaign("Start.vdd", false, true);
		halcyra->player = kept;
		player->spatialComp = spatial;
		EXPECT_EQ(Room().y, -1) << "body " << body;
		EXPECT_EQ(halcyra->startPoints.count, 3u) << "body " << body;
		EXPECT_NE(Describe(player->GetCheckpointPosition(false)), "96,200") << "no checkpoint, body " << body;
	}
}

TEST_F(CampaignStartGL, CountedItemsArePrintedAndASecondStartRestartsTheMenuCloser)
{
	Randomization::CountedItems.insert(MappedRandomOpportunity("CS_EntInst_00000001.ndd", "Gem"));
	Randomization::CountedItems.insert(MappedRandomOpportunity("Other.ndd", ""));
	testing::internal::CaptureStdout();
	halcyra->OnSelectedCampaign("Plain.vdd", false, false);
	const std::string printed = testing::internal::GetCapturedStdout();
	const std::string gem = "CS_EntInst_00000001.ndd (true, Gem)\n";
	const std::string other = "Other.ndd (false, )\n";
	EXPECT_NE(printed.find(gem), std::string::npos) << printed;
	EXPECT_NE(printed.find(other), std::string::npos) << printed;
	// The lengths add up to 36 + 20 = 56 characters, so nothing else was printed, and the order of
	// the two lines does not matter.
	EXPECT_EQ(printed.size(), gem.size() + other.size()) << printed;

	NMenuMgr* menus = NMenuMgr::GetInstance();
	// The start above left a closer running. The next start has to finish it, which queues one
	// request, found at the old count as its index; the assertion on the new count guards that
	// access.
	const unsigned int requests = menus->requestQueue.count;
	halcyra->OnSelectedCampaign("Plain.vdd", false, false);
	ASSERT_EQ(menus->requestQueue.count, requests + 1) << "the running closer finished";
	EXPECT_EQ(menus->requestQueue[requests].type, NMenuMgr::APIMessage::CloseAll);
	EXPECT_TRUE(NSubroutineMgr::GetInstance()->IsSubroutineRunning(NHashedString(CLOSER)))
	    << "a new one runs";
}
