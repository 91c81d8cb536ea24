#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "NImage.h"
#include "NStreamMgr.h"
#include "NString.h"
#include "NUtilVector.h"
#include "PaintFolder.h"
#include "TestFiles.h"

// The content the build packs. Indexed images may use only the 56 palette entries that the NTSC
// pass maps (columns 0 to D of the first four rows) and FF, the transparent one: any other entry
// shows as the nearest mapped colour at best.

namespace
{
bool IsMapped(uint8_t index)
{
	return index == 0xFF || (index < 0x40 && (index & 0x0F) <= 0x0D);
}

// "name (x, y) 0E" for every unmapped pixel of every indexed image the content sources hold.
std::vector<std::string> UnmappedPixels(int& imagesChecked)
{
	NUtilVector<NString> names;
	NStreamMgr::GetInstance()->ListFiles(names, "*.bmp", true);
	NStreamMgr::GetInstance()->ListFiles(names, "*.vtb", true);
	std::vector<std::string> faults;
	for (const NString& name : names)
	{
		NImage image;
		if (!image.loadBMP(name.GetText()) || image.bytesPerPixel != 1)
			continue;
		++imagesChecked;
		for (int y = 0; y < image.height; ++y)
			for (int x = 0; x < image.width; ++x)
			{
				const uint8_t index = *image.pixelAddress(x, y);
				char fault[64];
				snprintf(fault, sizeof fault, " (%d, %d) %02X", x, y, index);
				if (!IsMapped(index))
					faults.push_back(name.GetText() + std::string(fault));
			}
	}
	return faults;
}

std::string PackPath(const std::string& name)
{
	return std::string(HALCYRA_PACK_DIR) + "/" + name;
}
} // namespace

TEST(PaintedContent, TheCheckFindsUnmappedEntries)
{
	PaintFolder folder;
	ASSERT_EQ(folder
	              .Paint("colours\na = 0D\nb = 0E\nc = 3F\nd = 40\n. = FF\n\n"
	                     "image bad.bmp 4 2 indexed\ngrid 0 0\nabd.\n.c..\nimage good.bmp 8 8 sheet\nfill a\n"
	                     "image colour.bmp 1 1 rgb\n")
	              .status,
	          0);
	int checked = 0;
	EXPECT_EQ(UnmappedPixels(checked),
	          (std::vector<std::string>{"bad.bmp (1, 0) 0E", "bad.bmp (2, 0) 40", "bad.bmp (1, 1) 3F"}));
	EXPECT_EQ(checked, 2);
}

TEST(PaintedContent, EveryPackKeepsToTheMappedEntries)
{
	int checked = 0;
	for (const std::string& pack : FolderNames(HALCYRA_PACK_DIR))
	{
		if (!pack.ends_with(".npk"))
			continue;
		SCOPED_TRACE(pack);
		NStreamMgr::GetInstance()->AddSourcePack(PackPath(pack).c_str());
		EXPECT_EQ(UnmappedPixels(checked), std::vector<std::string>{});
		NStreamMgr::GetInstance()->CloseAllSources();
	}
	EXPECT_GE(checked, 1) << "no indexed image was found in the packs";
}

TEST(PaintedContent, HalcyraPackHoldsTheReferencePaletteAndTheAtlasPlaceholder)
{
	NStreamMgr::GetInstance()->AddSourcePack(PackPath("Halcyra.npk").c_str());
	NImage blank;
	ASSERT_TRUE(blank.loadBMP("blank.bmp"));
	EXPECT_EQ(blank.width, 8);
	EXPECT_EQ(blank.height, 8);
	ASSERT_EQ(blank.bytesPerPixel, 1);
	for (int y = 0; y < 8; ++y)
		for (int x = 0; x < 8; ++x)
			EXPECT_EQ(*blank.pixelAddress(x, y), 0xFF) << x << "," << y;

	NImage reference;
	reference.init(1, 1, 1, -1);
	reference.loadPAL("nes_palette_w_trans.pal");
	const struct
	{
		int entry;
		NColor8 colour;
	} entries[] = {
	    {0x00, NColor8(101, 101, 101, 255)}, {0x2D, NColor8(78, 78, 78, 255)},  {0x0D, NColor8(0, 0, 0, 255)},
	    {0x1D, NColor8(0, 0, 0, 255)},       {0xFF, NColor8(255, 0, 255, 255)},
	};
	for (const auto& expected : entries)
	{
		reference.setPixel(0, 0, (uint8_t)expected.entry);
		EXPECT_EQ(reference.getPixel(0, 0), expected.colour) << std::hex << expected.entry;
	}
	// Sheets carry the same palette, for viewers; the game reads only their indices.
	EXPECT_EQ(std::vector<uint8_t>(blank.palette, blank.palette + 1024),
	          std::vector<uint8_t>(reference.palette, reference.palette + 1024));
	NStreamMgr::GetInstance()->CloseAllSources();
}

// The characters' sheet is painted in colours, not indices: its pure red, green and blue stand for
// the colours each character draws from "NPC_Palettes.bmp" (which keeps to the mapped entries like
// every indexed image); every other texel is magenta or the colour of a mapped entry.
TEST(PaintedContent, TheCharacterSheetHasMappedColoursBesideItsThreePlaceholders)
{
	NStreamMgr::GetInstance()->AddSourcePack(PackPath("Halcyra.npk").c_str());
	NImage reference;
	reference.init(1, 1, 1, -1);
	reference.loadPAL("nes_palette_w_trans.pal");
	std::vector<NColor8> allowed = {NColor8(255, 0, 0, 255), NColor8(0, 255, 0, 255), NColor8(0, 0, 255, 255),
	                                NColor8(255, 0, 255, 255)};
	for (int entry = 0; entry < 0x40; ++entry)
	{
		if (!IsMapped((uint8_t)entry))
			continue;
		reference.setPixel(0, 0, (uint8_t)entry);
		allowed.push_back(reference.getPixel(0, 0));
	}
	NImage sheet;
	ASSERT_TRUE(sheet.loadBMP("npcsheet.bmp"));
	EXPECT_EQ(sheet.width, 128);
	EXPECT_EQ(sheet.height, 256) << "eight figures 24 pixels apart make 24/256 of the sheet a step";
	std::vector<std::string> faults;
	for (int y = 0; y < sheet.height; ++y)
		for (int x = 0; x < sheet.width; ++x)
		{
			const NColor8 texel = sheet.getPixel(x, y);
			bool found = false;
			for (const NColor8& colour : allowed)
				found = found || (colour.r == texel.r && colour.g == texel.g && colour.b == texel.b);
			if (!found)
				faults.push_back(std::to_string(x) + "," + std::to_string(y));
		}
	EXPECT_EQ(faults, std::vector<std::string>{});
	NImage palettes;
	ASSERT_TRUE(palettes.loadBMP("NPC_Palettes.bmp"));
	EXPECT_EQ(palettes.width, 3);
	EXPECT_EQ(palettes.height, 8);
	NStreamMgr::GetInstance()->CloseAllSources();
}
