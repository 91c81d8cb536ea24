/*
 * Checks the assets the base game makes for itself: glyph sets, fonts, backdrops, camera, render
 * targets and full-screen quads. The first test starts a window and compares each asset's class,
 * material, render group and registration with what is expected. The others cover unloading twice,
 * who deletes a depth backdrop's material, and a game without a renderer. Tests on the fixture
 * read the running application through game, while the last one builds a game by hand and has to
 * set and clear NCore::Instance itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountedMaterial.h"
#include "EngineFrameFixture.h"
#include "NCamera.h"
#include "NConsoleBackdrop.h"
#include "NConsoleBackdropMaterial.h"
#include "NDefaultFont.h"
#include "NDefaultFontMaterial.h"
#include "NDefaultMenuFontMaterial.h"
#include "NEntity.h"
#include "NFinalPassMaterial.h"
#include "NGenGlyphs.h"
#include "NGenGlyphsMaterial.h"
#include "NGenGlyphsMaterial_Menu.h"
#include "NGlyphSetMgr.h"
#include "NPopupBackdrop.h"
#include "NPreHUDPassMaterial.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NResSensQuad.h"
#include "NResSensTarget.h"
#include "NShaderMgr.h"
#include "NSubroutineMgr.h"
#include "NTexMgr.h"
#include "NUIGlyphs.h"
#include "NUIGlyphsMaterial_Menu.h"
#include "NXboxGlyphs.h"
#include "NXboxGlyphsMaterial.h"
#include "NXboxGlyphsMaterial_Menu.h"

namespace
{
using BaseGameAssetsGL = EngineFrameFixture;

// Compares by address. A group that does not exist gives false, so a wrong group name shows up as
// a failed expectation and not as a null access.
bool InGroup(NRenderableInterface* renderable, NHashedString group)
{
	const NRenderGroup* found = NRenderer::Instance->GetRenderGroup(group);
	if (!found)
		return false;
	for (NRenderableInterface* member : found->renderables)
	{
		if (member == renderable)
			return true;
	}
	return false;
}

// A null material gives false as well, since dynamic_cast of a null pointer is null.
template <typename T> bool Is(NMaterialInterface* material)
{
	return dynamic_cast<T*>(material) != nullptr;
}

// An application whose depth backdrop is an entity drawing one quad of the test's own.
class DepthBackdropGame : public StartupGame
{
public:
	// Deletes whichever material the quad holds at the end. An earlier one is already gone by
	// then, because AssignDepthBackdropMaterial deletes the material it replaces.
	~DepthBackdropGame() override { delete quad.material; }

	NEntity* GetNewDepthBackdropEntity() override
	{
		NEntity* entity = new NEntity();
		// The component gets the address of a member, so the entity must not draw after this game
		// object is destroyed.
		entity->AddComponent<NRenderableComponent>()->AddRenderable(&quad, NHashedString());
		quad.material = new CountedMaterial();
		return entity;
	}

	NMesh quad;
};

// Refuses the depth backdrop, so that a material can be assigned while there is no entity to take
// it.
class NoDepthBackdropGame : public StartupGame
{
public:
	bool GameWantsDepthBackdrop() override { return false; }
};
} // namespace

TEST_F(BaseGameAssetsGL, TheEnginesAssetsAreMadeIntoTheirGroups)
{
	// The numbers return below: 320 by 200 gives the aspect ratio 1.6 and the size of both
	// targets, and FXAA 3 the "High" in the pre-HUD shader's name.
	StartWindow(320, 200, "FXAA: 3\r\n");
	struct GlyphCase
	{
		NGlyphSet* set;
		// The class checks are stored as results because each row tests for a different type,
		// which the loop over the rows could not name. HUD and console sets share a material
		// class, while the menu sets have their own.
		bool kind;
		bool material;
		NHashedString group;
		const char* family;
		const char* name;
	};
	const GlyphCase glyphs[] = {
	    {game->hudControllerGlyphs, dynamic_cast<NXboxGlyphs*>(game->hudControllerGlyphs) != nullptr,
	     Is<NXboxGlyphsMaterial>(game->hudControllerGlyphs->material), game->GetHUDGlyphGroupName(), "xbox",
	     "xbox_hud"},
	    {game->menuControllerGlyphs, dynamic_cast<NXboxGlyphs*>(game->menuControllerGlyphs) != nullptr,
	     Is<NXboxGlyphsMaterial_Menu>(game->menuControllerGlyphs->material), game->GetMenuGlyphGroupName(),
	     "xbox", "xbox_menu"},
	    {game->consoleControllerGlyphs, dynamic_cast<NXboxGlyphs*>(game->consoleControllerGlyphs) != nullptr,
	     Is<NXboxGlyphsMaterial>(game->consoleControllerGlyphs->material), game->GetConsoleGlyphGroupName(),
	     "xbox", "xbox_console"},
	    {game->hudGenericGlyphs, dynamic_cast<NGenGlyphs*>(game->hudGenericGlyphs) != nullptr,
	     Is<NGenGlyphsMaterial>(game->hudGenericGlyphs->material), game->GetHUDGlyphGroupName(), "gen",
	     "gen_hud"},
	    {game->menuGenericGlyphs, dynamic_cast<NGenGlyphs*>(game->menuGenericGlyphs) != nullptr,
	     Is<NGenGlyphsMaterial_Menu>(game->menuGenericGlyphs->material), game->GetMenuGlyphGroupName(), "gen",
	     "gen_menu"},
	    {game->consoleGenericGlyphs, dynamic_cast<NGenGlyphs*>(game->consoleGenericGlyphs) != nullptr,
	     Is<NGenGlyphsMaterial>(game->consoleGenericGlyphs->material), game->GetConsoleGlyphGroupName(),
	     "gen", "gen_console"},
	    {game->menuInterfaceGlyphs, dynamic_cast<NUIGlyphs*>(game->menuInterfaceGlyphs) != nullptr,
	     Is<NUIGlyphsMaterial_Menu>(game->menuInterfaceGlyphs->material), game->GetMenuGlyphGroupName(), "ui",
	     "ui_menu"},
	};
	for (const GlyphCase& g : glyphs)
	{
		SCOPED_TRACE(g.name);
		EXPECT_TRUE(g.kind);
		EXPECT_TRUE(g.material);
		EXPECT_TRUE(InGroup(g.set, g.group));
		// The manager must return this very object for the family and name, not just an equal set.
		EXPECT_EQ(NGlyphSetMgr::GetInstance()->GetGlyphSet(NHashedString(g.family), NHashedString(g.name)),
		          g.set);
	}

	struct FontCase
	{
		NDefaultFont* font;
		bool material;
		NHashedString group;
		// The set name expected for each glyph family. A null ui means the font has no variant for
		// that family.
		const char* xbox;
		const char* gen;
		// The menu font draws the sliders' pieces too.
		const char* ui;
	};
	const FontCase fonts[] = {
	    {game->hudFont, Is<NDefaultFontMaterial>(game->hudFont->material), game->GetHUDGroupName(),
	     "xbox_hud", "gen_hud", nullptr},
	    {game->menuFont, Is<NDefaultMenuFontMaterial>(game->menuFont->material), game->GetMenuGroupName(),
	     "xbox_menu", "gen_menu", "ui_menu"},
	    {game->consoleFont, Is<NDefaultFontMaterial>(game->consoleFont->material),
	     game->GetConsoleGroupName(), "xbox_console", "gen_console", nullptr},
	};
	for (const FontCase& f : fonts)
	{
		SCOPED_TRACE(f.xbox);
		EXPECT_TRUE(f.material);
		EXPECT_TRUE(InGroup(f.font, f.group));
		// Three variants for the menu font, which has the ui set too, and two for the others. The
		// exact count also catches a variant that nobody expected.
		EXPECT_EQ(f.font->glyphSetVariants.count, f.ui ? 3u : 2u);
		EXPECT_EQ(f.font->glyphSetVariants[NHashedString("xbox")], NHashedString(f.xbox));
		EXPECT_EQ(f.font->glyphSetVariants[NHashedString("gen")], NHashedString(f.gen));
		if (f.ui)
		{
			EXPECT_EQ(f.font->glyphSetVariants[NHashedString("ui")], NHashedString(f.ui));
		}
	}
	EXPECT_EQ(game->GetDefaultFont(), game->hudFont);
	EXPECT_EQ(game->GetDefaultMenuFont(), game->menuFont);
	EXPECT_EQ(game->GetDefaultConsoleFont(), game->consoleFont);

	ASSERT_NE(game->consoleBackdrop, nullptr);
	// Loaded but hidden: the backdrop is in its group from the start and only its flag keeps it
	// from showing.
	EXPECT_FALSE(game->consoleBackdrop->visible);
	EXPECT_TRUE(InGroup(game->consoleBackdrop, game->GetConsoleBackdropGroupName()));
	const auto* backdrop = dynamic_cast<NConsoleBackdropMaterial*>(game->consoleBackdrop->material);
	ASSERT_NE(backdrop, nullptr);
	EXPECT_FALSE(backdrop->useMenuOpacity);

	ASSERT_NE(game->defaultCamera, nullptr);
	EXPECT_EQ(game->GetCamera(), game->defaultCamera);
	// The preference is in degrees and the camera in radians; the factor is pi / 180, so 90
	// degrees would give about 1.5708.
	EXPECT_FLOAT_EQ(game->defaultCamera->fov, game->FOV * 0.017453292f);
	EXPECT_FLOAT_EQ(game->defaultCamera->aspectRatio, 1.6f);
	EXPECT_FLOAT_EQ(game->defaultCamera->nearClip, 0.01f);
	EXPECT_FLOAT_EQ(game->defaultCamera->farClip, 1000.0f);

	EXPECT_EQ(game->preHUDTarget->name, NHashedString("__ZELM_PreHUD_Pass_Texture"));
	EXPECT_EQ(game->finalTarget->name, NHashedString("__ZELM_Final_Pass_Texture"));
	// Both targets are as large as the window.
	for (NResSensTarget* target : {game->preHUDTarget, game->finalTarget})
	{
		EXPECT_EQ(target->width, 320);
		EXPECT_EQ(target->height, 200);
	}
	EXPECT_TRUE(InGroup(game->preHUDQuad, game->GetPreHUDGroupName()));
	const auto* preHUD = dynamic_cast<NPreHUDPassMaterial*>(game->preHUDQuad->material);
	ASSERT_NE(preHUD, nullptr);
	EXPECT_EQ(preHUD->shaderName, NHashedString("__PreHUD_Pass Shader (FXAA: High)"));
	EXPECT_FALSE(game->preHUDQuad->useWindowSize);
	EXPECT_TRUE(InGroup(game->finalQuad, game->GetFinalGroupName()));
	EXPECT_TRUE(Is<NFinalPassMaterial>(game->finalQuad->material));
	// The final quad goes by the window's size, unlike the pre-HUD quad above, since it is drawn
	// after the last switch, when the window itself is the target.
	EXPECT_TRUE(game->finalQuad->useWindowSize);

	// A frame changes its default target three times: to the pre-HUD target, to the final target,
	// and then to null, which stands for the window.
	const struct
	{
		NHashedString pass;
		NRenderTarget* target;
	} switches[] = {{game->GetPreHUDRTSetterName(), game->preHUDTarget},
	                {game->GetFinalRTSetterName(), game->finalTarget},
	                {game->GetActualRTSetterName(), nullptr}};
	for (const auto& s : switches)
	{
		const NRenderPass* pass = NRenderer::Instance->GetRenderPass(s.pass);
		ASSERT_NE(pass, nullptr);
		// Checked apart from the target, because a null target alone would not tell a switch to
		// the window from a pass that switches nothing.
		EXPECT_TRUE(pass->setsDefaultTarget) << s.pass.getString();
		EXPECT_EQ(pass->newDefaultTarget, s.target) << s.pass.getString();
	}
	EXPECT_EQ(game->persistentEntities.count, 2u) << "the pop-up band and the depth backdrop";
	NPopupBackdrop* popupBackdrop = NPopupBackdrop::Find();
	ASSERT_NE(popupBackdrop, nullptr) << "the pop-up band is filed under its name";
	ASSERT_NE(popupBackdrop->Quad(), nullptr);
	EXPECT_FALSE(popupBackdrop->Quad()->visible);
	EXPECT_TRUE(InGroup(popupBackdrop->Quad(), game->GetHUDBackdropGroupName()));
	EXPECT_NE(popupBackdrop->Material(), nullptr);
}

// A start-up that stopped early unloads again in its shut-down.
TEST_F(BaseGameAssetsGL, UnloadingTwiceFindsNothingTheSecondTime)
{
	StartWindow(160, 120);
	// The intro splash's logos are its own, not the engine's assets.
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	// The baseline for both unloads, taken once the splash is finished so that its logos cannot
	// change the count in between.
	const unsigned int listed = game->resolutionSensitives.count;
	game->UnloadEngineAssets();
	// The pointers have to be null and not merely freed, since the second unload goes by them.
	EXPECT_EQ(game->hudFont, nullptr);
	EXPECT_EQ(game->menuFont, nullptr);
	EXPECT_EQ(game->consoleFont, nullptr);
	EXPECT_EQ(game->menuInterfaceGlyphs, nullptr);
	EXPECT_EQ(game->consoleBackdrop, nullptr);
	EXPECT_EQ(game->defaultCamera, nullptr);
	EXPECT_EQ(game->preHUDTarget, nullptr);
	EXPECT_EQ(game->preHUDQuad, nullptr);
	EXPECT_EQ(game->finalTarget, nullptr);
	EXPECT_EQ(game->finalQuad, nullptr);
	EXPECT_EQ(game->resolutionSensitives.count, listed - 6) << "camera, targets and quads gone from the list";
	EXPECT_EQ(game->persistentEntities.find(NPopupBackdrop::Name()), nullptr);
	// The depth backdrop is a persistent entity: it goes with them, before the assets.
	for (const NRenderGroup* group : NRenderer::Instance->renderGroups)
		EXPECT_EQ(group->renderables.count, group->name == game->GetDefaultBackdropGroupName() ? 1u : 0u)
		    << group->name.getString();
	// The set must be gone from the manager too, or a lookup by name would return a deleted
	// object.
	EXPECT_EQ(NGlyphSetMgr::GetInstance()->GetGlyphSet(NHashedString("ui"), NHashedString("ui_menu")),
	          nullptr);
	for (const char* texture :
	     {"__Default_Mod", "XBOX_BUTTONS_GLYPHS", "GEN_BUTTONS_GLYPHS", "UI_GLYPHS",
	      "__Default_Font_Tahoma_8", "__ZELM_PreHUD_Pass_Texture", "__ZELM_Final_Pass_Texture"})
		EXPECT_FALSE(NTexMgr::GetInstance()->isLoaded(NHashedString(texture))) << texture;
	// This window was started without an FXAA line, so the pre-HUD effect is looked up under
	// "None", where the first test found "High".
	for (const char* effect :
	     {"__Default_Glyph Shader", "__Default_Font Shader", "__Console_Backdrop Shader",
	      "__PreHUD_Pass Shader (FXAA: None)", "__Final_Pass Shader", "__Popup_Backdrop Shader"})
		EXPECT_FALSE(NShaderMgr::GetInstance()->isLoaded(NHashedString(effect))) << effect;

	// Nothing may be removed twice: the list keeps the length the first unload left it with.
	game->UnloadEngineAssets();
	EXPECT_EQ(game->resolutionSensitives.count, listed - 6);
	// Frames go on into the window, never into a target that is gone.
	for (NHashedString setter : {game->GetPreHUDRTSetterName(), game->GetFinalRTSetterName()})
		EXPECT_EQ(NRenderer::Instance->GetRenderPass(setter)->newDefaultTarget, nullptr)
		    << setter.getString();
	// The quad covers all of clip space, from -1 to 1 both ways, so the pixel at (80, 60), the
	// middle of the 160 by 120 window, must be green if the frame reached the window.
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(0, 255, 0, 255));
	EXPECT_EQ(DrawFrame().At(80, 60), NColor8(0, 255, 0, 255));
}


TEST_F(BaseGameAssetsGL, AMaterialForAMissingDepthBackdropIsDeleted)
{
	WriteUserFile("Config/", "Config.ini", "\r\n[Video]\r\nWidthWindowed: 160\r\nHeightWindowed: 120\r\n");
	StartUp(new NoDepthBackdropGame());
	EXPECT_EQ(game->persistentEntities.find(NHashedString("Depth Backdrop")), nullptr);
	// The call hands over ownership even when no backdrop exists, so the game has to delete the
	// material at once. The count goes to 1 with the new and must be back at 0 afterwards.
	game->AssignDepthBackdropMaterial(new CountedMaterial());
	EXPECT_EQ(CountedMaterial::alive, 0);
}

TEST_F(BaseGameAssetsGL, TheDepthBackdropDrawsWithTheMaterialItIsGiven)
{
	WriteUserFile("Config/", "Config.ini", "\r\n[Video]\r\nWidthWindowed: 160\r\nHeightWindowed: 120\r\n");
	StartUp(new DepthBackdropGame());
	const auto* entry = game->persistentEntities.find(NHashedString("Depth Backdrop"));
	ASSERT_NE(entry, nullptr);
	// The cast holds because StartUp was given a DepthBackdropGame. The reference points into the
	// game object and is valid only while that lives.
	NMesh& quad = static_cast<DepthBackdropGame*>(game)->quad;
	// The one alive is the material GetNewDepthBackdropEntity made during start-up.
	EXPECT_EQ(CountedMaterial::alive, 1);
	CountedMaterial* given = new CountedMaterial();
	game->AssignDepthBackdropMaterial(given);
	EXPECT_EQ(quad.material, given);
	// Two are alive for a moment, the old and the given one. A count of 2 here would mean a leak,
	// and 0 that the given one was deleted as well.
	EXPECT_EQ(CountedMaterial::alive, 1) << "the one before is deleted";
}

// Uses no fixture, so no application is started and no renderer comes into being.
TEST(BaseGameAssets, WithoutARendererNothingIsLoaded)
{
	NBaseGame game;
	// The game lives on the stack and is made the current instance by hand, before the first call
	// that might look for it.
	NCore::Instance = &game;
	game.PreLoadEngineAssets();
	game.LoadEngineAssets();
	EXPECT_EQ(NRenderer::Instance, nullptr);
	// One asset of each sort stands for the rest: still null after both loading steps.
	EXPECT_EQ(game.hudControllerGlyphs, nullptr);
	EXPECT_EQ(game.hudFont, nullptr);
	EXPECT_EQ(game.preHUDQuad, nullptr);
	// Unloading must cope with a game that never loaded anything, where all these pointers are
	// null.
	game.UnloadEngineAssets();
	// Cleared before the game leaves scope, or later tests would find a dangling instance. The
	// checks above are EXPECT and not ASSERT, so a failure still reaches this line.
	NCore::Instance = nullptr;
}
