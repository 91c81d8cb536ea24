#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "DynWorldEntity.h"
#include "DynWorldMesh.h"
#include "HalcyraGameFixture.h"
#include "HalcyraMapWriter.h"
#include "HalcyraSheetWriter.h"
#include "NCamera.h"
#include "NDefFile.h"
#include "NImage.h"
#include "NIndBuf.h"
#include "NRenderTarget.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NStreamMgr.h"
#include "NTexMgr.h"
#include "NVertBuf.h"
#include "PaletteFile.h"
#include "Player.h"
#include "TileAtlas.h"
#include "WorldEntity.h"
#include "WorldMaterial.h"
#include "WorldMesh.h"

// The world's tile meshes drawn through the real renderer: a map and two sheets from the writers,
// the atlas made by map loading, the meshes with the world material in the world groups, seen
// through the room camera in "Clean Frame".

namespace
{
const int MAGENTA_INDEX = 200;

NColor8 PaletteColour(int index)
{
	if (index == MAGENTA_INDEX)
		return NColor8(255, 0, 255, 255);
	return NColor8{(uint8_t)index, (uint8_t)(255 - index), (uint8_t)((index * 37) & 255), 255};
}

// Palette index of each 8 x 8 cell (column, row) of the two 16 x 16 sheets.
const int SHEET_CELLS[2][2][2] = {{{10, 30}, {20, MAGENTA_INDEX}}, {{50, 70}, {60, 80}}};

int CellIndex(int sheet, int column, int row)
{
	return SHEET_CELLS[sheet][column][row];
}

// Collision types of sheet A's cells, by column then row.
const uint8_t SHEET_A_TYPES[] = {0, 2, 1, 3};

bool Same(NColor8 a, NColor8 b)
{
	return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::string Describe(NColor8 c)
{
	return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

HalcyraTile Plain(int sheet, int column, int row)
{
	return HalcyraTile{column, row, HalcyraTile::KIND_PLAIN, sheet};
}

HalcyraTile Animated(int sheet, int index)
{
	return HalcyraTile{index, 0, HalcyraTile::KIND_ANIMATED, sheet};
}

// A room of empty cells.
void Empty(HalcyraRoom& room)
{
	for (auto& layer : room.layers)
		for (HalcyraTile& cell : layer)
			cell = HalcyraTile{-1, -1, HalcyraTile::KIND_PLAIN, 0};
}

RECT Rooms(int left, int top, int right, int bottom)
{
	return RECT{left, top, right, bottom};
}

class WorldMeshGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		StartGame();
		UseSteadyFrames();
		ASSERT_TRUE(NRenderer::Instance && NRenderer::Instance->initialised);
		// The player stands in the middle of the room: these frames show the tiles alone.
		halcyra->player->renderableComp->SetVisibility(false);
		// The test's palette comes before the game's pack, which holds the real one and the effect.
		NStreamMgr::GetInstance()->RemoveSourcePack("Halcyra.npk");
		folder.emplace();
		NStreamMgr::GetInstance()->AddSourcePack("Halcyra.npk");
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_CAMPAIGNS);
		WritePaletteFile(folder->Path("nes_palette_w_trans.pal"), PaletteColour);
		WriteSheet("a.bmp", 0);
		WriteSheet("b.bmp", 1);
		WriteSheetData();
		WriteMap();
		NDefFile campaign;
		campaign.LoadCooked("Meshes.vdd");
		halcyra->campaignMaps = campaign.Root.GetAllChildrenByName(NHashedString("Map"));
		halcyra->campaignPalettes = campaign.Root.GetAllChildrenByName(NHashedString("Palette"));
		halcyra->LoadMap("Rooms");
		ASSERT_EQ(halcyra->world.sheets.count, 2u);
		ASSERT_EQ(halcyra->world.currentRoomX, 0);

		material = std::make_unique<WorldMaterial>();
		ASSERT_NE(material->defaultTechnique, nullptr) << "world.fxo with WorldTech";
		back = std::make_unique<WorldMesh>();
		fore = std::make_unique<WorldMesh>();
		animated = std::make_unique<DynWorldMesh>();
		Show(back.get(), "World Background Group");
		Show(fore.get(), "World Foreground Group");
		Show(animated.get(), "World Background Group");
		halcyra->roomClearColour = clear;
	}

	void TearDown() override
	{
		back.reset();
		fore.reset();
		animated.reset();
		material.reset();
		folder.reset();
		HalcyraGameFixture::TearDown();
	}

