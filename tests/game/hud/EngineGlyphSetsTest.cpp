#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EngineFrameFixture.h"
#include "NDefaultFont.h"
#include "NGlyphSet.h"
#include "NString.h"

// The engine's three glyph sets, as text shows them: their cells where the sheets hold them, each
// reference measured in line heights and drawn in its cell's own colours by the HUD and menu fonts.

namespace
{
using EngineGlyphSetsGL = EngineFrameFixture;

const char* const CONTROLLER_CELLS[] = {"a",    "b",    "x",    "y",    "dp_up", "dp_down", "dp_left", "dp_right",
                                        "lsy+", "lsy-", "lsx-", "lsx+", "rsy+",  "rsy-",    "rsx-",    "rsx+",
                                        "lsb",  "rsb",  "back", "start", "lb",   "rb",      "lt",      "rt"};

// The body colour of every cell, as content/Engine/glyphs/EngineGlyphs.paint.txt paints it.
const uint32_t XBOX_BODIES[] = {0x3CA040, 0xC83232, 0x3264C8, 0xDCB41E, 0x6E6E6E, 0x787878, 0x828282, 0x8C8C8C,
                                0x2E7D8C, 0x348C9C, 0x3A9AAC, 0x40A8BC, 0x8C4E2E, 0x9C5834, 0xAC623A, 0xBC6C40,
                                0x5A3CA0, 0x7A3CA0, 0x464646, 0x505050, 0xA03C78, 0xB4468A, 0x283C78, 0x324696};
const uint32_t GEN_BODIES[] = {0xA0A0A0, 0xA8A8A0, 0xB0B0A0, 0xB8B8A0, 0x5A6E5A, 0x647864, 0x6E826E, 0x788C78,
                               0x2E5A46, 0x346450, 0x3A6E5A, 0x407864, 0x5A2E46, 0x643450, 0x6E3A5A, 0x784064,
                               0x46465A, 0x505064, 0x3C3C46, 0x46463C, 0x6E5A3C, 0x786446, 0x5A463C, 0x645046};

NColor8 Rgb(uint32_t rgb)
{
	return NColor8((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
}

// The nine bytes of the reference, zero bytes of its ids included.
std::string Ref(const std::string& set, const std::string& glyph)
{
	const NString resolved = NString::ResolveMarkup(NString(("<img>" + set + ":" + glyph + "<img>").c_str()));
	return std::string(resolved.GetText(), (size_t)resolved.byteLength);
}

float Width(NFont* font, const std::string& text, float scale)
{
	float width = 0, height = 0;
	font->MeasureText(text.c_str(), (int)text.size(), width, height, scale, scale, 0, 0);
	return width;
}

const NColor8 WHITE(255, 255, 255, 255);

// One reference drawn after "AB" at a place of a 6 x 4 grid of 160 x 160 boxes; the box's colour at a
// point of the cell's body (texel 4.5, 8.5 of 16) is what it showed.
struct Drawn
{
	float left;
	float top;
};

Drawn DrawReference(NFont* font, const std::string& reference, int slot, float scale)
{
	const std::string lead = "AB";
	const float x = 20.0f + 160.0f * (float)(slot % 6);
	const float y = 20.0f + 160.0f * (float)(slot / 6);
	const std::string text = lead + reference;
	font->DrawText(text.c_str(), (int)text.size(), x, y, scale, scale, WHITE, WHITE, false, 0, 0);
	return Drawn{x + Width(font, lead, scale), y};
}

NColor8 BodyOf(const EngineFrameFixture::Picture& picture, const Drawn& drawn, float side)
{
	return picture.At((int)(drawn.left + side * 4.5f / 16.0f), (int)(drawn.top + side * 8.5f / 16.0f));
}
} // namespace

TEST_F(EngineGlyphSetsGL, EachSetHoldsItsCellsWhereItsSheetHasThem)
{
	StartWindow(160, 120);
	struct Cell
	{
		const char* name;
		float left, top, width, height, advance, tall;
	};
	const Cell ui[] = {
	    {"s_l", 0, 0, 0.25f, 0.25f, 1, 1},       {"s_m", 0.25f, 0, 0.25f, 0.25f, 1, 1},
	    {"s_r", 0.5f, 0, 0.25f, 0.25f, 1, 1},    {"s_b", 0.8125f, 0, 0.125f, 0.25f, 0.5f, 1},
	    {"c_0", 0, 0.25f, 0.25f, 0.25f, 1, 1},   {"c_1", 0.25f, 0.25f, 0.25f, 0.25f, 1, 1},
	};
	const auto expectCell = [](NGlyphSet* set, const Cell& cell)
	{
		SCOPED_TRACE(cell.name);
		const auto* found = set->glyphs.find(NHashedString(cell.name));
		ASSERT_NE(found, nullptr);
		const NGlyph& glyph = found->entry.value;
		EXPECT_EQ(glyph.texLeft, cell.left);
		EXPECT_EQ(glyph.texTop, cell.top);
		EXPECT_EQ(glyph.texWidth, cell.width);
		EXPECT_EQ(glyph.texHeight, cell.height);
		EXPECT_EQ(glyph.width, cell.advance);
		EXPECT_EQ(glyph.height, cell.tall);
		EXPECT_EQ(glyph.offsetX, 0.0f);
		EXPECT_EQ(glyph.offsetY, 0.0f);
	};
	EXPECT_EQ(game->menuInterfaceGlyphs->glyphs.count, 6u);
	for (const Cell& cell : ui)
		expectCell(game->menuInterfaceGlyphs, cell);
	// Cell k at column k mod 4 and row k div 4: "y" (3) at the top right, "dp_up" (4) opens row 1,
	// "lsb" (16) row 4, "rt" (23) ends row 5.
	for (NGlyphSet* set : {game->hudControllerGlyphs, game->menuControllerGlyphs, game->consoleControllerGlyphs,
	                       game->hudGenericGlyphs, game->menuGenericGlyphs, game->consoleGenericGlyphs})
	{
		EXPECT_EQ(set->glyphs.count, 24u) << "no name twice";
		for (int k = 0; k < 24; ++k)
			expectCell(set, Cell{CONTROLLER_CELLS[k], 0.25f * (float)(k % 4), 0.125f * (float)(k / 4), 0.25f,
			                     0.125f, 1, 1});
	}
	const NGlyph& y = game->hudControllerGlyphs->glyphs.find(NHashedString("y"))->entry.value;
	const NGlyph& up = game->hudControllerGlyphs->glyphs.find(NHashedString("dp_up"))->entry.value;
	const NGlyph& lsb = game->hudGenericGlyphs->glyphs.find(NHashedString("lsb"))->entry.value;
	EXPECT_EQ((std::vector<float>{y.texLeft, y.texTop, up.texLeft, up.texTop, lsb.texLeft, lsb.texTop}),
	          (std::vector<float>{0.75f, 0, 0, 0.125f, 0, 0.5f}));
}

// A reference advances its glyph's width in line heights at the text's scale; one the registry does
// not know advances nothing and leaves the text around it where it was.
TEST_F(EngineGlyphSetsGL, ReferencesMeasureAsTheirGlyphsInLineHeights)
{
	StartWindow(160, 120);
	NFont* menu = game->GetDefaultMenuFont();
	const float line = (float)menu->lineHeight;
	ASSERT_GT(line, 0);
	std::string bar = Ref("ui", "s_l");
	for (int i = 0; i < 6; ++i)
		bar += Ref("ui", "s_m");
	bar += Ref("ui", "s_r");
	struct Case
	{
		const char* what;
		std::string text;
		float scale;
		float lineHeights;
	};
	const Case cases[] = {
	    {"a middle piece", Ref("ui", "s_m"), 1.0f, 1.0f},
	    {"a middle piece at scale 2.5", Ref("ui", "s_m"), 2.5f, 1.0f},
	    {"the slider's bar", bar, 1.5f, 8.0f},
	    {"the knob", Ref("ui", "s_b"), 2.0f, 0.5f},
	    {"a controller button", Ref("xbox", "rt"), 2.0f, 1.0f},
	    {"an unknown glyph", Ref("ui", "s_x"), 2.0f, 0.0f},
	    {"an unknown set", Ref("uix", "s_m"), 2.0f, 0.0f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		EXPECT_FLOAT_EQ(Width(menu, c.text, c.scale), c.lineHeights * line * c.scale);
		EXPECT_FLOAT_EQ(Width(menu, "A" + c.text + "B", c.scale) - Width(menu, "AB", c.scale),
		                c.lineHeights * line * c.scale)
		    << "the text around it keeps its width";
	}
}

// Every cell of the controller sets, through the HUD font (the "_hud" variants) and the menu font
// ("_menu"), and the interface pieces through the menu font: each shows its own body colour at the
// place MeasureText gives for it.
TEST_F(EngineGlyphSetsGL, EachCellDrawsItsOwnColoursWhereTheTextMeasuresIt)
{
	StartWindow(1024, 768);
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(0, 0, 0, 255));
	struct Sheet
	{
		const char* what;
		NFont* font;
		const char* set;
		const uint32_t* bodies;
	};
	const Sheet sheets[] = {
	    {"xbox in the HUD font", game->GetDefaultFont(), "xbox", XBOX_BODIES},
	    {"gen in the HUD font", game->GetDefaultFont(), "gen", GEN_BODIES},
	    {"xbox in the menu font", game->GetDefaultMenuFont(), "xbox", XBOX_BODIES},
	    {"gen in the menu font", game->GetDefaultMenuFont(), "gen", GEN_BODIES},
	};
	const float scale = 8.0f;
	for (const Sheet& sheet : sheets)
	{
		SCOPED_TRACE(sheet.what);
		const float side = (float)sheet.font->lineHeight * scale;
		std::vector<Drawn> drawn;
		for (int k = 0; k < 24; ++k)
			drawn.push_back(DrawReference(sheet.font, Ref(sheet.set, CONTROLLER_CELLS[k]), k, scale));
		const Picture picture = DrawFrame();
		for (int k = 0; k < 24; ++k)
			EXPECT_EQ(BodyOf(picture, drawn[k], side), Rgb(sheet.bodies[k])) << CONTROLLER_CELLS[k];
	}
	NFont* menu = game->GetDefaultMenuFont();
	const float side = (float)menu->lineHeight * scale;
	const struct
	{
		const char* name;
		uint32_t body;
		// Where in the glyph, in line heights.
		float sampleX;
		float sampleY;
	} pieces[] = {{"s_l", 0x505A64, 0.5f, 0.45f}, {"s_m", 0x505050, 0.5f, 0.45f}, {"s_r", 0x64505A, 0.5f, 0.45f},
	              {"s_b", 0x8C8C8C, 0.25f, 0.25f}, {"c_0", 0x383838, 0.5f, 0.45f}, {"c_1", 0x383838, 0.28f, 0.66f}};
	std::vector<Drawn> drawn;
	for (int i = 0; i < 6; ++i)
		drawn.push_back(DrawReference(menu, Ref("ui", pieces[i].name), i, scale));
	const Picture picture = DrawFrame();
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ(picture.At((int)(drawn[i].left + side * pieces[i].sampleX),
		                     (int)(drawn[i].top + side * pieces[i].sampleY)),
		          Rgb(pieces[i].body))
		    << pieces[i].name;
}

// What a reference draws depends on its interned names alone, which ignore case; a name nobody
// registered draws nothing and the text after it stays where it was.
TEST_F(EngineGlyphSetsGL, ReferencesDrawByNameWithoutRegardToCaseAndUnknownOnesDrawNothing)
{
	StartWindow(320, 200);
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(0, 0, 0, 255));
	NFont* font = game->GetDefaultFont();
	const auto picture = [&](const std::string& text)
	{
		font->DrawText(text.c_str(), (int)text.size(), 10, 10, 3, 3, WHITE, WHITE, false, 0, 0);
		return DrawFrame().pixels;
	};
	// Pixels that differ between two pictures.
	const auto differing = [](const std::vector<NColor8>& a, const std::vector<NColor8>& b)
	{
		int count = 0;
		for (size_t i = 0; i < a.size(); ++i)
			count += a[i] == b[i] ? 0 : 1;
		return count;
	};
	const std::vector<NColor8> lower = picture("A" + Ref("xbox", "a") + "B");
	EXPECT_EQ(differing(picture("A" + Ref("XBOX", "A") + "B"), lower), 0);
	EXPECT_EQ(differing(picture("A" + Ref("Xbox", "a") + "B"), lower), 0);
	EXPECT_GT(differing(picture("A" + Ref("xbox", "b") + "B"), lower), 100) << "another cell shows otherwise";
	const std::vector<NColor8> plain = picture("AB");
	for (const std::string& unknown : {Ref("xbox", "z"), Ref("pad", "a"), Ref("ui", "a")})
		EXPECT_EQ(differing(picture("A" + unknown + "B"), plain), 0);
}
