#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "HalcyraGameFixture.h"
#include "NConfigFile.h"
#include "NImage.h"
#include "NStreamMgr.h"
#include "NTSCLUT.h"
#include "NTexture.h"
#include "PaletteGen.h"
#include "TextureReadback.h"

// The NTSC pass's look-up texture as the running game makes it, read back from GL, and the
// reference palette file read from the per-user "Mods/" folder, which comes before the packs.

namespace
{
const int W = PaletteGen::LUT_WIDTH;
const int H = PaletteGen::LUT_HEIGHT;
const NColor8 BLACK(0, 0, 0, 255);
const NColor8 RED(197, 41, 41, 255);

// A reference palette file: the RIFF header, the version, the count as given, then the entries
// (red, green, blue, flags), cut to the first `bytes` bytes when that is set.
std::string ReferenceFile(int16_t count, const std::vector<NColor8>& entries,
                          size_t bytes = std::string::npos)
{
	std::string file = "RIFF";
	auto word = [&file](uint32_t value) { file.append(reinterpret_cast<const char*>(&value), 4); };
	word(4 + 8 + 4 + 4 * (uint32_t)entries.size());
	file += "PAL data";
	word(4 + 4 * (uint32_t)entries.size());
	const uint16_t version = 0x0300;
	file.append(reinterpret_cast<const char*>(&version), 2);
	file.append(reinterpret_cast<const char*>(&count), 2);
	for (const NColor8& entry : entries)
		file += std::string{(char)entry.r, (char)entry.g, (char)entry.b, 0};
	return file.substr(0, bytes);
}

// Entries all black but those given.
std::vector<NColor8> Entries(size_t count, std::initializer_list<std::pair<int, NColor8>> set)
{
	std::vector<NColor8> entries(count, BLACK);
	for (const auto& [index, colour] : set)
		entries[index] = colour;
	return entries;
}

// The texel whose level colour is nearest the colour: each channel rounded to its nearest level.
int NearestTexel(NColor8 colour)
{
	auto level = [](uint8_t value)
	{
		int best = 0;
		for (int k = 1; k < PaletteGen::LEVELS; ++k)
		{
			const int v = PaletteGen::LevelColour(k, 0).r;
			if (std::abs(v - value) < std::abs(PaletteGen::LevelColour(best, 0).r - value))
				best = k;
		}
		return best;
	};
	return level(colour.g) * W + level(colour.b) * PaletteGen::LEVELS + level(colour.r);
}

NColor8 Texel(const std::vector<uint8_t>& rgba, int index)
{
	return NColor8(rgba[4 * index], rgba[4 * index + 1], rgba[4 * index + 2], rgba[4 * index + 3]);
}

class NTSCLookUpGL : public HalcyraGameFixture
{
protected:
	void SetUp() override { Start(); }

	void Start(const std::string& preferences = "")
	{
		StartGame(preferences);
		ASSERT_NE(halcyra->ntscLUT, nullptr);
		ASSERT_NE(halcyra->ntscLUT->texture, nullptr);
	}

	std::vector<uint8_t> Texture() const { return ReadRGBA(halcyra->ntscLUT->texture, W, H); }

	static void UseReference(const std::string& bytes)
	{
		WriteUserFile("Mods/", PaletteGen::REFERENCE_FILE, bytes, "Quintarra");
	}

	static std::vector<uint8_t> Nearest()
	{
		std::vector<uint8_t> indices(PaletteGen::LUT_TEXELS, 0xEE);
		EXPECT_TRUE(PaletteGen::FindNearestEntries(indices.data()));
		return indices;
	}

	// What the game's palette is at its current settings.
	std::vector<NColor8> GamePalette() const
	{
		std::vector<NColor8> palette(PaletteGen::PALETTE_SIZE);
		PaletteGen::MakePalette(palette.data(), halcyra->Tint, halcyra->IScalar, halcyra->QScalar);
		return palette;
	}

	// Without the game's pack the reference file is nowhere.
	static void HideThePack() { NStreamMgr::GetInstance()->RemoveSourcePack("Halcyra.npk"); }
};

class NTSCLookUpSettingsGL : public NTSCLookUpGL
{
protected:
	void SetUp() override { Start("[NTSC]\r\nTint: 1.5\r\nIScalar: 0.5\r\nQScalar: 3\r\n"); }
};
} // namespace