	void Show(NMesh* mesh, const char* group)
	{
		mesh->material = material.get();
		// Placed and given the stereo values as the game's own world meshes are.
		mesh->SetDeferredSPI(halcyra->worldEntity);
		NRenderer::Instance->AddRenderableToRenderGroup(mesh, NHashedString(group));
	}

	void WriteSheet(const char* file, int sheet)
	{
		NImage image;
		image.init(16, 16, 1, 8);
		for (int y = 0; y < 16; ++y)
			for (int x = 0; x < 16; ++x)
				image.setPixel(x, y, (uint8_t)CellIndex(sheet, x / 8, y / 8));
		ASSERT_TRUE(image.saveBMP(folder->Path(file).c_str()));
	}

	// Sheet A: a type per cell; "Cycle" and "Phased" show cells (0, 0), (1, 0), (0, 1), (1, 0) in
	// half a second, "Phased" from a random phase.
	void WriteSheetData()
	{
		PerPaletteDatum a;
		a.collisionStride = 2;
		a.collisionColumns = 2;
		for (uint8_t type : SHEET_A_TYPES)
			a.collision.push(type);
		for (uint8_t random : {0, 1})
		{
			AnimatedTile tile;
			tile.name = random ? "Phased" : "Cycle";
			for (AnimatedTileFrame frame : {AnimatedTileFrame{0, 0}, AnimatedTileFrame{1, 0},
			                                AnimatedTileFrame{0, 1}, AnimatedTileFrame{1, 0}})
				tile.frames.push(frame);
			tile.period = 0.5f;
			tile.randomPhase = random;
			a.animatedTiles.push(tile);
		}
		ASSERT_TRUE(HalcyraSheetWriter::WriteCollisionFile(folder->Path("a.col").c_str(), a));
		ASSERT_TRUE(HalcyraSheetWriter::WriteAnimationsFile(folder->Path("a.ani").c_str(), a));
	}

	// Room (0, 0) and its right neighbour, empty but for the tiles the tests look at.
	void WriteMap()
	{
		HalcyraWorld map;
		HalcyraRoom& room = map.rooms[0][0];
		Empty(room);
		room.Cell(HalcyraRoom::BACKGROUND, 3, 2) = Plain(0, 1, 0);
		room.Cell(HalcyraRoom::BACKGROUND, 5, 5) = Plain(0, 1, 1);
		room.Cell(HalcyraRoom::BACKGROUND, 9, 9) = Plain(7, 0, 0);
		room.Cell(HalcyraRoom::BACKGROUND, 6, 6) = Animated(0, 0);
		room.Cell(HalcyraRoom::FOREGROUND, 4, 2) = Plain(1, 0, 1);
		HalcyraRoom& right = map.rooms[1][0];
		Empty(right);
		right.Cell(HalcyraRoom::BACKGROUND, 0, 0) = Plain(1, 1, 0);
		ASSERT_TRUE(HalcyraMapWriter().Write(map, folder->Path("rooms.map").c_str()));
	}

	HalcyraRoom& Room(int x, int y) { return halcyra->world.rooms[x][y]; }

	void BuildCurrentRoom()
	{
		const RECT room = Rooms(0, 0, 1, 1);
		back->ConstructWorldMesh(halcyra->world, room, false);
		fore->ConstructWorldMesh(halcyra->world, room, true);
		animated->ConstructWorldMesh(halcyra->world, room, false);
	}

	std::vector<NColor8> Frame()
	{
		halcyra->RunFrame();
		return TargetPicture(halcyra->cleanFrame).pixels;
	}

	// Every pixel of the cell's 8 x 8 square of the frame has the colour; the count of those that differ.
	static int Wrong(const std::vector<NColor8>& frame, int column, int row, NColor8 colour)
	{
		int wrong = 0;
		for (int y = 8 * row; y < 8 * row + 8; ++y)
			for (int x = 8 * column; x < 8 * column + 8; ++x)
				wrong += Same(frame[(size_t)y * 256 + x], colour) ? 0 : 1;
		return wrong;
	}

	// Primitives GL made during one frame.
	GLuint PrimitivesInFrame()
	{
		GLuint query = 0;
		glGenQueries(1, &query);
		glBeginQuery(GL_PRIMITIVES_GENERATED, query);
		halcyra->RunFrame();
		glEndQuery(GL_PRIMITIVES_GENERATED);
		GLuint count = 0;
		glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
		glDeleteQueries(1, &query);
		return count;
	}

	// The primitives the animated mesh adds to a frame.
	int AnimatedPrimitives()
	{
		animated->visible = false;
		const GLuint without = PrimitivesInFrame();
		animated->visible = true;
		return (int)PrimitivesInFrame() - (int)without;
	}

