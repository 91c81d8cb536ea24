#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ContentFolder.h"
#include "HalcyraGameFixture.h"
#include "NDefaultHUDMaterial.h"
#include "NGlyphSetMgr.h"
#include "NImage.h"
#include "NRenderer.h"
#include "NTexMgr.h"
#include "StatusGlyphs.h"
#include "TextureReadback.h"

// The status icons as the running game makes them: the set registered for text, its sixteen cells
// in table order, the painted atlas whose cells they name, and the set drawing from a test atlas of
// flat cells.

namespace
{
struct Cell
{
	const char* name;
	float u;
	float v;
};

const Cell CELLS[] = {
    {"empty", 0, 0},       {"keys", 0.25f, 0},         {"smcubes", 0.5f, 0},      {"bgcubes", 0.75f, 0},
    {"redaura", 0, 0.25f}, {"blueaura", 0.25f, 0.25f}, {"swimsuit", 0.5f, 0.25f}, {"toxicsuit", 0.75f, 0.25f},
    {"boots", 0, 0.5f},    {"gloves", 0.25f, 0.5f},    {"mkey", 0.5f, 0.5f},      {"mask", 0.75f, 0.5f},
    {"badge", 0, 0.75f},   {"ulvpass", 0.25f, 0.75f},  {"styxpass", 0.5f, 0.75f}, {"necklace", 0.75f, 0.75f},
};

constexpr int CELL_PIXELS = 16;
constexpr int ATLAS_PIXELS = 4 * CELL_PIXELS;

// Cell k of the test atlas: a flat colour 64 levels from every other cell's in red or green, so
// that filtering at a cell's rim never passes for a neighbour.
NColor8 CellColour(int k)
{
	return NColor8((uint8_t)(0x30 + 0x40 * (k % 4)), (uint8_t)(0x30 + 0x40 * (k / 4)), 0xC8, 255);
}

// Within what the frame's filtering leaves of the colour.
bool Near(NColor8 seen, NColor8 colour)
{
	return std::abs(seen.r - colour.r) < 24 && std::abs(seen.g - colour.g) < 24 && std::abs(seen.b - colour.b) < 24;
}

using StatusGlyphsGL = HalcyraGameFixture;
} // namespace

TEST_F(StatusGlyphsGL, TheGameRegistersTheSixteenIconsForItsInGameText)
{
	StartGame();
	ASSERT_NE(halcyra->statusGlyphs, nullptr);
	EXPECT_EQ(NGlyphSetMgr::GetInstance()->GetGlyphSet(NHashedString("stat"), NHashedString("stat_glyphs")),
	          halcyra->statusGlyphs);
	NGlyphSet& set = *halcyra->statusGlyphs;
	EXPECT_EQ(set.glyphs.count, 16u);
	for (const Cell& cell : CELLS)
	{
		const auto* found = set.glyphs.find(NHashedString(cell.name));
		ASSERT_NE(found, nullptr) << cell.name;
		const NGlyph& glyph = found->entry.value;
		EXPECT_EQ(glyph.texLeft, cell.u) << cell.name;
		EXPECT_EQ(glyph.texTop, cell.v) << cell.name;
		EXPECT_EQ(glyph.texWidth, 0.25f) << cell.name;
		EXPECT_EQ(glyph.texHeight, 0.25f) << cell.name;
		EXPECT_EQ(glyph.width, 2.0f) << cell.name;
		EXPECT_EQ(glyph.height, 2.0f) << cell.name;
		EXPECT_EQ(glyph.offsetX, 0.0f) << cell.name;
		EXPECT_EQ(glyph.offsetY, -0.5f) << cell.name;
	}

	float x = 7;
	float y = 3;
	set.DrawGlyph(NHashedString("greenaura"), 8, x, y, 1, 1, NColor8(255, 255, 255, 255),
	              NColor8(255, 255, 255, 255), false, 0, 0);
	EXPECT_EQ(x, 7) << "a name not in the table draws nothing";
	EXPECT_EQ(set.queuedGlyphs.count, 0u);
	set.DrawGlyph(NHashedString("ulvpass"), 8, x, y, 1, 1, NColor8(255, 255, 255, 255),
	              NColor8(255, 255, 255, 255), false, 0, 0);
	EXPECT_EQ(x, 7 + 16) << "two line heights wide";
	set.queuedGlyphs.clear();
}

TEST_F(StatusGlyphsGL, TheAtlasHoldsEachIconInTheCellItsNameGives)
{
	StartGame();
	const auto* material = dynamic_cast<NDefaultHUDMaterial*>(halcyra->statusGlyphs->material);
	ASSERT_NE(material, nullptr);
	EXPECT_NE(material->defaultTechnique, nullptr) << "the effect and the atlas were read";
	const NTexture* atlas = NTexMgr::Instance->get(NHashedString("STATUS_GLYPHS"));
	ASSERT_NE(atlas, nullptr);
	const std::vector<uint8_t> texels = ReadRGBA(atlas, 64, 64);
	ASSERT_EQ(texels.size(), 64u * 64u * 4u);
	// A body pixel of the icons told apart by colour alone: each lies in its name's cell.
	struct Pixel
	{
		const char* name;
		int x;
		int y;
		uint32_t rgba;
	};
	const Pixel pixels[] = {
	    {"redaura", 6, 21, 0xD82800FF},    {"blueaura", 22, 21, 0x0078F8FF}, {"swimsuit", 39, 22, 0x3CBCFCFF},
	    {"toxicsuit", 55, 22, 0xB8F818FF}, {"ulvpass", 21, 53, 0x3CBCFCFF},  {"styxpass", 37, 53, 0x7C0800FF},
	    {"empty", 8, 8, 0x00000000},
	};
	for (const Pixel& pixel : pixels)
	{
		const uint8_t* texel = &texels[(pixel.y * 64 + pixel.x) * 4];
		EXPECT_EQ((uint32_t)texel[0] << 24 | (uint32_t)texel[1] << 16 | (uint32_t)texel[2] << 8 | texel[3],
		          pixel.rgba)
		    << pixel.name;
	}
}