TEST_F(NTSCLookUpGL, TheShippedReferenceIsTheDefaultPaletteAndEachOfItsColoursFindsItself)
{
	char* bytes = nullptr;
	int length = 0;
	ASSERT_TRUE(NStreamMgr::GetInstance()->ReadContentsAllocChar(PaletteGen::REFERENCE_FILE, bytes, length,
	                                                             NStreamMgr::SOURCE_CONTENT, false));
	const std::string file(bytes, (size_t)length);
	delete[] bytes;
	NColor8 palette[PaletteGen::PALETTE_SIZE];
	PaletteGen::MakePalette(palette, PaletteGen::DEFAULT_TINT, PaletteGen::DEFAULT_I_SCALAR,
	                        PaletteGen::DEFAULT_Q_SCALAR);
	ASSERT_EQ(file.size(), 24u + 4 * PaletteGen::PALETTE_SIZE);
	EXPECT_EQ(file.substr(22, 2), std::string("\x00\x01", 2)) << "256 entries";
	for (int i = 0; i < PaletteGen::PALETTE_SIZE; ++i)
	{
		const std::string entry = file.substr(24 + 4 * (size_t)i, 4);
		EXPECT_EQ(entry, (std::string{(char)palette[i].r, (char)palette[i].g, (char)palette[i].b, 0})) << i;
	}

	// At the default settings the generated colours are the reference colours.
	const std::vector<uint8_t> texels = Texture();
	const std::vector<uint8_t> nearest = Nearest();
	for (int column = 0; column <= 0x0D; ++column)
	{
		for (int row = 0; row < PaletteGen::ROWS; ++row)
		{
			const NColor8 colour = palette[column + 16 * row];
			EXPECT_EQ(Texel(texels, NearestTexel(colour)), colour) << std::hex << column + 16 * row;
		}
	}
	EXPECT_EQ(nearest[0], 0x0D) << "black is both 0x0D and 0x1D: the first in column order wins";
	EXPECT_EQ(Texel(texels, W * H - 1), NColor8(255, 255, 255, 255));
}

// The texels are the Part's: each the generated colour of the reference entry nearest its level
// colour, texel (x, y) at column x of row y; every change of an NTSC key remakes them.
TEST_F(NTSCLookUpGL, TheTextureIsTheLookUpImageAndFollowsEachNTSCKey)
{
	std::vector<NColor8> palette = GamePalette();
	NImage image;
	PaletteGen::MakePaletteLUT(image, palette.data());
	ASSERT_EQ(image.width, W);
	ASSERT_EQ(image.height, H);
	std::vector<uint8_t> texels = Texture();
	int wrong = 0;
	for (int y = 0; y < H; ++y)
		for (int x = 0; x < W; ++x)
			wrong += Texel(texels, y * W + x) != image.getPixel(x, y);
	EXPECT_EQ(wrong, 0);

	const std::vector<uint8_t> nearest = Nearest();
	const struct
	{
		const char* key;
		const char* value;
	} changes[] = {{"IScalar", "0.25"}, {"QScalar", "3.5"}, {"Tint", "1.5"}};
	for (const auto& change : changes)
	{
		SCOPED_TRACE(change.key);
		const std::vector<uint8_t> before = Texture();
		ASSERT_TRUE(halcyra->PrefsFile.SetVariableValue(NHashedString("NTSC"), NHashedString(change.key),
		                                                change.value));
		palette = GamePalette();
		texels = Texture();
		EXPECT_NE(texels, before);
		wrong = 0;
		for (int i = 0; i < PaletteGen::LUT_TEXELS; ++i)
			wrong += Texel(texels, i) != palette[nearest[i]];
		EXPECT_EQ(wrong, 0);
	}
}

TEST_F(NTSCLookUpGL, TintThroughTheConsoleRecoloursTheHuesAndLeavesTheGreys)
{
	const std::vector<uint8_t> before = Texture();
	halcyra->consoleCommand("set NTSC Tint 0");
	EXPECT_EQ(halcyra->Tint, 0.0f);
	const std::vector<uint8_t> after = Texture();
	const std::vector<uint8_t> nearest = Nearest();
	int hues = 0;
	int changedHues = 0;
	for (int i = 0; i < PaletteGen::LUT_TEXELS; ++i)
	{
		const int column = nearest[i] % 16;
		const bool changed = Texel(after, i) != Texel(before, i);
		if (column == 0 || column == 0x0D)
			EXPECT_FALSE(changed) << "texel " << i << ", a grey";
		else
		{
			++hues;
			changedHues += changed;
		}
	}
	EXPECT_GT(hues, 0);
	EXPECT_GT(changedHues, hues * 9 / 10);
}

