#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "HalcEntity.h"
#include "HalcyraGameFixture.h"
#include "HalcyraMapWriter.h"
#include "NDefFile.h"
#include "NGUIDComponent.h"
#include "NLogicApplicator.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "TestFiles.h"
#include "TypedRooms.h"

using namespace TypedRooms;

// Room entities built in the running game from instance definitions of the campaign "ABC", cooked
// from tests/halcyra/app/instances. The map has one scroll region over rooms (0, 0) to (1, 1); the
// player stands in room (1, 0). Each instance is placed at the position its definition gives,
// relative to its own room:
//   room (0, 0): 0a "Alpha" (Name) at (100, 50); 0f at (100, 50), whose GUID 99 is no instance id;
//                10 at (100, 50) without a GUID
//   room (1, 0): ffffffff "Gamma" (Name) at (8, 16); 0d "Delta" (Name), dead in the save store;
//                0e, half dead in the save store; 11, which has no definition
//   room (1, 1): 0b at (100, 50)
// Room (3, 0), a region of its own, holds 0a again. Instance 13, in no room, enters room (3, 0) as
// soon as it is built, as a teleporter touched at once would.

namespace
{
// An entity's place by its GUID; "none" for an entity without one.
using Places = std::map<std::string, std::vector<float>>;

size_t Occurrences(const std::string& text, const std::string& part)
{
	size_t count = 0;
	for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
		++count;
	return count;
}

class RoomEntitiesGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		StartGame();
		folder.emplace();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_CAMPAIGNS);
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_INSTANCES);
		ASSERT_TRUE(WriteTypeSheet(folder->Path("types.col"), folder->Path("types.bmp")));
		WriteMap();
		NDefFile campaign;
		campaign.LoadCooked("Rooms.vdd");
		halcyra->campaignMaps = campaign.Root.GetAllChildrenByName(NHashedString("Map"));
		halcyra->campaignPalettes = campaign.Root.GetAllChildrenByName(NHashedString("Palette"));
		halcyra->campaignPrefix = "ABC_";
		Deleted(0x0d, "Dead");
		Deleted(0x0e, "HalfDead");
	}

	void TearDown() override
	{
		folder.reset();
		HalcyraGameFixture::TearDown();
	}

	void WriteMap()
	{
		HalcyraWorld map;
		AddTypeSheet(map);
		const struct
		{
			int x;
			int y;
			std::vector<int32_t> ids;
		} rooms[] = {{0, 0, {0x0a, 0x0f, 0x10}}, {1, 0, {-1, 0x0d, 0x0e, 0x11}}, {0, 1, {}}, {1, 1, {0x0b}},
		             {3, 0, {0x0a}}};
		for (const auto& room : rooms)
		{
			HalcyraRoom& added = AddRoom(map, room.x, room.y);
			for (const int32_t id : room.ids)
				added.entityIds.push(id);
		}
		ScrollRegion region;
		region.right = 2;
		region.bottom = 2;
		map.scrollRegions.push(region);
		ASSERT_TRUE(HalcyraMapWriter().Write(map, folder->Path("rooms.map").c_str()));
	}

	// The save store's deletion mark for the instance, as a deleting component stores it.
	static NDefFileNode DeleteNode(const char* key)
	{
		NDefFileNode deletion;
		deletion.Name = NHashedString("Delete");
		deletion.Pairs.insert(NString("true"), NHashedString(key));
		return deletion;
	}

	static void Deleted(unsigned int guid, const char* key)
	{
		NDefFileNode saved;
		saved.Children.push(DeleteNode(key));
		NSerialResource::GetInstance()->SetSerialData(guid, saved);
	}

	void Enter(int x, int y)
	{
		halcyra->LoadMap("Rooms");
		halcyra->world.currentRoomX = x;
		halcyra->world.currentRoomY = y;
		halcyra->CompileRoom();
	}

	std::vector<uint32_t> Pending() const
	{
		return std::vector<uint32_t>(halcyra->pendingInstances.begin(), halcyra->pendingInstances.end());
	}

	// The spatial entities by GUID, with their position; a plain entity counts under "bare".
	Places Built() const
	{
		Places places;
		for (NEntity* entity : halcyra->dynamicEntities)
		{
			EXPECT_NE(Cast<HalcEntity>(entity->GetHandle()), nullptr);
			const NGUIDComponent* identifier = entity->GetComponent<NGUIDComponent>();
			const NSpatialComponent* spatial = entity->GetComponent<NSpatialComponent>();
			const std::string key = identifier ? Hex(identifier->GetGUID()) : spatial ? "none" : "bare";
			EXPECT_EQ(places.count(key), 0u) << key << " built twice";
			const NVec3 at = spatial ? spatial->currentState.position : NVec3();
			places[key] = {at.x, at.y};
			if (spatial)
			{
				EXPECT_EQ(spatial->previousState.position, at) << key << ": set up at its place";
			}
		}
		return places;
	}

	static std::string Hex(unsigned int guid)
	{
		char text[9];
		std::snprintf(text, sizeof text, "%x", guid);
		return text;
	}

	std::optional<ContentFolder> folder;
};

bool EnterRoomThree(const NHashedString& name, const NUtilVector<NString>&, NHandle, NHandle)
{
	if (name != NHashedString("enterroom"))
		return false;
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	game->world.currentRoomX = 3;
	game->world.currentRoomY = 0;
	game->CompileRoom();
	return true;
}
} // namespace

