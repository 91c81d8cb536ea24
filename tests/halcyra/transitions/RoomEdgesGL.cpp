/*
 * Builds the game that the room transition tests run in: SetUp writes the painted sheet and two
 * maps to the test's folder, gives the game its campaign, loads map "Edges" and enters (0, 0).
 * Tests then move the player by Step, which sets both ends of a step and runs the edge check once,
 * or by StandIn, which leaves the player on a floor for real steps. The other methods read back
 * the room, the running scroll and the entities.
 */
#include "RoomEdgesGL.h"

#include <sys/stat.h>

#include "HalcyraMapWriter.h"
#include "HalcyraSheetWriter.h"
#include "NCamera.h"
#include "NDefFile.h"
#include "NGUIDComponent.h"
#include "NImage.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "NSubroutineMgr.h"
#include "Transition.h"
#include "TypedRooms.h"

using namespace TypedRooms;

namespace
{
EdgeTransition ToFar(int32_t type, bool door)
{
	EdgeTransition exit;
	exit.TransitionType = type;
	exit.hasMap = exit.hasRoom = exit.hasTarget = true;
	exit.mapName = NHashedString("Far");
	exit.roomX = 1;
	exit.targetName = NHashedString("Alpha");
	exit.door = exit.footsteps = door;
	return exit;
}
// Palette indices of the two painted cells.
constexpr uint8_t PAINT[] = {0x16, 0x12};

void Paint(HalcyraRoom& room, int cell)
{
	for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
	{
		for (int row = 0; row < HalcyraRoom::ROWS; ++row)
			room.Cell(HalcyraRoom::BACKGROUND, column, row) =
			    HalcyraTile{cell, 0, HalcyraTile::KIND_PLAIN, 1};
	}
}
} // namespace

void RoomEdgesGL::SetUp()
{
	PlayerStepGL::SetUp();
	// The sheet and maps must be on disk before LoadMap below asks for them.
	WritePaint();
	WriteMaps();
	NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_INSTANCES);
	NDefFile campaign;
	campaign.LoadCooked("Edges.vdd");
	halcyra->campaignMaps = campaign.Root.GetAllChildrenByName(NHashedString("Map"));
	halcyra->campaignPalettes = campaign.Root.GetAllChildrenByName(NHashedString("Palette"));
	halcyra->campaignPrefix = "ABC_";
	halcyra->TransitionSpeed = 1.0f;
	halcyra->LoadMap("Edges");
	// The folder comes before the AutosaveWrites given its path. The result is not looked at, so a
	// folder that is already there does not matter.
	mkdir((QuintarraFolder() + "Saves").c_str(), 0700);
	saves = std::make_unique<AutosaveWrites>(QuintarraFolder() + "Saves/");
	EnterRoom(0, 0);
}

void RoomEdgesGL::TearDown()
{
	saves.reset();
	NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_INSTANCES);
	PlayerStepGL::TearDown();
}

void RoomEdgesGL::WriteMaps()
{
	HalcyraWorld edges;
	AddTypeSheet(edges);
	for (int x = 0; x <= 9; ++x)
		FillRow(AddRoom(edges, x, 0), 20, TILE_SOLID);
	FillRow(AddRoom(edges, 0, 1), 20, TILE_SOLID);
	EdgeTransition far;
	far.TransitionType = 1;
	far.hasRoom = true;
	far.roomX = 9;
	edges.rooms[1][0].exits[3] = far;
	// Comes after the floors are laid: it overwrites each background cell, row 20 included, with
	// air.
	Paint(edges.rooms[3][0], 0);
	Paint(edges.rooms[4][0], 1);
	edges.rooms[3][0].exits[3].TransitionType = 1;
	edges.rooms[5][0].exits[3] = ToFar(0, true);
	edges.rooms[6][0].exits[3] = ToFar(0, false);
	edges.rooms[7][0].exits[3] = ToFar(1, false);
	edges.rooms[8][0].exits[3] = ToFar(7, false);
	ScrollRegion region;
	region.left = 2;
	// One past the last column: 2 to 4 takes in (2, 0) and (3, 0), just as bottom 1 takes in row 0
	// alone.
	region.right = 4;
	region.top = 0;
	region.bottom = 1;
	edges.scrollRegions.push(region);
	ASSERT_TRUE(HalcyraMapWriter().Write(edges, folder->Path("edges.map").c_str()));

	HalcyraWorld farMap;
	AddTypeSheet(farMap);
	AddRoom(farMap, 0, 0);
	HalcyraRoom& named = AddRoom(farMap, 1, 0);
	for (const int32_t id : {0x0b, 0x0a, 0x0d})
		named.entityIds.push(id);
	ASSERT_TRUE(HalcyraMapWriter().Write(farMap, folder->Path("far.map").c_str()));
}