	const NColor8 clear{1, 2, 3, 255};
	std::optional<ContentFolder> folder;
	std::unique_ptr<WorldMaterial> material;
	std::unique_ptr<WorldMesh> back;
	std::unique_ptr<WorldMesh> fore;
	std::unique_ptr<DynWorldMesh> animated;
};

TEST_F(WorldMeshGL, EachTileShowsItsAtlasCellWhereItLiesInTheRoom)
{
	BuildCurrentRoom();
	halcyra->gameTime = 0.0f;
	const std::vector<NColor8> frame = Frame();
	struct Case
	{
		int column;
		int row;
		NColor8 colour;
	};
	const Case cases[] = {
	    {3, 2, PaletteColour(CellIndex(0, 1, 0))}, // background, sheet A
	    {4, 2, PaletteColour(CellIndex(1, 0, 1))}, // foreground, sheet B
	    {5, 5, clear},                             // magenta is left out
	    {9, 9, clear},                             // a sheet not loaded
	    {2, 2, clear},                             // an empty cell
	};
	for (const Case& c : cases)
		EXPECT_EQ(Wrong(frame, c.column, c.row, c.colour), 0)
		    << "cell " << c.column << ", " << c.row << " shows "
		    << Describe(frame[(size_t)(8 * c.row) * 256 + 8 * c.column]);
}

TEST_F(WorldMeshGL, StaticVerticesHoldCornersAtlasCellsLayerDepthAndStereoDepth)
{
	BuildCurrentRoom();
	ASSERT_NE(back->vertexBuffer, nullptr);
	ASSERT_EQ(back->vertexBuffer->vertexCount, 8)
	    << "two plain tiles of loaded sheets, the magenta one included";
	ASSERT_EQ(back->indexBuffer->indexCount, 12);
	const float* positions = static_cast<const float*>(back->vertexBuffer->lockStream(0, false, false));
	ASSERT_NE(positions, nullptr);
	const std::vector<float> cornersOf32 = {24, 16, 15, 32, 16, 15, 24, 24, 15, 32, 24, 15};
	EXPECT_EQ(std::vector<float>(positions, positions + 12), cornersOf32) << "column 3, row 2, comes first";
	back->vertexBuffer->unlockStream(0);
	const float* uv = static_cast<const float*>(back->vertexBuffer->lockStream(1, false, false));
	ASSERT_NE(uv, nullptr);
	// Sheet A at the atlas's top-left, 32 texels a side: cell (1, 0) spans u 8/32 .. 16/32.
	const std::vector<float> cellOf = {0.25f, 0, 0.5f, 0, 0.25f, 0.25f, 0.5f, 0.25f};
	EXPECT_EQ(std::vector<float>(uv, uv + 8), cellOf);
	back->vertexBuffer->unlockStream(1);
	const float* depth = static_cast<const float*>(back->vertexBuffer->lockStream(2, false, false));
	ASSERT_NE(depth, nullptr);
	EXPECT_EQ(std::vector<float>(depth, depth + 4), std::vector<float>(4, 4.0f))
	    << "forced by sheet A's rectangle";
	EXPECT_EQ(std::vector<float>(depth + 4, depth + 8), std::vector<float>(4, 1.0f))
	    << "type 3 on the background of a side-view map";
	back->vertexBuffer->unlockStream(2);

	const float* foreZ = static_cast<const float*>(fore->vertexBuffer->lockStream(0, false, false));
	ASSERT_NE(foreZ, nullptr);
	EXPECT_EQ(foreZ[2], -5.0f);
	fore->vertexBuffer->unlockStream(0);

	// Sheet B has no collision grid: type 0, in front on a side-view map, 1 on an overworld map.
	for (bool overworld : {false, true})
	{
		halcyra->overworldMap = overworld;
		fore->ConstructWorldMesh(halcyra->world, Rooms(0, 0, 1, 1), true);
		const float* foreDepth = static_cast<const float*>(fore->vertexBuffer->lockStream(2, false, false));
		ASSERT_NE(foreDepth, nullptr);
		EXPECT_EQ(foreDepth[0], overworld ? 1.0f : -1.0f);
		fore->vertexBuffer->unlockStream(2);
	}
}

CustomTile Custom(std::vector<AnimatedTileFrame> cells, bool noClimb)
{
	CustomTile tile;
	for (const AnimatedTileFrame& cell : cells)
	{
		CustomTileState state;
		state.column = cell.column;
		state.row = cell.row;
		tile.states.push(state);
	}
	if (noClimb)
	{
		NDefFileNode child;
		child.Name = NHashedString("NoClimb");
		tile.propertyNode.Children.push(child);
	}
	return tile;
}

