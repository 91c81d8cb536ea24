/*
 * Builds sheet texts with maptool, loads the three resulting files through the game's readers and
 * compares the loaded sheet with the text. Three tests each take one part of a sheet, the
 * collision grid, the animated tiles or the custom tiles, and the first two also check that parts
 * not given load as empty. They share one order: build, stop if the build failed, load into a
 * PerPaletteDatum, then compare. The last test needs no reader and compares the bytes of two
 * builds.
 */
#include <gtest/gtest.h>

#include <string>

#include "HalcyraWorld.h"
#include "MapToolFolder.h"
#include "TestFiles.h"

// Sheet texts built by maptool and read back by the game's own readers: the sheet must be the one
// the text describes.

namespace
{
// Holds all three parts of a sheet, so that the comparison of bytes covers real content in each
// output file. It also mixes quoted and bare names and has a comment and blank lines.
const char SHEET[] = "# every collision type, drawn as seen\n"
                     "collision\n"
                     ".#^-\n"
                     "~=%N\n"
                     "Q...\n"
                     "\n"
                     "anim \"water\" period 0.5 random 1 frames 0,3 1,3\n"
                     "anim lava period 0.25 frames 4,3\n"
                     "\n"
                     "custom door\n"
                     "state shut 0 9\n"
                     "state open 1 9\n";

// Returns a reference, so an absent child cannot be seen as a null pointer; where only presence
// matters, the caller looks at isDummy.
const NDefFileNode& Child(const NDefFileNode& node, const char* name)
{
	return node.GetChildByName(NHashedString(name));
}
} // namespace

TEST(MapToolSheet, CollisionGridIsReadColumnByColumn)
{
	MapToolFolder folder;
	// Three rows of four columns: with unequal sides, a mix-up of rows and columns cannot go
	// unnoticed.
	const ToolRun run = folder.BuildSheet("collision\n.#^-\n~=%N\nQ...\n");
	// Stops here on failure, as the checks below would only repeat that there is nothing to load.
	ASSERT_EQ(run.status, 0) << run.err;
	HalcyraWorld world;
	PerPaletteDatum sheet;
	// Takes no folder: the files are found by their fixed names, so the build has to come first
	// and the folder has to be still in place.
	MapToolFolder::LoadSheet(world, sheet);
	// The stride is the height of the grid, since the cells of one column lie together. Stored row
	// by row it would be 4.
	EXPECT_EQ(sheet.collisionStride, 3);
	EXPECT_EQ(sheet.collisionColumns, 4);
	const char* rows[] = {".#^-", "~=%N", "Q..."};
	// The number of a type is its place in ".#^-~=%NQ", so '.' is 0, '%' is 6 and 'Q' is 8.
	const int types[3][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 0, 0, 0}};
	for (int row = 0; row < 3; ++row)
		for (int column = 0; column < 4; ++column)
			EXPECT_EQ(sheet.CellType(column, row), types[row][column]) << rows[row] << " " << column;
	EXPECT_EQ(sheet.animatedTiles.count, 0u);
	EXPECT_EQ(sheet.customTiles.count, 0u);
}

TEST(MapToolSheet, AnimatedTilesKeepTheirFramesPeriodAndPhase)
{
	MapToolFolder folder;
	// The order of the fields varies on purpose: "water" gives its period before random, "lava"
	// the other way round, and the last tile leaves random out.
	const ToolRun run = folder.BuildSheet("anim \"water\" period 0.5 random 1 frames 0,3 1,3 2,3 3,3\n"
	                                      "anim lava random 0 period 0.1 frames 40,300\n"
	                                      "anim \"two words\" period 3 frames 7,0\n");
	ASSERT_EQ(run.status, 0) << run.err;
	HalcyraWorld world;
	PerPaletteDatum sheet;
	MapToolFolder::LoadSheet(world, sheet);
	ASSERT_EQ(sheet.animatedTiles.count, 3u);
	const AnimatedTile& water = sheet.animatedTiles[0];
	EXPECT_STREQ(water.name.GetText(), "water");
	EXPECT_EQ(water.period, 0.5f);
	EXPECT_EQ(water.randomPhase, 1);
	ASSERT_EQ(water.frames.count, 4u);
	// The frames run from 0,3 to 3,3, so the column equals the index and a changed order would
	// show.
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(water.frames[(unsigned int)i].column, i);
		EXPECT_EQ(water.frames[(unsigned int)i].row, 3);
	}
	const AnimatedTile& lava = sheet.animatedTiles[1];
	EXPECT_STREQ(lava.name.GetText(), "lava");
	// 0.1 has no exact binary form, so equality holds only if the text was turned into the same
	// nearest float as the literal.
	EXPECT_EQ(lava.period, 0.1f);
	EXPECT_EQ(lava.randomPhase, 0);
	ASSERT_EQ(lava.frames.count, 1u);
	EXPECT_EQ(lava.frames[0].column, 40);
	// Row 300 does not fit in one byte, which shows that frame cells are stored wider than that.
	EXPECT_EQ(lava.frames[0].row, 300);
	EXPECT_STREQ(sheet.animatedTiles[2].name.GetText(), "two words");
	EXPECT_EQ(sheet.animatedTiles[2].period, 3.0f);
	EXPECT_EQ(sheet.collisionStride, 0);
	EXPECT_EQ(sheet.collisionColumns, 0);
}