TEST_F(NTSCLookUpGL, ReferenceFilesAreReadAsFarAsTheyGo)
{
	const int whiteTexel = W * H - 1;
	const int redTexel = NearestTexel(RED);
	const std::vector<NColor8> withRedAndWhite =
	    Entries(64, {{0x05, RED}, {0x3D, NColor8(255, 255, 255, 255)}});
	std::vector<NColor8> many(300);
	for (size_t i = 0; i < many.size(); ++i)
		many[i] = NColor8((uint8_t)i, (uint8_t)(i * 3), (uint8_t)(i * 7), 255);
	many[0x3D] = NColor8(255, 255, 255, 255);
	const struct
	{
		const char* name;
		std::string file;
		int texel;
		int index;
	} cases[] = {
	    // Two entries of one colour: the first in column-then-row order takes its texels.
	    {"equal colours", ReferenceFile(64, Entries(64, {{0x05, RED}, {0x1A, RED}})), redTexel, 0x05},
	    {"equal colours, black", ReferenceFile(64, Entries(64, {{0x05, RED}, {0x1A, RED}})), 0, 0x00},
	    {"300 entries", ReferenceFile(300, many), whiteTexel, 0x3D},
	    {"negative count", ReferenceFile(-1, withRedAndWhite), whiteTexel, 0x00},
	    {"cut short", ReferenceFile(64, withRedAndWhite, 24 + 4 * 20), whiteTexel, 0x05},
	    {"header cut", ReferenceFile(64, withRedAndWhite, 10), whiteTexel, 0x00},
	    {"whole", ReferenceFile(64, withRedAndWhite), whiteTexel, 0x3D},
	};
	for (const auto& c : cases)
	{
		UseReference(c.file);
		EXPECT_EQ(Nearest()[c.texel], c.index) << c.name;
	}
}

TEST_F(NTSCLookUpGL, WithoutAReferenceFileEachTexelKeepsItsOwnColourLoggedOnce)
{
	halcyra->SetDoLogging(true);
	HideThePack();
	std::vector<uint8_t> untouched(PaletteGen::LUT_TEXELS, 0xEE);
	EXPECT_FALSE(PaletteGen::FindNearestEntries(untouched.data()));
	EXPECT_EQ(untouched, std::vector<uint8_t>(PaletteGen::LUT_TEXELS, 0xEE));

	const size_t linesBefore = LogLines("Quintarra").size();
	{
		NTSCLUT lookUp; // shares the game's texture
		lookUp.Rebuild(0.0f, 1.0f, 1.0f);
		lookUp.Rebuild(2.0f, 1.0f, 1.0f);
		const std::vector<uint8_t> texels = Texture();
		int wrong = 0;
		for (int y = 0; y < H; ++y)
			for (int x = 0; x < W; ++x)
				wrong += Texel(texels, y * W + x) != PaletteGen::LevelColour(x, y);
		EXPECT_EQ(wrong, 0);
	}
	const std::vector<std::string> lines = LogLines("Quintarra");
	const long missing = std::count_if(
	    lines.begin() + (long)linesBefore, lines.end(),
	    [](const std::string& line) { return line.find(PaletteGen::REFERENCE_FILE) != std::string::npos; });
	EXPECT_EQ(missing, 1);
	NStreamMgr::GetInstance()->AddSourcePack("Halcyra.npk");
}

// The preference file's values run their callbacks before any asset exists; the asset creation
// then builds the texture from them.
TEST_F(NTSCLookUpSettingsGL, SettingsLoadedBeforeTheAssetsShapeTheFirstTexture)
{
	const std::vector<uint8_t> nearest = Nearest();
	EXPECT_EQ(halcyra->Tint, 1.5f);
	const std::vector<NColor8> palette = GamePalette();
	const std::vector<uint8_t> texels = Texture();
	int wrong = 0;
	for (int i = 0; i < PaletteGen::LUT_TEXELS; ++i)
		wrong += Texel(texels, i) != palette[nearest[i]];
	EXPECT_EQ(wrong, 0);
}
