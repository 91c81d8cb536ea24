#include "BenchHalcyra.h"

#include "BenchApplication.h"
#include "HalcyraGame.h"
#include "HalcyraTileType.h"

namespace
{
HalcyraTile Typed(int type)
{
	return type == 0 ? HalcyraTile{-1, -1, HalcyraTile::KIND_PLAIN, 0}
	                 : HalcyraTile{type, 0, HalcyraTile::KIND_PLAIN, 0};
}

int RoomCell(int column, int row)
{
	if (row == 20 || column == 0 || column == HalcyraRoom::COLUMNS - 1)
		return TILE_SOLID;
	return row == 14 && column >= 8 && column < 24 ? TILE_ONE_WAY : TILE_EMPTY;
}
} // namespace

HalcyraGame* StartedHalcyra()
{
	static BenchApplication application(
	    new HalcyraGame(), "Quintarra",
	    "[Video]\r\nFullscreen: false\r\nWidthWindowed: 320\r\nHeightWindowed: 240\r\n");
	return application.Drawing() ? static_cast<HalcyraGame*>(application.game) : nullptr;
}

void CompileBenchRoom(HalcyraGame& game)
{
	HalcyraWorld& world = game.world;
	world.Reset();
	world.sheets.clear();
	PerPaletteDatum sheet;
	sheet.collisionColumns = 9;
	sheet.collisionStride = 1;
	for (uint8_t type = 0; type < 9; ++type)
		sheet.collision.push(type);
	world.sheets.push(sheet);
	HalcyraRoom& room = world.rooms[0][0];
	for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
	{
		for (int row = 0; row < HalcyraRoom::ROWS; ++row)
		{
			room.Cell(HalcyraRoom::BACKGROUND, column, row) = Typed(RoomCell(column, row));
			room.Cell(HalcyraRoom::FOREGROUND, column, row) = Typed(TILE_EMPTY);
		}
	}
	world.scrollRegions.clear();
	ScrollRegion region;
	region.right = region.bottom = 1;
	world.scrollRegions.push(region);
	world.currentRoomX = world.currentRoomY = 0;
	// The shipped minimap of that name: the first step records the room, every later one finds it.
	world.minimapName = "Ice World";
	game.CompileRoom();
	game.pendingInstances.clear();
}

void RunFrameOfOneStep(HalcyraGame& game)
{
	game.stepDelta = game.gameDelta = NBaseGame::RecorderStepDelta;
	game.gameTime += game.stepDelta;
	game.update_game();
	game.update_render();
}