TEST(MapToolSheet, CustomTilesKeepTheirStatesAndPropertyNodes)
{
	MapToolFolder folder;
	const ToolRun run = folder.BuildSheet("custom ghost props <Ghost Aura=\"red\"/>\n"
	                                      "state off 4 0\n"
	                                      "state \"on\" 5 1 props <Sound Name=\"hum\"/><NoEffects/>\n"
	                                      "\n"
	                                      "custom \"plain door\"\n"
	                                      "state shut 0 9\n"
	                                      "state open 1 9\n"
	                                      "state gone 2 9\n");
	ASSERT_EQ(run.status, 0) << run.err;
	HalcyraWorld world;
	PerPaletteDatum sheet;
	MapToolFolder::LoadSheet(world, sheet);
	ASSERT_EQ(sheet.customTiles.count, 2u);
	const CustomTile& ghost = sheet.customTiles[0];
	EXPECT_STREQ(ghost.name.GetText(), "ghost");
	EXPECT_STREQ(Child(ghost.propertyNode, "Ghost").GetKeyValue(NHashedString("Aura")).GetText(), "red");
	ASSERT_EQ(ghost.states.count, 2u);
	EXPECT_STREQ(ghost.states[0].name.GetText(), "off");
	EXPECT_EQ(ghost.states[0].column, 4);
	EXPECT_EQ(ghost.states[0].row, 0);
	// A state without props has an empty node, not the props of its tile.
	EXPECT_EQ(ghost.states[0].propertyNode.Children.count, 0u);
	EXPECT_EQ(ghost.states[1].column, 5);
	EXPECT_EQ(ghost.states[1].row, 1);
	const NDefFileNode& on = ghost.states[1].propertyNode;
	EXPECT_STREQ(Child(on, "Sound").GetKeyValue(NHashedString("Name")).GetText(), "hum");
	// <NoEffects/> has no attribute to read, so its presence is all that can be checked.
	EXPECT_FALSE(Child(on, "NoEffects").isDummy);
	const CustomTile& door = sheet.customTiles[1];
	EXPECT_STREQ(door.name.GetText(), "plain door");
	EXPECT_EQ(door.propertyNode.Children.count, 0u);
	ASSERT_EQ(door.states.count, 3u);
	EXPECT_STREQ(door.states[2].name.GetText(), "gone");
	// StateCell counts states from 0, so 1 is "open", with the column as x and the row as y.
	EXPECT_EQ(door.StateCell(1).x, 1);
	EXPECT_EQ(door.StateCell(1).y, 9);
}

TEST(MapToolSheet, TheSameTextGivesTheSameBytes)
{
	MapToolFolder first;
	// A second folder, so that neither build can overwrite or reuse the other's files.
	MapToolFolder second;
	ASSERT_EQ(first.BuildSheet(SHEET).status, 0);
	std::string crlf;
	// The copy into a std::string matters: a loop over the array itself would also visit the
	// terminating zero and add it to the text.
	for (char c : std::string(SHEET))
		crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
	ASSERT_EQ(second.BuildSheet(crlf).status, 0);
	EXPECT_EQ(first.SheetBytes(), second.SheetBytes());
}