TEST_F(WorldMeshGL, CustomTilesShowTheStateChosenWhenBuiltAndAreNeverForced)
{
	NUtilVector<CustomTile>& customsB = halcyra->world.sheets[1].customTiles;
	customsB.push(Custom({{1, 1}}, false));        // its default state
	customsB.push(Custom({{0, 0}, {1, 0}}, true)); // the game chooses the other state
	customsB.push(Custom({}, false));              // no state: no cell
	halcyra->world.sheets[0].customTiles.push(Custom({{1, 0}}, false));
	HalcyraRoom& room = Room(0, 0);
	for (int i = 0; i < 4; ++i)
		room.Cell(HalcyraRoom::FOREGROUND, 10 + i, 3) = HalcyraTile{i, 0, HalcyraTile::KIND_CUSTOM, 1};
	room.Cell(HalcyraRoom::BACKGROUND, 8, 1) = HalcyraTile{0, 0, HalcyraTile::KIND_CUSTOM, 0};
	BuildCurrentRoom();
	const std::vector<NColor8> frame = Frame();
	EXPECT_EQ(Wrong(frame, 10, 3, PaletteColour(CellIndex(1, 1, 1))), 0);
	EXPECT_EQ(Wrong(frame, 11, 3, PaletteColour(CellIndex(1, 1, 0))), 0);
	EXPECT_EQ(Wrong(frame, 12, 3, clear), 0) << "a tile without states";
	EXPECT_EQ(Wrong(frame, 13, 3, clear), 0) << "an index past the sheet's list";
	EXPECT_EQ(Wrong(frame, 8, 1, PaletteColour(CellIndex(0, 1, 0))), 0);

	// Background quads by column: (3, 2), (5, 5), then the custom tile at (8, 1), whose cell lies in
	// sheet A's forced rectangle: its depth stays that of its type (1, solid).
	ASSERT_EQ(back->vertexBuffer->vertexCount, 12);
	const float* depth = static_cast<const float*>(back->vertexBuffer->lockStream(2, false, false));
	ASSERT_NE(depth, nullptr);
	EXPECT_EQ(depth[0], 4.0f) << "the plain tile of the same cell is forced";
	EXPECT_EQ(depth[8], -2.0f);
	back->vertexBuffer->unlockStream(2);
}

TEST_F(WorldMeshGL, ALayerWithoutPlainOrCustomTilesHasNoBuffersAndDrawsNothing)
{
	Room(0, 0).Cell(HalcyraRoom::FOREGROUND, 4, 2) = Animated(0, 0);
	BuildCurrentRoom();
	EXPECT_EQ(fore->vertexBuffer, nullptr);
	EXPECT_EQ(fore->indexBuffer, nullptr);
	const std::vector<NColor8> frame = Frame();
	EXPECT_EQ(Wrong(frame, 4, 2, clear), 0) << "the foreground's animated tile belongs to the animated mesh";

	// A rectangle of rooms that do not exist builds nothing either.
	back->ConstructWorldMesh(halcyra->world, Rooms(5, 5, 7, 7), false);
	EXPECT_EQ(back->vertexBuffer, nullptr);
}

TEST_F(WorldMeshGL, ARectangleOfRoomsPlacesEachRoomAtItsOffsetFromTheCurrentRoom)
{
	halcyra->world.currentRoomX = 1;
	back->ConstructWorldMesh(halcyra->world, Rooms(0, 0, 2, 1), false);
	ASSERT_NE(back->vertexBuffer, nullptr);
	ASSERT_EQ(back->vertexBuffer->vertexCount, 12);
	const float* positions = static_cast<const float*>(back->vertexBuffer->lockStream(0, false, false));
	ASSERT_NE(positions, nullptr);
	EXPECT_EQ(positions[0], 24.0f - 256.0f) << "room 0 is one room to the left";
	EXPECT_EQ(positions[24], 0.0f) << "room 1's cell (0, 0) last";
	EXPECT_EQ(positions[25], 0.0f);
	back->vertexBuffer->unlockStream(0);
	const std::vector<NColor8> frame = Frame();
	EXPECT_EQ(Wrong(frame, 0, 0, PaletteColour(CellIndex(1, 1, 0))), 0);
}

