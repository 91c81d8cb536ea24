/*
 * Checks how the font and glyph materials load, share, place and release what they draw with. Init
 * takes an effect and two textures from shared caches, and the destructor gives them back, so the
 * tests count users before and after each step. Other tests read the uniforms that turn pixels or
 * menu units into clip space, and a last one shows that a failed load leaves the material without
 * a technique and the frame untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EngineFrameFixture.h"
#include "NDefaultFont.h"
#include "NDefaultFontMaterial.h"
#include "NDefaultMenuFontMaterial.h"
#include "NGenGlyphsMaterial.h"
#include "NGenGlyphsMaterial_Menu.h"
#include "NMenuMgr.h"
#include "NRenderer.h"
#include "NShader.h"
#include "NTechnique.h"
#include "NTexMgr.h"
#include "NUIGlyphsMaterial_Menu.h"
#include "NXboxGlyphsMaterial.h"
#include "NXboxGlyphsMaterial_Menu.h"

namespace
{
using DefaultHUDMaterialGL = EngineFrameFixture;

// Looks the texture up in the manager's table without loading it. A name with no entry counts as 0
// users, so the tests can ask about textures that were released or never loaded.
int TextureUses(const char* name)
{
	const auto* entry = NTexMgr::GetInstance()->textures.find(NHashedString(name));
	return entry ? entry->entry.value.count : 0;
}

// A quad material naming an effect or a texture that no content holds.
class MissingMaterial : public NDefaultHUDMaterial
{
public:
	// Each source is a file followed by the name its uses are counted under, here the same two
	// names for every instance. The constructor only names the sources; the test calls Init to try
	// loading them.
	MissingMaterial(const char* effect, const char* texture)
	{
		SetSources(effect, "Test Shader", texture, "TEST_TEXTURE");
	}
};
} // namespace

TEST_F(DefaultHUDMaterialGL, EachMaterialLoadsItsEffectAndTexturesByName)
{
	StartWindow(160, 120);
	// The engine's own materials use the same effects and textures. Unloading them first lets the
	// counts below be exact: 1 while the material lives and 0 after it.
	game->UnloadEngineAssets();
	struct Case
	{
		// A factory rather than a finished material, so that just one exists at a time. Both Xbox
		// materials use one texture, and alive together they would make its count 2 instead of 1.
		std::function<NDefaultHUDMaterial*()> make;
		const char* shader;
		const char* texture;
	};
	const Case cases[] = {
	    {[] { return new NXboxGlyphsMaterial(); }, "__Default_Glyph Shader", "XBOX_BUTTONS_GLYPHS"},
	    {[] { return new NXboxGlyphsMaterial_Menu(); }, "__Default_Glyph Shader", "XBOX_BUTTONS_GLYPHS"},
	    {[] { return new NGenGlyphsMaterial(); }, "__Default_Glyph Shader", "GEN_BUTTONS_GLYPHS"},
	    {[] { return new NGenGlyphsMaterial_Menu(); }, "__Default_Glyph Shader", "GEN_BUTTONS_GLYPHS"},
	    {[] { return new NUIGlyphsMaterial_Menu(); }, "__Default_Glyph Shader", "UI_GLYPHS"},
	    {[] { return new NDefaultFontMaterial(); }, "__Default_Font Shader", "__Default_Font_Tahoma_8"},
	    {[] { return new NDefaultMenuFontMaterial(); }, "__Default_Font Shader", "__Default_Font_Tahoma_8"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.texture);
		std::unique_ptr<NDefaultHUDMaterial> material(c.make());
		material->Init();
		ASSERT_NE(material->defaultTechnique, nullptr);
		EXPECT_EQ(material->defaultTechnique->name, NHashedString("HUD"));
		EXPECT_EQ(material->defaultTechnique->shader->name, NHashedString(c.shader));
		EXPECT_EQ(TextureUses(c.texture), 1);
		EXPECT_EQ(TextureUses("__Default_Mod"), 1);
		EXPECT_NE(CachedTexture(c.texture), 0u) << "read from its file";
		EXPECT_EQ(SampledTexture(material->defaultTechnique, *material, EPS_MATERIAL, "elemTex"),
		          CachedTexture(c.texture));
		EXPECT_EQ(SampledTexture(material->defaultTechnique, *material, EPS_MATERIAL, "modTex"),
		          CachedTexture("__Default_Mod"));
		// Destroyed here, not at the end of the loop body, because the counts that follow are
		// about what the destructor gives back.
		material.reset();
		EXPECT_EQ(TextureUses(c.texture), 0) << "given back";
		EXPECT_EQ(TextureUses("__Default_Mod"), 0);
		EXPECT_EQ(EffectUses(c.shader), 0);
	}
}

TEST_F(DefaultHUDMaterialGL, TheHUDAndMenuMaterialsOfOneGlyphSetShareItsTexture)
{
	StartWindow(160, 120);
	game->UnloadEngineAssets();
	auto hud = std::make_unique<NXboxGlyphsMaterial>();
	auto menu = std::make_unique<NXboxGlyphsMaterial_Menu>();
	hud->Init();
	menu->Init();
	// Repeated on purpose: if Init took its resources again, the counts would be 3 instead of 2.
	menu->Init();
	EXPECT_EQ(TextureUses("XBOX_BUTTONS_GLYPHS"), 2) << "one texture, two users; a second Init takes nothing";
	EXPECT_EQ(EffectUses("__Default_Glyph Shader"), 2);
	// Releasing one of the two users must leave the texture loaded for the other; only the second
	// release lets it go.
	hud.reset();
	EXPECT_EQ(TextureUses("XBOX_BUTTONS_GLYPHS"), 1);
	EXPECT_NE(CachedTexture("XBOX_BUTTONS_GLYPHS"), 0u);
	menu.reset();
	EXPECT_EQ(TextureUses("XBOX_BUTTONS_GLYPHS"), 0);
	EXPECT_EQ(EffectUses("__Default_Glyph Shader"), 0);

	// A material never initialised gives back nothing it did not take.
	NXboxGlyphsMaterial user;
	// Holds the one use that a wrong release would take away: the count would then fall from 1 to
	// 0 when the uninitialised material is deleted.
	user.Init();
	delete new NXboxGlyphsMaterial();
	EXPECT_EQ(TextureUses("XBOX_BUTTONS_GLYPHS"), 1);
}

TEST_F(DefaultHUDMaterialGL, HUDQuadsArePlacedInPixelsOfTheScreen)
{
	StartWindow(320, 200);
	NDefaultFontMaterial material;
	material.Init();
	ASSERT_NE(material.defaultTechnique, nullptr);
	EXPECT_EQ(UniformValues(material.defaultTechnique, material, EPS_MATERIAL, "modColor", 4),
	          (std::vector<float>{1, 1, 1, 1}));
	// Clip space is 2 units wide, so one pixel of a 320-pixel screen is 2 / 320 = 0.00625 of them,
	// and 160 pixels make 1, half the screen.
	EXPECT_FLOAT_EQ(Uniform(material, "invHalfScreenWidth"), 2 / 320.0f);
	EXPECT_FLOAT_EQ(Uniform(material, "invHalfScreenHeight"), 2 / 200.0f);
	// A full slide is set before the offsets are read; at rest they would be 0 even for a material
	// that follows the menus.
	NMenuMgr::GetInstance()->slideOffset = 1;
	EXPECT_EQ(Uniform(material, "xOffset"), 0) << "the HUD never slides";
	EXPECT_EQ(Uniform(material, "yOffset"), 0);
	game->logicalWidth = 0;
	game->logicalHeight = 0;
	EXPECT_EQ(Uniform(material, "invHalfScreenWidth"), 0) << "a screen without size, not a division by zero";
	EXPECT_EQ(Uniform(material, "invHalfScreenHeight"), 0);
}

struct MenuAreaCase
{
	int width, height;
	// The change expected in xOffset when slideOffset goes from 0 to 1. At 320 x 180 the 4:3 area
	// is 240 pixels wide, so the share is 240 / 320 = 0.75; at 4:3, or on the narrower 200 x 300,
	// the area takes the full width and the share is 1.
	float slide;
};

void PrintTo(const MenuAreaCase& c, std::ostream* out)
{
	*out << c.width << " x " << c.height;
}

class MenuAreaGL : public EngineFrameFixture, public testing::WithParamInterface<MenuAreaCase>
{
};

// The menu area is 1024 x 768 units fitted into the screen; a slide of one screen unit moves a menu
// by its share of a screen wider than 4:3.
TEST_P(MenuAreaGL, MenuQuadsArePlacedInTheMenuAreaAndSlide)
{
	const MenuAreaCase c = GetParam();
	StartWindow(c.width, c.height);
	NDefaultMenuFontMaterial material;
	material.Init();
	ASSERT_NE(material.defaultTechnique, nullptr);
	// The menu material has the same uniform names as the HUD one, but here they carry the canvas
	// scale and border, so menu units land in the fitted area.
	EXPECT_FLOAT_EQ(Uniform(material, "invHalfScreenWidth"), game->canvasScaleX);
	EXPECT_FLOAT_EQ(Uniform(material, "invHalfScreenHeight"), game->canvasScaleY);
	EXPECT_FLOAT_EQ(Uniform(material, "xOffset"), game->canvasBorderX);
	EXPECT_FLOAT_EQ(Uniform(material, "yOffset"), game->canvasBorderY);
	NMenuMgr::GetInstance()->slideOffset = 1;
	EXPECT_FLOAT_EQ(Uniform(material, "xOffset"), game->canvasBorderX + c.slide);
	EXPECT_FLOAT_EQ(Uniform(material, "yOffset"), game->canvasBorderY) << "menus slide sideways only";
}

// Covers a screen wider than 4:3, one of exactly 4:3 and one taller than it is wide.
INSTANTIATE_TEST_SUITE_P(Screens, MenuAreaGL,
                         testing::Values(MenuAreaCase{320, 180, 0.75f}, MenuAreaCase{320, 240, 1.0f},
                                         MenuAreaCase{200, 300, 1.0f}),
                         [](const testing::TestParamInfo<MenuAreaCase>& info) {
	                         return std::to_string(info.param.width) + "x" +
	                                std::to_string(info.param.height);
                         });

TEST_F(DefaultHUDMaterialGL, AMissingEffectOrTextureDrawsNothing)
{
	StartWindow(160, 120);
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(0, 0, 255, 255));
	// The engine's assets stay loaded in this test, so the white texture already has users. The
	// count is compared with this starting value, not with 0.
	const int modUses = TextureUses("__Default_Mod");
	game->SetDoLogging(true);
	// The first case fails on the effect, the second on the texture with an effect that does
	// exist. Between them they show that whichever half did load is given back too.
	const struct
	{
		const char* effect;
		const char* texture;
		std::string logged;
	} cases[] = {
	    {"Missing.fxo", "Font_Tahoma_8_256.dds",
	     "The effect Missing.fxo has no technique HUD; what it would draw is left out"},
	    {"__ZELM_Default_HUD.fxo", "missing.dds",
	     "The texture missing.dds could not be read; what Test Shader would draw is left out"},
	};
	for (const auto& [effect, texture, logged] : cases)
	{
		SCOPED_TRACE(effect);
		{
			// The inner block ends the font and the material before the use counts are read.
			NDefaultFont font;
			MissingMaterial material(effect, texture);
			material.Init();
			EXPECT_EQ(material.defaultTechnique, nullptr);
			const std::vector<std::string> lines = LogLines();
			EXPECT_NE(std::find(lines.begin(), lines.end(), logged), lines.end());
			font.material = &material;
			NRenderer::Instance->AddRenderableToRenderGroup(&font, game->GetHUDGroupName());
			font.DrawText("Halcyra", 7, 10, 10, 4, 4, NColor8(255, 255, 255, 255),
			              NColor8(255, 255, 255, 255), false, 0, 0);
			const Picture frame = DrawFrame();
			// The blue quad covers the whole picture, so any trace of the white text would show as
			// another colour.
			for (const NColor8& pixel : frame.pixels)
				ASSERT_EQ(pixel, NColor8(0, 0, 255, 255));
		}
		EXPECT_EQ(TextureUses("__Default_Mod"), modUses) << "its other users keep the white texture";
		EXPECT_EQ(TextureUses("TEST_TEXTURE"), 0);
		EXPECT_EQ(EffectUses("Test Shader"), 0);
	}
}
