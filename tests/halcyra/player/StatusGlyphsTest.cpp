#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "HalcyraGameFixture.h"
#include "NDefaultHUDMaterial.h"
#include "NGlyphSetMgr.h"
#include "NTexMgr.h"
#include "StatusGlyphs.h"
#include "TextureReadback.h"

// The status icons as the running game makes them: the set registered for text, its sixteen cells
// in table order, and the painted atlas whose cells they name.

namespace
{
struct Cell
{
	const char* name;
	float u;
	float v;
};

const Cell CELLS[] = {
    {"empty", 0, 0},        {"keys", 0.25f, 0},        {"smcubes", 0.5f, 0},      {"bgcubes", 0.75f, 0},
    {"redaura", 0, 0.25f},  {"blueaura", 0.25f, 0.25f}, {"swimsuit", 0.5f, 0.25f}, {"toxicsuit", 0.75f, 0.25f},
    {"boots", 0, 0.5f},     {"gloves", 0.25f, 0.5f},   {"mkey", 0.5f, 0.5f},      {"mask", 0.75f, 0.5f},
    {"badge", 0, 0.75f},    {"ulvpass", 0.25f, 0.75f}, {"styxpass", 0.5f, 0.75f}, {"necklace", 0.75f, 0.75f},
};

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
	    {"redaura", 6, 21, 0xD82800FF},   {"blueaura", 22, 21, 0x0078F8FF}, {"swimsuit", 39, 22, 0x3CBCFCFF},
	    {"toxicsuit", 55, 22, 0xB8F818FF}, {"ulvpass", 21, 53, 0x3CBCFCFF}, {"styxpass", 37, 53, 0x7C0800FF},
	    {"empty", 8, 8, 0x00000000},
	};
	for (const Pixel& pixel : pixels)
	{
		const uint8_t* texel = &texels[(pixel.y * 64 + pixel.x) * 4];
		EXPECT_EQ((uint32_t)texel[0] << 24 | (uint32_t)texel[1] << 16 | (uint32_t)texel[2] << 8 | texel[3], pixel.rgba)
		    << pixel.name;
	}
}