TEST_F(WorldMeshGL, ALayerOfMoreThan16384TilesIsDrawnInChunks)
{
	// 19 rooms full of tiles: 17024 quads.
	for (int x = 0; x < 19; ++x)
	{
		HalcyraRoom& room = Room(x, 0);
		for (int c = 0; c < HalcyraRoom::COLUMNS; ++c)
			for (int r = 0; r < HalcyraRoom::ROWS; ++r)
				room.Cell(HalcyraRoom::BACKGROUND, c, r) = Plain(1, (c + x) % 2, r % 2);
	}
	back->ConstructWorldMesh(halcyra->world, Rooms(0, 0, 19, 1), false);
	ASSERT_NE(back->vertexBuffer, nullptr);
	EXPECT_EQ(back->vertexBuffer->vertexCount, 65536);
	EXPECT_EQ(back->indexBuffer->indexCount, 16384 * 6);
	ASSERT_EQ(back->ExtraChunks().size(), 1u);
	const NMesh& second = *back->ExtraChunks()[0];
	ASSERT_NE(second.vertexBuffer, nullptr);
	EXPECT_EQ(second.vertexBuffer->vertexCount, (19 * 896 - 16384) * 4);
	// Quad 16384 lies in room 18 (896 each), cell 256: column 9, row 4.
	const float* positions = static_cast<const float*>(second.vertexBuffer->lockStream(0, false, false));
	ASSERT_NE(positions, nullptr);
	EXPECT_EQ(positions[0], 18 * 256.0f + 72.0f);
	EXPECT_EQ(positions[1], 32.0f);
	second.vertexBuffer->unlockStream(0);

	// The whole current room shows, the last chunk's rooms lying off the frame.
	const std::vector<NColor8> frame = Frame();
	int wrong = 0;
	for (int c = 0; c < HalcyraRoom::COLUMNS; ++c)
		for (int r = 0; r < HalcyraRoom::ROWS; ++r)
			wrong += Wrong(frame, c, r, PaletteColour(CellIndex(1, c % 2, r % 2)));
	EXPECT_EQ(wrong, 0);

	back->ConstructWorldMesh(halcyra->world, Rooms(0, 0, 1, 1), false);
	EXPECT_TRUE(back->ExtraChunks().empty()) << "rebuilding frees the chunks";
}

TEST_F(WorldMeshGL, AnimatedTilesShowTheFrameOfTheGameClock)
{
	BuildCurrentRoom();
	ASSERT_EQ(animated->Tiles().count, 1u);
	const AnimatedTileInst& placed = animated->Tiles()[0];
	EXPECT_EQ(placed.x, 48.0f);
	EXPECT_EQ(placed.y, 48.0f);
	EXPECT_EQ(placed.z, 14.0f);
	const AnimatedTileFrame frames[] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}};
	halcyra->gameTime = 0.0f;
	// Frames of a sixteenth of a second step through all four frames twice.
	for (int step = 0; step < 8; ++step)
	{
		const std::vector<NColor8> frame = Frame();
		const AnimatedTileFrame shown = frames[DynWorldMesh::FrameAt(halcyra->gameTime, 0.5f, 0.0f, 4)];
		EXPECT_EQ(Wrong(frame, 6, 6, PaletteColour(CellIndex(0, shown.column, shown.row))), 0)
		    << "game time " << halcyra->gameTime;
	}
}

TEST_F(WorldMeshGL, AnimatedTilesDrawInBatchesOf128Quads)
{
	// 129 animated tiles across the top of the background, alone in their cells.
	HalcyraRoom& room = Room(0, 0);
	room.Cell(HalcyraRoom::BACKGROUND, 6, 6) = Plain(0, -1, -1);
	room.Cell(HalcyraRoom::FOREGROUND, 4, 2) = Plain(0, -1, -1);
	for (int i = 0; i < 129; ++i)
		room.Cell(HalcyraRoom::BACKGROUND, i % 32, i / 32) = Animated(0, 0);
	BuildCurrentRoom();
	ASSERT_EQ(animated->Tiles().count, 129u);
	halcyra->gameTime = 0.0f;
	EXPECT_EQ(AnimatedPrimitives(), 258) << "256 triangles, then 2";
	halcyra->gameTime = 0.0f;
	const std::vector<NColor8> frame = Frame();
	int wrong = 0;
	for (int i = 0; i < 129; ++i)
		wrong += Wrong(frame, i % 32, i / 32, PaletteColour(CellIndex(0, 0, 0)));
	EXPECT_EQ(wrong, 0) << "every tile, the last by the second batch";
}