TEST_F(StatusGlyphsGL, TextDrawingFindsEachIconByNameInTheFrame)
{
	StartGame();
	EndSplash();
	const NColor8 white(255, 255, 255, 255);
	// Pixels near one of the icons' colours in the frame's top-left corner, clear of the player
	// standing at its centre, and the mean column they lie in.
	const auto Count = [](const Picture& picture, NColor8 colour, float& column)
	{
		int count = 0;
		column = 0;
		for (int y = 0; y < 96; ++y)
			for (int x = 0; x < 112; ++x)
			{
				if (Near(picture.At(x, y), colour))
				{
					++count;
					column += (float)x;
				}
			}
		column = count ? column / (float)count : -1;
		return count;
	};
	const NColor8 red(0xD8, 0x28, 0x00, 255);
	const NColor8 blue(0x00, 0x78, 0xF8, 255);
	float x = 20;
	float y = -80;
	halcyra->statusGlyphs->DrawGlyph(NHashedString("redaura"), 8, x, y, 1, 1, white, white, false, 0, 0);
	x = 80;
	halcyra->statusGlyphs->DrawGlyph(NHashedString("blueaura"), 8, x, y, 1, 1, white, white, false, 0, 0);
	halcyra->RunFrame();
	Picture frame = TargetPicture(halcyra->cleanFrame);
	float redColumn = 0;
	float blueColumn = 0;
	EXPECT_GT(Count(frame, red, redColumn), 4);
	EXPECT_GT(Count(frame, blue, blueColumn), 4);
	EXPECT_LT(redColumn, blueColumn) << "each name draws its own cell where its pen stood";

	// Without the renderer's release flag the queue stays drawn: start it afresh.
	halcyra->statusGlyphs->queuedGlyphs.clear();
	x = 20;
	halcyra->statusGlyphs->DrawGlyph(NHashedString("greenaura"), 8, x, y, 1, 1, white, white, false, 0, 0);
	halcyra->RunFrame();
	frame = TargetPicture(halcyra->cleanFrame);
	EXPECT_EQ(Count(frame, red, redColumn), 0) << "a name not in the table draws nothing";
	EXPECT_EQ(Count(frame, blue, blueColumn), 0);
}

TEST_F(StatusGlyphsGL, EachGlyphShowsItsOwnCellOfA4By4Atlas)
{
	StartGame();
	EndSplash();
	ContentFolder folder;
	NImage atlas;
	ASSERT_TRUE(atlas.init(ATLAS_PIXELS, ATLAS_PIXELS, 4, 32));
	for (int y = 0; y < ATLAS_PIXELS; ++y)
		for (int x = 0; x < ATLAS_PIXELS; ++x)
			atlas.setPixel(x, y, CellColour(y / CELL_PIXELS * 4 + x / CELL_PIXELS));
	ASSERT_TRUE(atlas.saveDDS(folder.Path("glyph_cells.dds").c_str()));
	const NHashedString cells("GLYPH_CELLS");
	ASSERT_NE(NRenderer::GetInstance()->loadTexture("glyph_cells.dds", cells, nullptr), nullptr);
	auto* material = dynamic_cast<NDefaultHUDMaterial*>(halcyra->statusGlyphs->material);
	ASSERT_NE(material, nullptr);
	material->elementTextureName = cells;

	const NColor8 white(255, 255, 255, 255);
	for (const int k : {0, 6, 9, 15})
	{
		SCOPED_TRACE(CELLS[k].name);
		halcyra->statusGlyphs->queuedGlyphs.clear();
		float x = 20;
		float y = -80;
		halcyra->statusGlyphs->DrawGlyph(NHashedString(CELLS[k].name), 8, x, y, 1, 1, white, white, false, 0, 0);
		halcyra->RunFrame();
		const Picture frame = TargetPicture(halcyra->cleanFrame);
		// The frame's top-left corner, clear of the player at its centre, counted by cell colour.
		int seen[16] = {};
		for (int row = 0; row < 96; ++row)
			for (int column = 0; column < 112; ++column)
				for (int cell = 0; cell < 16; ++cell)
					seen[cell] += Near(frame.At(column, row), CellColour(cell)) ? 1 : 0;
		EXPECT_EQ(std::max_element(seen, seen + 16) - seen, k) << "the cell whose colour shows most";
		EXPECT_GT(seen[k], 16);
	}
	halcyra->statusGlyphs->queuedGlyphs.clear();
}
