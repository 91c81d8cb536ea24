#pragma once

// The collision type of a sheet cell, one byte of a sheet's collision grid, and the type of a
// compiled collision line.
enum HalcyraTileType : int
{
	TILE_EMPTY = 0,
	TILE_SOLID = 1,
	// Kills the player; solid for everything else.
	TILE_DEADLY = 2,
	// Only its top face becomes a line.
	TILE_ONE_WAY = 3,
	TILE_WATER = 4,
	// Solid and slippery.
	TILE_ICY = 5,
	TILE_TOXIC_WATER = 6,
	// Solid; the player cannot hug it as a wall.
	TILE_NO_WALL_HUG = 7,
	// Solid; hugging it as a wall makes no sound.
	TILE_SILENT_WALL_HUG = 8,
	// Never stored in sheets: the line between an empty cell and a water or toxic-water cell.
	TILE_WATER_SURFACE = 128,
};
