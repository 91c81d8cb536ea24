/*
 * Starts the game once and gives it small, known rooms to step through. A cell function names the
 * collision type of each position, and CompileRooms turns those types into tiles, regions and a
 * compiled current room. The game is started first, the intro ended, a room compiled, and then
 * frames are run.
 */
#include "BenchHalcyra.h"

#include "BenchApplication.h"
#include "HalcyraGame.h"
#include "HalcyraTileType.h"
#include "NMenuMgr.h"
#include "NSubroutineMgr.h"

namespace
{
HalcyraTile Typed(int type)
{
	// Type 0 gets column and row -1, which lie outside the sheet; type 3, for example, gets column
	// 3, row 0.
	return type == 0 ? HalcyraTile{-1, -1, HalcyraTile::KIND_PLAIN, 0}
	                 : HalcyraTile{type, 0, HalcyraTile::KIND_PLAIN, 0};
}

int RoomCell(int column, int row)
{
	if (row == 20 || column == 0 || column == HalcyraRoom::COLUMNS - 1)
		return TILE_SOLID;
	return row == 14 && column >= 8 && column < 24 ? TILE_ONE_WAY : TILE_EMPTY;
}

int FloorCell(int, int row)
{
	return row == 20 ? TILE_SOLID : TILE_EMPTY;
}

// Rooms (0, 0) to (count - 1, 0) of those cells, each a region of its own; room (0, 0) compiled.
void CompileRooms(HalcyraGame& game, int count, int (*cell)(int column, int row))
{
	HalcyraWorld& world = game.world;
	world.Reset();
	// Sheets and regions are emptied so that a repeated call does not pile new ones onto those of
	// the last.
	world.sheets.clear();
	PerPaletteDatum sheet;
	sheet.collisionColumns = 9;
	sheet.collisionStride = 1;
	for (uint8_t type = 0; type < 9; ++type)
		sheet.collision.push(type);
	world.sheets.push(sheet);
	world.scrollRegions.clear();
	for (int x = 0; x < count; ++x)
	{
		HalcyraRoom& room = world.rooms[x][0];
		for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
		{
			for (int row = 0; row < HalcyraRoom::ROWS; ++row)
			{
				room.Cell(HalcyraRoom::BACKGROUND, column, row) = Typed(cell(column, row));
				room.Cell(HalcyraRoom::FOREGROUND, column, row) = Typed(TILE_EMPTY);
			}
		}
		ScrollRegion region;
		// The right edge is exclusive: with a count of 3 the regions run from 0 to 1, 1 to 2 and 2
		// to 3.
		region.left = x;
		region.right = x + 1;
		region.bottom = 1;
		world.scrollRegions.push(region);
	}
	world.currentRoomX = world.currentRoomY = 0;
	// The shipped minimap of that name: the first step records the room, every later one finds it.
	world.minimapName = "Ice World";
	game.CompileRoom();
	game.pendingInstances.clear();
}
} // namespace

HalcyraGame* StartedHalcyra()
{
	static BenchApplication application(
	    new HalcyraGame(), "Quintarra",
	    "[Video]\r\nFullscreen: false\r\nWidthWindowed: 320\r\nHeightWindowed: 240\r\n");
	return application.Drawing() ? static_cast<HalcyraGame*>(application.game) : nullptr;
}

void EndIntro(HalcyraGame& game)
{
	// The subroutines finish before CloseAll, since the title screen must already be open to be
	// closed with the rest.
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	NMenuMgr* menus = NMenuMgr::GetInstance();
	menus->CloseAll(MenuNavigation_Back);
	// The menus fade on the engine clock.
	for (int frame = 0; frame < 64 && (!menus->Empty() || menus->requestQueue.count > 0); ++frame)
	{
		game.engineTime += 0.0625f;
		menus->Update(game.engineTime);
	}
}

void CompileBenchRoom(HalcyraGame& game)
{
	CompileRooms(game, 1, RoomCell);
}

void CompileBenchFloors(HalcyraGame& game, int count)
{
	CompileRooms(game, count, FloorCell);
}

void RunFrameOfOneStep(HalcyraGame& game)
{
	game.stepDelta = game.gameDelta = NBaseGame::RecorderStepDelta;
	// The clock moves before the update, so the step already sees its new time.
	game.gameTime += game.stepDelta;
	game.update_game();
	game.update_render();
}
