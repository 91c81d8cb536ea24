#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "HalcyraGame.h"
#include "HalcyraWorld.h"
#include "SheetFileFixture.h"
#include "SheetFixtures.h"
#include "XMLPropertyNode.h"

namespace
{
// A tile of the given properties whose states show the sheet cells given, in order.
CustomTile Tile(const char* properties, std::initializer_list<POINT> cells = {{1, 2}, {3, 4}})
{
	CustomTile tile;
	tile.properties = properties;
	tile.propertyNode = XMLPropertyNode(tile.properties);
	for (const POINT& cell : cells)
	{
		CustomTileState state;
		state.column = cell.x;
		state.row = cell.y;
		tile.states.push(state);
	}
	return tile;
}

std::string Cell(POINT cell)
{
	return std::to_string(cell.x) + ", " + std::to_string(cell.y);
}

// The game object as the world finds it, with no player yet.
class TileStateChoice : public testing::Test
{
protected:
	HalcyraGame game;
	NCore* savedCore = nullptr;

	void SetUp() override
	{
		savedCore = NCore::Instance;
		NCore::Instance = &game;
	}

	void TearDown() override { NCore::Instance = savedCore; }

	// Which of the two states the game chooses for a tile of these properties.
	int Chosen(const char* properties)
	{
		const POINT cell = game.ChooseCustomTileState(Tile(properties));
		return cell.x == 1 && cell.y == 2 ? 0 : cell.x == 3 && cell.y == 4 ? 1 : -1;
	}
};

TEST_F(TileStateChoice, WithoutAPlayerOnlyNoClimbOrNoEffectsChooseTheAlternative)
{
	struct Case
	{
		const char* properties;
		int state;
	};
	const Case cases[] = {
	    {"", 0},
	    {"<Sound Name=\"creak\"/>", 0},
	    {"<Ghost Aura=\"red\"/>", 0},
	    {"<Ghost Aura=\"Red\"/>", 0},
	    {"<Ghost Aura=\"YELLOW\"/>", 0},
	    {"<Ghost Aura=\"purple\"/>", 0},
	    {"<Ghost/>", 0},
	    {"<NoClimb/>", 1},
	    {"<NoEffects/>", 1},
	    {"<Ghost Aura=\"purple\"/><NoClimb/>", 1},
	    {"<Ghost Aura=\"Red\"/><NoEffects/>", 1},
	    {"<Sound/><Other/><NoEffects/>", 1},
	    // Element names are interned names, which match ignoring case.
	    {"<noclimb/>", 1},
	    // Only children of the tile's node count, not keys or grandchildren.
	    {"<Ghost NoClimb=\"1\" NoEffects=\"1\"/>", 0},
	    {"<Ghost Aura=\"Red\"><NoClimb/></Ghost>", 0},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Chosen(c.properties), c.state) << c.properties;
}

TEST_F(TileStateChoice, AStateTheTileLacksShowsItsDefaultAndATileWithoutStatesShowsNothing)
{
	struct Case
	{
		const char* properties;
		std::initializer_list<POINT> cells;
		POINT shown;
	};
	const Case cases[] = {
	    {"<NoClimb/>", {{5, 6}, {7, 8}, {9, 10}}, {7, 8}},
	    {"<NoClimb/>", {{5, 6}}, {5, 6}},
	    {"<NoClimb/>", {}, {-1, -1}},
	    {"", {{5, 6}}, {5, 6}},
	    {"", {}, {-1, -1}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.properties) + " with " + std::to_string(c.cells.size()) + " states");
		EXPECT_EQ(Cell(game.ChooseCustomTileState(Tile(c.properties, c.cells))), Cell(c.shown));
	}
}

// Cell types ask the game each time: a change of the deciding state shows in the next query, and
// the states a tile lacks fall back as its drawing does.
TEST_F(TileStateChoice, CellTypesFollowTheChosenStateAtOnce)
{
	HalcyraWorld world;
	world.sheets.push(SheetFixtures::SampleSheet());
	PerPaletteDatum& sheet = world.sheets[0];
	// The sample's grid, with tiles of this test's own.
	sheet.customTiles.clear();
	sheet.customTiles.push(Tile(""));
	sheet.customTiles.push(Tile("<NoEffects/>", {{5, 6}}));
	sheet.customTiles.push(Tile("<NoEffects/>", {}));
	const auto typeOf = [&](int index)
	{
		world.rooms[0][0].Cell(HalcyraRoom::FOREGROUND, 0, 0) = {index, 0, HalcyraTile::KIND_CUSTOM, 0};
		world.rooms[0][0].Cell(HalcyraRoom::BACKGROUND, 0, 0) = {index, 0, HalcyraTile::KIND_CUSTOM, 0};
		const int type = world.GetCellType(0, 0, 0, 0);
		EXPECT_EQ(world.GetCellTypeForAnaglyph({0, 0}, {0, 0}, true), type);
		return type;
	};
	EXPECT_EQ(typeOf(0), sheet.CellType(1, 2));
	sheet.customTiles[0].propertyNode = XMLPropertyNode("<NoClimb/>");
	EXPECT_EQ(typeOf(0), sheet.CellType(3, 4));
	EXPECT_NE(sheet.CellType(1, 2), sheet.CellType(3, 4));
	EXPECT_EQ(typeOf(1), sheet.CellType(5, 6)) << "a one-state tile collides as its state 0";
	EXPECT_EQ(typeOf(2), 0) << "a tile without states is empty";
}

using TileStateChoiceFromFile = SheetFileFixture;

TEST_F(TileStateChoiceFromFile, LoadedTilesShowTheStateTheirPropertiesChoose)
{
	HalcyraGame game;
	LoadSheet(CUSTOMS_FILE, SheetFixtures::SampleCustomsBytes());
	ASSERT_EQ(sheet.customTiles.count, 3u);
	// A red ghost nobody holds, a one-state ladder that must not be climbed, and a bare tile.
	EXPECT_EQ(Cell(game.ChooseCustomTileState(sheet.customTiles[0])), "1, 2");
	EXPECT_EQ(Cell(game.ChooseCustomTileState(sheet.customTiles[1])), "5, 6");
	EXPECT_EQ(Cell(game.ChooseCustomTileState(sheet.customTiles[2])), "-1, -1");
}
} // namespace