TEST_F(WorldMeshGL, RandomPhasesRepeatEvery128PlacesAndAreRenewedWithTheBuffers)
{
	HalcyraRoom& room = Room(0, 0);
	room.Cell(HalcyraRoom::BACKGROUND, 6, 6) = Plain(0, -1, -1);
	room.Cell(HalcyraRoom::FOREGROUND, 4, 2) = Plain(0, -1, -1);
	for (int i = 0; i < 129; ++i)
		room.Cell(HalcyraRoom::BACKGROUND, i % 32, i / 32) = Animated(0, 1);
	BuildCurrentRoom();
	ASSERT_EQ(animated->Tiles().count, 129u);
	srand(7);
	animated->RenewDynamic();
	const float first = animated->PhaseOf(0);
	EXPECT_EQ(animated->PhaseOf(128), first);
	EXPECT_GE(first, 0.0f);
	EXPECT_LT(first, 1.0f);
	srand(7);
	const float expected = (float)std::ldexp((double)rand(), -31);
	EXPECT_EQ(first, expected) << "rand() x 2^-31";

	// Both use the same phase, so both show the same frame at any time.
	halcyra->gameTime = 0.25f;
	const std::vector<NColor8> frame = Frame();
	// Placed column by column: position 0 is cell (0, 0), position 128 cell (31, 3).
	const NColor8 firstTile = frame[(size_t)4 * 256 + 4];
	EXPECT_TRUE(Same(frame[(size_t)(3 * 8 + 4) * 256 + 31 * 8 + 4], firstTile));
}

TEST_F(WorldMeshGL, AnimatedTilesThatCannotBeShownAreNotPlacedOrDrawn)
{
	HalcyraRoom& room = Room(0, 0);
	room.Cell(HalcyraRoom::BACKGROUND, 10, 1) = Animated(0, 2); // past the sheet's list
	room.Cell(HalcyraRoom::BACKGROUND, 11, 1) = Animated(5, 0); // no such sheet
	room.Cell(HalcyraRoom::BACKGROUND, 12, 1) = Animated(1, 0); // sheet B has no animated tiles
	room.Cell(HalcyraRoom::BACKGROUND, 13, 1) = HalcyraTile{0, -1, HalcyraTile::KIND_ANIMATED, 0};
	BuildCurrentRoom();
	EXPECT_EQ(animated->Tiles().count, 1u) << "only the tile at (6, 6)";

	// Frames gone after placing: the tile is skipped at the draw.
	halcyra->world.sheets[0].animatedTiles[0].frames.clear();
	EXPECT_EQ(AnimatedPrimitives(), 0);
	// A sheet list emptied by the next map load leaves nothing to draw either.
	halcyra->world.ClearMapData();
	EXPECT_EQ(AnimatedPrimitives(), 0);
}

TEST_F(WorldMeshGL, WithoutBuffersTheAnimatedMeshDrawsNothingAndItLeavesTheRenderer)
{
	BuildCurrentRoom();
	EXPECT_EQ(AnimatedPrimitives(), 2);
	animated->ReleaseDynamic();
	EXPECT_EQ(animated->vertexBuffer, nullptr);
	EXPECT_EQ(animated->PhaseOf(0), 0.0f);
	EXPECT_EQ(AnimatedPrimitives(), 0);
	animated->RenewDynamic();
	EXPECT_EQ(AnimatedPrimitives(), 2);

	NUtilVector<NResource*>& resources = NRenderer::Instance->dynamicResources;
	auto registered = [&](NResource* resource)
	{
		for (NResource* r : resources)
			if (r == resource)
				return true;
		return false;
	};
	NResource* const mesh = animated.get();
	EXPECT_TRUE(registered(mesh));
	animated.reset();
	EXPECT_FALSE(registered(mesh));
}

// Without the atlas in the cache the sampler would keep the last texture bound: the world draws
// nothing at all, static or animated, and says so once.
TEST_F(WorldMeshGL, WithoutTheAtlasTheWorldDrawsNothing)
{
	BuildCurrentRoom();
	const NHashedString atlas(TileAtlas::TEXTURE_NAME);
	while (NTexMgr::GetInstance()->get(atlas))
		NTexMgr::GetInstance()->unloadTexture(atlas);
	EXPECT_EQ(AnimatedPrimitives(), 0);
	const std::vector<NColor8> frame = Frame();
	for (const POINT cell : {POINT{3, 2}, POINT{4, 2}})
		EXPECT_EQ(Wrong(frame, cell.x, cell.y, clear), 0) << "cell " << cell.x << ", " << cell.y;
}

// A sheet the atlas had no room for has no placement: nothing of it is drawn.
TEST_F(WorldMeshGL, ASheetLeftOutOfTheAtlasIsNotDrawn)
{
	halcyra->world.sheets[0].uScale = 0.0f;
	halcyra->world.sheets[0].vScale = 0.0f;
	BuildCurrentRoom();
	EXPECT_EQ(back->vertexBuffer, nullptr);
	EXPECT_EQ(animated->Tiles().count, 0u);
	ASSERT_NE(fore->vertexBuffer, nullptr) << "sheet B is still drawn";
}
} // namespace

