/*
 * Enters rooms of a small map written at test time and checks what CompileRoom leaves in the game:
 * region edges, collision lines, queued entity ids, clear colours and the settings handed to the
 * player. The fixture writes the type sheet and the map, then loads the campaign's map list. A
 * test may add a recording player, which has to happen before Enter or its calls are missed. Enter
 * loads the map, picks the room and compiles it. The later tests compile with entities already
 * present, once from inside a collision callback.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BoxBody.h"
#include "CollisionLineDef.h"
#include "ContentFolder.h"
#include "HalcyraGameFixture.h"
#include "HalcyraMapWriter.h"
#include "MinimapComponent.h"
#include "NBasingComponent.h"
#include "NCollisionComponent.h"
#include "NDefFile.h"
#include "NLogicApplicator.h"
#include "NRenderPass.h"
#include "NRenderer.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "Player.h"
#include "TypedRooms.h"
#include "WorldEntity.h"
#include "XMLPropertyNode.h"

using namespace TypedRooms;

// Room compilation in the running game, on a map written by the world writers and loaded through
// the campaign: a lone room (0, 0) with a floor, and rooms (2, 0) and (3, 0) under two
// overlapping scroll regions.

namespace
{
// Every room setting the player is handed, in order.
class RecordingPlayer : public Player
{
public:
	RecordingPlayer() { AddComponent<MinimapComponent>(); }

	void SetBGMusic(NString const& music) override
	{
		calls.push_back(std::string("music ") + music.GetText());
	}
	void SetSprite(NString const& sheet) override
	{
		calls.push_back(std::string("sprite ") + sheet.GetText());
	}
	void SetSafeSpace(bool safe) override { calls.push_back(std::string("safe ") + Word(safe)); }
	void SetSwimmingRegion(bool water, bool toxic) override
	{
		calls.push_back(std::string("swimming ") + Word(water) + " " + Word(toxic));
	}
	void SetSpeedrun(bool onCourse, bool active, NHashedString course) override
	{
		calls.push_back(std::string("speedrun ") + Word(onCourse) + " " + Word(active) + " " +
		                (course == NHashedString("Course") ? "Course" : "another"));
	}
	void SetBuildMinimap(bool build, NString const& minimap) override
	{
		calls.push_back(std::string("minimap ") + Word(build) + " " + minimap.GetText());
	}

	static const char* Word(bool flag) { return flag ? "true" : "false"; }

	std::vector<std::string> calls;
};

// Edges count rooms, with right and bottom exclusive: RECT{3, 0, 4, 1} covers room (3, 0) alone.
ScrollRegion Region(RECT rooms, NColor8 colour, const char* metadata)
{
	ScrollRegion region;
	region.left = rooms.left;
	region.top = rooms.top;
	region.right = rooms.right;
	region.bottom = rooms.bottom;
	region.hasColour = true;
	region.colour = colour;
	region.metadata = metadata;
	return region;
}

void AddIds(HalcyraRoom& room, std::initializer_list<int32_t> ids)
{
	for (const int32_t id : ids)
		room.entityIds.push(id);
}

// A touch whose action enters the current room again, as a teleporter's does.
bool Recompile(const NHashedString& name, const NUtilVector<NString>&, NHandle, NHandle)
{
	if (name != NHashedString("recompile"))
		return false;
	// This runs inside the sweep that found the touch, so the room is replaced while that sweep is
	// still going on.
	HalcyraGame::GetRunningGame()->CompileRoom();
	return true;
}

class CompileRoomGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		StartGame();
		folder.emplace();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_CAMPAIGNS);
		ASSERT_TRUE(WriteTypeSheet(folder->Path("types.col"), folder->Path("types.bmp")));
		WriteMap();
		NRenderer::Instance->CreateRenderPass(NHashedString("Clear Pass"));
		NRenderer::Instance->CreateRenderPass(NHashedString("Clear Pass (3D)"));
		NDefFile campaign;
		campaign.LoadCooked("Rooms.vdd");
		halcyra->campaignMaps = campaign.Root.GetAllChildrenByName(NHashedString("Map"));
		halcyra->campaignPalettes = campaign.Root.GetAllChildrenByName(NHashedString("Palette"));
		ASSERT_EQ(halcyra->campaignMaps.count, 1u);
	}

	void TearDown() override
	{
		// gtest runs TearDown even when SetUp stopped at a failed assertion, so the game may be
		// missing here.
		if (halcyra)
		{
			// AddPlayer handed over a bare pointer, so it is freed here, and the null keeps the
			// base teardown from meeting a dead player.
			delete halcyra->player;
			halcyra->player = nullptr;
		}
		folder.reset();
		HalcyraGameFixture::TearDown();
	}

	void WriteMap()
	{
		HalcyraWorld map;
		AddTypeSheet(map);
		HalcyraRoom& lone = AddRoom(map, 0, 0);
		// Row 27 is the last of 28 rows of 8 pixels, so the floor spans y 216 to 224.
		FillRow(lone, 27, TILE_SOLID);
		AddIds(lone, {11, 12});
		AddIds(AddRoom(map, 2, 0), {21});
		AddIds(AddRoom(map, 3, 0), {31, 32});
		// This region covers only room (3, 0) and comes first, so its music and sprite must lose
		// to the region after it, which covers the same room.
		map.scrollRegions.push(Region(RECT{3, 0, 4, 1}, NColor8(0, 0, 1, 255),
		                              "<BGMusic Name=\"First\"/><Sprite Name=\"other.bmp\"/>"));
		map.scrollRegions.push(
		    Region(RECT{2, 0, 4, 1}, NColor8(0, 0, 1, 255),
		           "<BGMusic Name=\"Second\"/><Sprite Name=\"capmansheetredux_silh.bmp\"/><Underwater/>"
		           "<Speedrun Active=\"true\" Name=\"Course\"/><Minimap Name=\"Caves\"/>"));
		ASSERT_TRUE(HalcyraMapWriter().Write(map, folder->Path("rooms.map").c_str()));
	}

	RecordingPlayer* AddPlayer()
	{
		RecordingPlayer* player = new RecordingPlayer();
		halcyra->player = player;
		return player;
	}

	// The room is chosen before the compile because CompileRoom works on whatever room is current.
	// The queue of pending instances carries over from call to call.
	void Enter(int x, int y)
	{
		halcyra->LoadMap("Rooms");
		halcyra->world.currentRoomX = x;
		halcyra->world.currentRoomY = y;
		halcyra->CompileRoom();
	}

	CollisionLineDef* Line(int index)
	{
		return Cast<CollisionLineDef>(halcyra->worldEntity->collision->GetPrimitiveByName(
		    NHashedString(("LD_" + std::to_string(index)).c_str())));
	}

	// Edges are pixels measured from the current room's corner, with rooms 256 by 224.
	void ExpectEdges(float left, float top, float right, float bottom)
	{
		EXPECT_EQ(halcyra->world.regionLeft, left);
		EXPECT_EQ(halcyra->world.regionTop, top);
		EXPECT_EQ(halcyra->world.regionRight, right);
		EXPECT_EQ(halcyra->world.regionBottom, bottom);
	}

	std::vector<int> RoomOf(uint32_t id)
	{
		return {halcyra->instanceRooms[id].x, halcyra->instanceRooms[id].y};
	}

	std::vector<uint32_t> Pending() const
	{
		return std::vector<uint32_t>(halcyra->pendingInstances.begin(), halcyra->pendingInstances.end());
	}

	static NColor8 PassColour(const char* pass)
	{
		return NRenderer::Instance->GetRenderPass(NHashedString(pass))->clearColorValue;
	}

	std::optional<ContentFolder> folder;
};
} // namespace

TEST_F(CompileRoomGL, ALoneRoomBecomesTheRegionWithItsMergedFloorAsLines)
{
	RecordingPlayer* player = AddPlayer();
	halcyra->startPoints.push(NHandle());
	Enter(0, 0);

	const RECT region = halcyra->world.currentRegion;
	EXPECT_EQ(std::vector<int>({region.left, region.top, region.right, region.bottom}),
	          std::vector<int>({0, 0, 1, 1}));
	ExpectEdges(0, 0, 256, 224);
	// The full floor row merges into one rectangle, and its sides come in the order top, bottom,
	// left, right. Each runs clockwise on a screen with y pointing down: the top to the right, the
	// right side down, the bottom to the left, the left side up.
	const struct
	{
		NVec3 first;
		NVec3 second;
	} lines[] = {{NVec3(0, 216, 0), NVec3(256, 216, 0)},
	             {NVec3(256, 224, 0), NVec3(0, 224, 0)},
	             {NVec3(0, 224, 0), NVec3(0, 216, 0)},
	             {NVec3(256, 216, 0), NVec3(256, 224, 0)}};
	for (int i = 0; i < 4; ++i)
	{
		CollisionLineDef* line = Line(i);
		ASSERT_NE(line, nullptr) << i;
		EXPECT_EQ(line->first, lines[i].first) << i;
		EXPECT_EQ(line->second, lines[i].second) << i;
		EXPECT_EQ(line->lineType, TILE_SOLID) << i;
	}
	EXPECT_EQ(halcyra->worldEntity->collision->primitives.count, 4u);
	EXPECT_EQ(Pending(), (std::vector<uint32_t>{11, 12}));
	EXPECT_EQ(RoomOf(11), (std::vector<int>{0, 0}));
	EXPECT_EQ(halcyra->startPoints.count, 0u);
	EXPECT_TRUE(player->GetComponent<MinimapComponent>()->recountPending);
	// The map's own settings, on its black back colour.
	EXPECT_EQ(player->calls, (std::vector<std::string>{"music ", "sprite capmansheetredux_silh.bmp",
	                                                   "safe false", "swimming true true",
	                                                   "speedrun false false another", "minimap false "}));
	EXPECT_FALSE(halcyra->eyeSilhouetteFix) << "the silhouette sheet on opaque black";
	EXPECT_EQ(PassColour("Clear Pass"), NColor8(0, 0, 0, 255));
}

TEST_F(CompileRoomGL, OverlappingRegionsApplyInOrderAndTheLastDecidesTheRooms)
{
	RecordingPlayer* player = AddPlayer();
	Enter(3, 0);

	const RECT region = halcyra->world.currentRegion;
	EXPECT_EQ(std::vector<int>({region.left, region.top, region.right, region.bottom}),
	          std::vector<int>({2, 0, 4, 1}));
	// Seen from room (3, 0), the region's left is (2 - 3) * 256 = -256 and its right (4 - 3) * 256
	// = 256.
	ExpectEdges(-256, 0, 256, 224);
	// Each setter is called once with the final value; nothing of "First" or other.bmp reaches the
	// player.
	EXPECT_EQ(player->calls, (std::vector<std::string>{"music Second", "sprite capmansheetredux_silh.bmp",
	                                                   "safe false", "swimming true true",
	                                                   "speedrun true true Course", "minimap true Caves"}))
	    << "Underwater without Toxic keeps the map's toxic";
	// Room (2, 0) is not the current one, yet its id is queued, because the whole region is
	// compiled, lower column first.
	EXPECT_EQ(Pending(), (std::vector<uint32_t>{21, 31, 32}));
	EXPECT_EQ(RoomOf(21), (std::vector<int>{2, 0}));
	EXPECT_EQ(RoomOf(32), (std::vector<int>{3, 0}));
	// The lone room has the same sheet on (0, 0, 0) and gets false, so here one step of blue makes
	// the difference.
	EXPECT_TRUE(halcyra->eyeSilhouetteFix) << "the silhouette sheet on (0, 0, 1)";
	EXPECT_EQ(PassColour("Clear Pass"), NColor8(0, 0, 1, 255));
	EXPECT_EQ(PassColour("Clear Pass (3D)"), NColor8(0, 0, 1, 255));
	EXPECT_EQ(halcyra->roomClearColour, NColor8(0, 0, 1, 255)) << "what plain frames clear to";
	EXPECT_EQ(halcyra->worldEntity->collision->primitives.count, 0u) << "two rooms of air";
}

TEST_F(CompileRoomGL, AnInstanceStillPendingIsNotQueuedTwiceAndOthersStayQueued)
{
	AddPlayer();
	// Id 99 belongs to no room of the map. It must keep its place at the front, while 11 and 12
	// are queued by the first Enter and skipped by the second.
	halcyra->pendingInstances.push(99);
	Enter(0, 0);
	Enter(0, 0);
	EXPECT_EQ(Pending(), (std::vector<uint32_t>{99, 11, 12}));
}

TEST_F(CompileRoomGL, WithoutAPlayerTheRoomStillCompiles)
{
	Enter(3, 0);
	ExpectEdges(-256, 0, 256, 224);
	EXPECT_EQ(Pending(), (std::vector<uint32_t>{21, 31, 32}));
	Enter(0, 0);
	EXPECT_EQ(halcyra->worldEntity->collision->primitives.count, 4u);
}

TEST_F(CompileRoomGL, ThePlayerLeavesWhatItRidesAndThePreviousRoomsEntitiesGo)
{
	RecordingPlayer* player = AddPlayer();
	NEntity platform;
	platform.AddComponent<NBasingComponent>();
	NBasingComponent* basing = player->GetComponent<NBasingComponent>();
	basing->TryBaseOn(platform.GetHandle());
	// Without this the null parent expected below would prove nothing.
	ASSERT_EQ(basing->parent, &platform);
	halcyra->dynamicEntities.push(new NEntity());
	Enter(0, 0);
	EXPECT_EQ(basing->parent, nullptr);
	EXPECT_EQ(platform.GetComponent<NBasingComponent>()->children.count, 0u);
	EXPECT_EQ(halcyra->dynamicEntities.count, 0u);
}

// The mover's sweep touches the trigger, whose action calls CompileRoom, which deletes the trigger
// and rebuilds the collision lines before the sweep resumes. From then on the sweep must use
// neither the deleted box nor the old lines.
TEST_F(CompileRoomGL, ATriggerWhoseTouchRecompilesIsDeletedAndNeverTouchedAgain)
{
	AddPlayer();
	Enter(0, 0);
	NLogicApplicator::AddActionCallback(Recompile);
	NEntity* trigger = new NEntity();
	NCollisionBox* box = BoxBody(*trigger, NVec3(100, 100, 0), NVec3(4, 4, 1));
	box->otherHitMeCallback = NCollisionComponent::OnHitByOther;
	box->respondsCallback = NCollisionComponent::PingsOther;
	trigger->GetComponent<NCollisionComponent>()->ApplyDefinitionData(
	    XMLPropertyNode("<Event Name=\"OnTouch\"><Action Text=\"recompile\"/></Event>"));
	halcyra->dynamicEntities.push(trigger);
	// Taken while the trigger lives, since the raw pointer must not be used once the compile has
	// deleted it.
	const NHandle triggerHandle = trigger->GetHandle();

	// The mover stays out of dynamicEntities, so the compile does not delete it in the middle of
	// its own move.
	NEntity mover;
	BoxBody(mover, NVec3(100, 60, 0), NVec3(4, 4, 1));
	NSpatialComponent* spatial = mover.GetComponent<NSpatialComponent>();
	// The boxes reach 4 each way, so the mover meets the trigger's upper edge, 96, at y = 92 and
	// ends at 212 with its lower edge on the floor at 216.
	spatial->DoSweptMove(NVec3(100, 60, 0), NVec3(100, 212, 0));

	EXPECT_EQ(static_cast<NRTTIBase*>(triggerHandle), nullptr) << "deleted by the compile its touch ran";
	EXPECT_EQ(halcyra->dynamicEntities.count, 0u);
	EXPECT_EQ(halcyra->worldEntity->collision->primitives.count, 4u) << "the room's lines, rebuilt";
	EXPECT_NEAR(spatial->currentState.position.y, 216 - 4, 0.05f) << "stopped on the rebuilt floor";
}