void RoomEdgesGL::WritePaint()
{
	PerPaletteDatum air;
	air.collisionColumns = 2;
	air.collisionStride = 1;
	for (uint8_t cell = 0; cell < 2; ++cell)
		air.collision.push((uint8_t)TILE_EMPTY);
	ASSERT_TRUE(HalcyraSheetWriter::WriteCollisionFile(folder->Path("paint.col").c_str(), air));
	NImage sheet;
	sheet.init(16, 8, 1, 8);
	for (int y = 0; y < 8; ++y)
	{
		// x / 8 picks the cell: pixel columns 0 to 7 get PAINT[0], 8 to 15 get PAINT[1].
		for (int x = 0; x < 16; ++x)
			sheet.setPixel(x, y, PAINT[x / 8]);
	}
	ASSERT_TRUE(sheet.saveBMP(folder->Path("paint.bmp").c_str()));
}

void RoomEdgesGL::EnterRoom(int x, int y)
{
	halcyra->EnterRoomWithEntities("Edges", x, y);
}

void RoomEdgesGL::Step(NVec3 from, NVec3 to)
{
	player->spatialComp->currentState.position = from;
	// Makes from the start of the step; without it the check would measure from wherever the
	// player was before.
	player->spatialComp->Init();
	player->spatialComp->currentState.position = to;
	player->CheckTransitionRooms();
}

void RoomEdgesGL::StandIn(int x, int y, float at)
{
	// A scroll left over from an earlier walk must not go on into the room entered next.
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	EnterRoom(x, y);
	player->spatialComp->currentState.position = NVec3(at, FLOOR_TOP - 8.0f, 0.0f);
	player->spatialComp->currentState.velocity = NVec3();
	player->spatialComp->Init();
	player->TryGround(4.0f, 24.0f);
	player->InitCamera();
	// Copied after InitCamera has set the room camera, so both start from one place; walks
	// compared bit for bit need the same start each time.
	halcyra->transitionCamera->setPos(halcyra->roomCamera->pos);
	Steps(30);
}

std::vector<int> RoomEdgesGL::CurrentRoom() const
{
	return {halcyra->world.currentRoomX, halcyra->world.currentRoomY};
}

Transition* RoomEdgesGL::RunningScroll()
{
	// A dynamic_cast of null is null, so a missing subroutine and one of another type both give
	// null.
	return dynamic_cast<Transition*>(
	    NSubroutineMgr::GetInstance()->GetSubroutine(NHashedString("Room Transition")));
}

bool RoomEdgesGL::Running(const char* subroutine)
{
	return NSubroutineMgr::GetInstance()->IsSubroutineRunning(NHashedString(subroutine));
}

std::vector<unsigned int> RoomEdgesGL::EntityIds() const
{
	std::vector<unsigned int> ids;
	for (NEntity* entity : halcyra->dynamicEntities)
	{
		const NGUIDComponent* guid = entity->GetComponent<NGUIDComponent>();
		// An entity without the component is listed as 0, so the list is as long as the game's.
		ids.push_back(guid ? guid->GetGUID() : 0u);
	}
	return ids;
}

void RoomEdgesGL::RunSteps(int steps)
{
	// 0.0625 is exact in binary, so steps add up without rounding: 20 make the 1.25 s of a scroll.
	for (int i = 0; i < steps; ++i)
		NSubroutineMgr::GetInstance()->Update_Game(0.0f, 0.0625f);
}