// Frames and depths as plain numbers.

struct FrameCase
{
	float time;
	float period;
	float phase;
	int frames;
	int expected;
};

TEST(DynWorldMeshFrames, FrameFollowsTimeOverPeriodAndHoldsAtAnyTime)
{
	const float inf = std::numeric_limits<float>::infinity();
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const FrameCase cases[] = {
	    {0.0f, 0.5f, 0.0f, 4, 0},    {0.0625f, 0.5f, 0.0f, 4, 0}, {0.125f, 0.5f, 0.0f, 4, 1},
	    {0.1875f, 0.5f, 0.0f, 4, 1}, {0.25f, 0.5f, 0.0f, 4, 2},   {0.5f, 0.5f, 0.0f, 4, 0},
	    {0.0f, 0.5f, 0.25f, 4, 1},   {0.375f, 0.5f, 0.5f, 4, 1},  {1e9f, 0.5f, 0.0f, 4, 0},
	    {1e30f, 0.5f, 0.0f, 4, 0},   {inf, 0.5f, 0.0f, 4, 0},     {nan, 0.5f, 0.0f, 4, 0},
	    {-0.125f, 0.5f, 0.0f, 4, 3}, {3.0f, 0.0f, 0.0f, 4, 0},    {3.0f, -1.0f, 0.0f, 4, 0},
	    {3.0f, nan, 0.0f, 4, 0},     {3.0f, inf, 0.0f, 4, 0},     {0.75f, 1.0f, 0.0f, 3, 2},
	    {0.3f, 0.5f, 0.0f, 1, 0},
	};
	for (const FrameCase& c : cases)
		EXPECT_EQ(DynWorldMesh::FrameAt(c.time, c.period, c.phase, c.frames), c.expected)
		    << "time " << c.time << ", period " << c.period << ", phase " << c.phase << ", " << c.frames
		    << " frames";
}

struct DepthCase
{
	int type;
	float overworldStatic;
	float overworldAnimated;
	float foreground;
	float background;
};

TEST(WorldStereoDepth, DepthByTypeLayerAndMapKind)
{
	const DepthCase cases[] = {
	    {0, 1, 1, -1, 2},   {255, 1, 1, -1, 2},  {1, -1, 3, -2, -2}, {5, -1, 3, -2, -2}, {7, -1, 3, -2, -2},
	    {8, -1, 3, -2, -2}, {2, -1, -1, -1, -1}, {3, 1, 1, -1, 1},   {4, 1, 1, -1, 1},   {6, 1, 1, -1, 1},
	    {128, 1, 1, -1, 1}, {9, 0, 0, -1, 0},    {127, 0, 0, -1, 0},
	};
	HalcyraWorld world;
	for (const DepthCase& c : cases)
	{
		SCOPED_TRACE(c.type);
		const HalcyraTileType type = (HalcyraTileType)c.type;
		for (bool foreground : {false, true})
		{
			EXPECT_EQ(world.GetAnaglyphDepthForTile(type, foreground, true, false), c.overworldStatic);
			EXPECT_EQ(world.GetAnaglyphDepthForTile(type, foreground, true, true), c.overworldAnimated);
			EXPECT_EQ(world.GetAnaglyphDepthForTile(type, foreground, false, foreground),
			          foreground ? c.foreground : c.background);
		}
	}
}

TEST(WorldStereoDepth, ForcedRectanglesCoverTheirCellsAndTheLastMatchWins)
{
	HalcyraWorld world;
	NUtilVector<AnaglyphForcedDepth> rectangles;
	rectangles.push(AnaglyphForcedDepth{2, 3, 2, 2, 5.0f});
	rectangles.push(AnaglyphForcedDepth{3, 4, 1, 1, -3.0f});
	// A rectangle reaching past the int range covers to its end without overflowing.
	rectangles.push(AnaglyphForcedDepth{20, 0, 0x7FFFFFFF, 1, 9.0f});
	struct Case
	{
		HalcyraTile tile;
		float expected;
	};
	const Case cases[] = {
	    {{2, 3, HalcyraTile::KIND_PLAIN, 0}, 5.0f},          {{3, 3, HalcyraTile::KIND_PLAIN, 0}, 5.0f},
	    {{2, 4, HalcyraTile::KIND_PLAIN, 0}, 5.0f},          {{3, 4, HalcyraTile::KIND_PLAIN, 0}, -3.0f},
	    {{1, 3, HalcyraTile::KIND_PLAIN, 0}, 0.5f},          {{4, 3, HalcyraTile::KIND_PLAIN, 0}, 0.5f},
	    {{2, 2, HalcyraTile::KIND_PLAIN, 0}, 0.5f},          {{2, 5, HalcyraTile::KIND_PLAIN, 0}, 0.5f},
	    {{2, 3, HalcyraTile::KIND_CUSTOM, 0}, 0.5f},         {{2, 3, HalcyraTile::KIND_ANIMATED, 0}, 0.5f},
	    {{0x7FFFFFF0, 0, HalcyraTile::KIND_PLAIN, 0}, 9.0f},
	};
	for (const Case& c : cases)
	{
		float depth = 0.5f;
		world.TryAnaglyphForceHack(depth, rectangles, c.tile);
		EXPECT_EQ(depth, c.expected) << "cell " << c.tile.column << ", " << c.tile.row << " kind "
		                             << c.tile.kind;
	}
}