TEST(InstanceDefinitionName, IsThePrefixAndTheIdInEightLowerCaseHexDigits)
{
	const struct
	{
		const char* prefix;
		uint32_t id;
		const char* name;
	} cases[] = {
	    {"ABC_", 0x2a, "ABC_EntInst_0000002a.ndd"},
	    {"ABC_", 0xFFFFFFFF, "ABC_EntInst_ffffffff.ndd"},
	    {"KRV_", 0x5c2877c3, "KRV_EntInst_5c2877c3.ndd"},
	    {"", 0, "EntInst_00000000.ndd"},
	};
	HalcyraGame game;
	for (const auto& c : cases)
	{
		game.campaignPrefix = c.prefix;
		EXPECT_STREQ(game.InstanceDefinitionName(c.id).GetText(), c.name);
	}
}

TEST_F(RoomEntitiesGL, NamedOnlyBuildsTheNamedAndKeepsTheRestUntilCreateAll)
{
	Enter(1, 0);
	ASSERT_EQ(Pending(), (std::vector<uint32_t>{0x0a, 0x0f, 0x10, 0xffffffff, 0x0d, 0x0e, 0x11, 0x0b}));

	halcyra->PostTransitionCreateEntities(true);
	EXPECT_EQ(Built(), (Places{{"a", {-156, 50}}, {"ffffffff", {8, 16}}}))
	    << "the dead Delta has a Name but is not built";
	EXPECT_EQ(Pending(), (std::vector<uint32_t>{0x0f, 0x10, 0x0e, 0x11, 0x0b})) << "Delta is not kept";

	halcyra->PostTransitionCreateEntities(false);
	Places all{{"a", {-156, 50}},    {"ffffffff", {8, 16}}, {"b", {100, 274}},
	           {"99", {100, 50}},    {"none", {100, 50}},  {"bare", {0, 0}}};
	if (halcyra->HACK_AllowHalfDeadEntityCreation(DeleteNode("HalfDead")))
		all["e"] = {2, 2};
	EXPECT_EQ(Built(), all) << "a GUID no instance has stays in the current room's coordinates; no GUID, "
	                           "no move; a missing definition builds a bare entity";
	EXPECT_TRUE(Pending().empty());

	halcyra->PostTransitionCreateEntities(false);
	EXPECT_EQ(Built().size(), all.size()) << "nothing left to build";
}

TEST_F(RoomEntitiesGL, KeptInstancesWaitAheadOfTheNextRoomsAndTheRoomDecidesThePlace)
{
	Enter(1, 0);
	halcyra->PostTransitionCreateEntities(true);
	// The same region entered from its bottom-left room: the kept ids are not queued twice.
	Enter(0, 1);
	EXPECT_TRUE(halcyra->dynamicEntities.count == 0) << "the compile deletes what was built";
	EXPECT_EQ(Pending(), (std::vector<uint32_t>{0x0f, 0x10, 0x0e, 0x11, 0x0b, 0x0a, 0xffffffff, 0x0d}));
	halcyra->PostTransitionCreateEntities(false);
	const Places built = Built();
	EXPECT_EQ(built.at("a"), (std::vector<float>{100, -174}));
	EXPECT_EQ(built.at("b"), (std::vector<float>{356, 50}));
	EXPECT_EQ(built.at("ffffffff"), (std::vector<float>{264, -208}));
	EXPECT_EQ(built.count("d"), 0u);
}

TEST_F(RoomEntitiesGL, ANameTooLongToInternIsLoggedAndItsInstanceDropped)
{
	halcyra->SetDoLogging(true);
	// The name is the prefix and 20 bytes; an interned name keeps 255.
	const struct
	{
		size_t prefix;
		bool built;
	} cases[] = {{235, true}, {236, false}, {1000, false}};
	size_t dropped = 0;
	for (const auto& c : cases)
	{
		halcyra->ClearDynamicEntities(false);
		halcyra->campaignPrefix = std::string(c.prefix, 'P').c_str();
		halcyra->pendingInstances.push(7);
		halcyra->PostTransitionCreateEntities(false);
		dropped += c.built ? 0 : 1;
		EXPECT_EQ(halcyra->dynamicEntities.count, c.built ? 1u : 0u) << c.prefix;
		EXPECT_TRUE(Pending().empty()) << c.prefix;
		EXPECT_EQ(Occurrences(ReadBytes(QuintarraFolder() + "Logs/Log.txt"), "instance 00000007 not created"),
		          dropped)
		    << c.prefix;
	}
}

TEST_F(RoomEntitiesGL, AnEntityThatEntersAnotherRoomWhileBuiltLeavesThatRoomsInstancesPending)
{
	Enter(1, 0);
	NLogicApplicator::AddActionCallback(EnterRoomThree);
	halcyra->pendingInstances.clear();
	halcyra->pendingInstances.push(0x13);
	halcyra->pendingInstances.push(0x10);
	halcyra->PostTransitionCreateEntities(false);
	EXPECT_EQ(halcyra->world.currentRoomX, 3);
	EXPECT_EQ(Pending(), (std::vector<uint32_t>{0x0a})) << "queued by the compile the build ran";
	halcyra->PostTransitionCreateEntities(false);
	EXPECT_EQ(Built().at("a"), (std::vector<float>{100, 50}));
}
