#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DeviceFixture.h"
#include "DynWorldMesh.h"
#include "LineDefMerger.h"
#include "NBaseGame.h"
#include "NVertBuf.h"
#include "RoomFaces.h"
#include "RoomSettings.h"
#include "TypedRooms.h"
#include "WorldHost.h"
#include "WorldMesh.h"
#include "XMLPropertyNode.h"

using namespace TypedRooms;

// A world read while no game runs at all, as the minimap's seeding and the randomizer read maps: a
// room compiles to its settings and its merged faces and builds its meshes, every custom tile in its
// default state.

namespace
{
const RECT ROOM{0, 0, 1, 1};
const int FLOOR_ROW = 25;
const int DOOR_COLUMN = 10;

// One room: a solid floor whose cell in column 10 is a custom tile, solid in its default state and
// empty in the state the game would choose for its NoClimb; an animated tile above the floor; a
// region that makes the room safe.
void BuildWorld(HalcyraWorld& world)
{
	AddTypeSheet(world);
	PerPaletteDatum& sheet = world.sheets[0];
	sheet.uScale = 1.0f / 128.0f;
	sheet.vScale = 1.0f / 128.0f;
	CustomTile door;
	door.propertyNode = XMLPropertyNode("<NoClimb/>");
	for (int column : {TILE_SOLID, TILE_EMPTY})
	{
		CustomTileState state;
		state.column = column;
		door.states.push(state);
	}
	sheet.customTiles.push(door);
	AnimatedTile flame;
	flame.frames.push(AnimatedTileFrame{TILE_EMPTY, 0});
	flame.period = 0.5f;
	sheet.animatedTiles.push(flame);

	HalcyraRoom& room = AddRoom(world, 0, 0);
	FillRow(room, FLOOR_ROW, TILE_SOLID);
	room.Cell(HalcyraRoom::BACKGROUND, DOOR_COLUMN, FLOOR_ROW) =
	    HalcyraTile{0, 0, HalcyraTile::KIND_CUSTOM, 0};
	room.Cell(HalcyraRoom::BACKGROUND, 4, FLOOR_ROW - 1) = HalcyraTile{0, 0, HalcyraTile::KIND_ANIMATED, 0};
	ScrollRegion region;
	region.right = 1;
	region.bottom = 1;
	region.metadata = "<Safe/><BGMusic Name=\"Ice\"/>";
	region.metadataNode = XMLPropertyNode(region.metadata);
	world.scrollRegions.push(region);
}

// The first vertex's value in the stream of the quad at index.
float QuadValue(NVertBuf& buffer, int stream, int floatsPerVertex, int quad)
{
	const float* values = static_cast<const float*>(buffer.lockStream(stream, false, false));
	const float value = values ? values[quad * 4 * floatsPerVertex] : -1000.0f;
	buffer.unlockStream(stream);
	return value;
}

class ScratchRoomGL : public DeviceFixture
{
protected:
	void SetUp() override
	{
		savedCore = NCore::Instance;
		NCore::Instance = nullptr;
		DeviceFixture::SetUp();
		BuildWorld(world);
	}

	void TearDown() override
	{
		DeviceFixture::TearDown();
		NCore::Instance = savedCore;
	}

	NCore* savedCore = nullptr;
	HalcyraWorld world;
};
} // namespace

TEST_F(ScratchRoomGL, CompilesItsSettingsFacesAndMeshesWithNoGameRunning)
{
	ASSERT_EQ(NBaseGame::GetRunningInstance(), nullptr);
	ASSERT_EQ(WorldHost::RunningHost(), nullptr);

	RoomSettings settings = RoomSettings::OfMap(world);
	settings.Apply(world.scrollRegions[0]);
	EXPECT_TRUE(settings.safe);
	EXPECT_EQ(settings.music, NString("Ice"));

	NUtilVector<HalcyraLineDef> lines;
	RoomFaces::AppendRegion(world, ROOM, POINT{0, 0}, lines);
	LineDefMerger::Merge(lines);
	std::vector<HalcyraLineDef> merged = AsVector(lines);
	std::sort(merged.begin(), merged.end());
	// The custom cell is solid in its default state: the floor runs whole, top and bottom, with its
	// two ends at the room's sides.
	const std::vector<HalcyraLineDef> floor = {{0, 200, 256, 200, TILE_SOLID},
	                                           {0, 208, 0, 200, TILE_SOLID},
	                                           {256, 200, 256, 208, TILE_SOLID},
	                                           {256, 208, 0, 208, TILE_SOLID}};
	EXPECT_EQ(merged, floor);

	WorldMesh tiles;
	tiles.ConstructWorldMesh(world, ROOM, false);
	ASSERT_NE(tiles.vertexBuffer, nullptr);
	EXPECT_EQ(tiles.vertexBuffer->vertexCount, 4 * HalcyraRoom::COLUMNS)
	    << "the floor's plain and custom cells";
	// Quads follow the columns; the custom cell shows sheet cell (1, 0), its default state's.
	EXPECT_EQ(QuadValue(*tiles.vertexBuffer, 1, 2, DOOR_COLUMN), 8.0f / 128.0f);
	const float sideViewDepth = QuadValue(*tiles.vertexBuffer, 2, 1, 0);

	// The overworld flag is the world's own.
	world.overworld = true;
	tiles.ConstructWorldMesh(world, ROOM, false);
	ASSERT_NE(tiles.vertexBuffer, nullptr);
	EXPECT_FLOAT_EQ(QuadValue(*tiles.vertexBuffer, 2, 1, 0) - sideViewDepth, 1.0f)
	    << "a solid background tile lies at -1 on an overworld map, at -2 in side view";

	DynWorldMesh animated;
	animated.ConstructWorldMesh(world, ROOM, false);
	ASSERT_EQ(animated.Tiles().count, 1u);
	EXPECT_EQ(animated.Tiles()[0].x, 32.0f);
	EXPECT_EQ(animated.Tiles()[0].y, 8.0f * (FLOOR_ROW - 1));
}