TEST_F(WorldMeshGL, AScrollDrawsTheRoomLeftThroughTheTransitionCameraBesideTheNextRoom)
{
	// A tile in the right half of room 0 and one in the left half of room 1, its neighbour.
	Room(0, 0).Cell(HalcyraRoom::BACKGROUND, 20, 5) = Plain(0, 1, 0);
	Room(1, 0).Cell(HalcyraRoom::FOREGROUND, 4, 5) = Plain(1, 0, 1);
	const NUtilVector<HalcyraLineDef> noLines;
	halcyra->ConstructWorldMeshes(noLines, halcyra->world, Rooms(0, 0, 1, 1));
	halcyra->worldEntity->CycleMeshes();
	halcyra->dynWorldEntity->CycleMeshes();
	halcyra->world.currentRoomX = 1;
	halcyra->ConstructWorldMeshes(noLines, halcyra->world, Rooms(1, 0, 2, 1));

	// Half way to the right: the room camera half a room short of the new room, the transition
	// camera 256 pixels behind it, half a room into the room left.
	halcyra->roomCamera->setPos(NVec3(0.0f, 112.0f, -17.0f));
	halcyra->roomCamera->update();
	halcyra->transitionCamera->setPos(NVec3(256.0f, 112.0f, -17.0f));
	halcyra->transitionCamera->update();
	halcyra->gameTime = 0.0f;
	std::vector<NColor8> frame = Frame();
	struct Case
	{
		int column;
		int row;
		NColor8 colour;
		const char* what;
	};
	const Case during[] = {
	    {4, 5, PaletteColour(CellIndex(0, 1, 0)), "room 0's cell (20, 5) through the transition camera"},
	    {20, 5, PaletteColour(CellIndex(1, 0, 1)), "room 1's cell (4, 5) through the room camera"},
	    {16, 0, PaletteColour(CellIndex(1, 1, 0)), "room 1's cell (0, 0)"},
	    {12, 5, clear, "nothing between them"},
	};
	for (const Case& c : during)
		EXPECT_EQ(Wrong(frame, c.column, c.row, c.colour), 0)
		    << c.what << " shows " << Describe(frame[(size_t)(8 * c.row) * 256 + 8 * c.column]);

	halcyra->worldEntity->EndCycleMeshes();
	halcyra->dynWorldEntity->EndCycleMeshes();
	frame = Frame();
	EXPECT_EQ(Wrong(frame, 4, 5, clear), 0) << "the room left is hidden at the scroll's end";
	EXPECT_EQ(Wrong(frame, 20, 5, PaletteColour(CellIndex(1, 0, 1))), 0);
}

TEST_F(WorldMeshGL, ClearingTheSheetsEmptiesEveryAnimatedMesh)
{
	// Both pairs hold room 0's animated tile.
	const NUtilVector<HalcyraLineDef> noLines;
	halcyra->ConstructWorldMeshes(noLines, halcyra->world, Rooms(0, 0, 1, 1));
	halcyra->dynWorldEntity->CycleMeshes();
	halcyra->ConstructWorldMeshes(noLines, halcyra->world, Rooms(0, 0, 1, 1));
	int placed = 0;
	halcyra->dynWorldEntity->meshes.ForEachMesh(
	    [&placed](NRenderableInterface* mesh) { placed += (int)static_cast<DynWorldMesh*>(mesh)->Tiles().count; });
	ASSERT_EQ(placed, 2);

	halcyra->LoadMap("Another");
	halcyra->dynWorldEntity->meshes.ForEachMesh([](NRenderableInterface* mesh) {
		EXPECT_EQ(static_cast<DynWorldMesh*>(mesh)->Tiles().count, 0u);
	});
	const std::vector<NColor8> frame = Frame();
	EXPECT_EQ(Wrong(frame, 6, 6, clear), 0);
}
