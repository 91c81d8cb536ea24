/*
 * Checks the quads that menu widgets and panels draw with, by reading engine state instead of
 * pixels. The tests start the menus, build widgets and then look at the shared mesh, the render
 * group lists, the effect use counts and the uniform values. Widgets share one quad per kind
 * through a static SharedQuad, so a widget left alive in one test would upset the next test's
 * counts. Uniforms come from two places: the instance gives a widget's own matrix and colour, the
 * material gives what all quads of that kind have in common.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MenuWindowFixture.h"
#include "NColor32f.h"
#include "NFont.h"
#include "NGameMenu.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuQuadMaterial.h"
#include "NMenuUnderlay.h"
#include "NMenuUnderlayMaterial.h"
#include "NMesh.h"
#include "NRenderGroup.h"
#include "NRenderableInst.h"
#include "NRenderer.h"
#include "NTechnique.h"

// The widgets' highlight quads and the panels behind them, drawn by the engine's application.

namespace
{
// Compares addresses without following the pointer, so it may be asked about an instance that is
// already deleted. A group that does not exist gives the same false as a group without the member.
bool Listed(NHashedString group, const NRenderableInterface* renderable)
{
	const NRenderGroup* found = NRenderer::Instance->GetRenderGroup(group);
	if (!found)
		return false;
	const auto& members = found->renderables;
	return std::find(members.begin(), members.end(), renderable) != members.end();
}

class MenuQuadsGL : public MenuWindowFixture
{
protected:
	void SetUp() override { StartMenus(1024, 768); }

	// The uniform as the instance's chain answers it, through the shared quad's own material.
	static std::vector<float> Instance(NRenderableInst* quad, const char* uniform, int count)
	{
		NMaterial* material = static_cast<NMaterial*>(quad->GetMaterial());
		return UniformValues(material->defaultTechnique, *quad, EPS_RENDINST, uniform, count);
	}
	// Asks the material itself, not the instance, so the answer is the same whichever widget's
	// quad is passed.
	static std::vector<float> Material(NRenderableInst* quad, const char* uniform, int count)
	{
		NMaterial* material = static_cast<NMaterial*>(quad->GetMaterial());
		return UniformValues(material->defaultTechnique, *material, EPS_MATERIAL, uniform, count);
	}
	// Where the matrix puts a corner of the unit square, as the effect multiplies it.
	static NVec2 Placed(const std::vector<float>& m, float x, float y)
	{
		// The matrix is stored by columns with the translation in elements 12 and 13. Corner (0,
		// 0) therefore gives the translation alone, and (1, 1) adds the box's extent to it.
		return NVec2(m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]);
	}
};
} // namespace

TEST_F(MenuQuadsGL, EveryWidgetDrawsOneSharedQuadMadeByTheFirstAndFreedWithTheLast)
{
	// The counts below hold only if no widget is alive yet.
	ASSERT_EQ(NMenuButton::SharedQuad.mesh, nullptr);
	NMenuButton* first = new NMenuButton();
	NMesh* mesh = NMenuButton::SharedQuad.mesh;
	ASSERT_NE(mesh, nullptr);
	NMenuButton* second = new NMenuButton();
	EXPECT_EQ(NMenuButton::SharedQuad.mesh, mesh);
	EXPECT_EQ(EffectUses("__Default_Menu_Quad Shader"), 1) << "one material for all";
	EXPECT_NE(CachedTexture("MENU_QUAD_TEXTURE"), 0u);
	for (NMenuButton* button : {first, second})
	{
		ASSERT_NE(button->quad, nullptr);
		EXPECT_EQ(button->quad->GetTemplate(), mesh);
		EXPECT_FALSE(button->quad->visible);
		// The mesh is shared, but the instance points back to its own widget.
		EXPECT_EQ(button->quad->deferredSPI, button);
		EXPECT_TRUE(Listed(game->GetDefaultTitleScreenGroupName(), button->quad));
	}
	// Kept as an address to search for after the delete; it must not be dereferenced.
	const NRenderableInst* gone = first->quad;
	delete first;
	EXPECT_FALSE(Listed(game->GetDefaultTitleScreenGroupName(), gone));
	EXPECT_EQ(NMenuButton::SharedQuad.mesh, mesh);
	delete second;
	EXPECT_EQ(NMenuButton::SharedQuad.mesh, nullptr);
	EXPECT_EQ(EffectUses("__Default_Menu_Quad Shader"), 0);
	// Stays alive to the end of the test, so the panel checks below also show that the two kinds
	// of widget keep separate shared quads.
	NMenuButton again;
	EXPECT_NE(NMenuButton::SharedQuad.mesh, nullptr) << "made again by the next widget";

	NMenuUnderlay* panel = new NMenuUnderlay();
	ASSERT_NE(NMenuUnderlay::SharedQuad.mesh, nullptr);
	EXPECT_NE(dynamic_cast<NMenuUnderlayMaterial*>(NMenuUnderlay::SharedQuad.mesh->material), nullptr)
	    << "the application's underlay material";
	EXPECT_TRUE(Listed(game->GetMenuUnderlayGroupName(), panel->quad));
	EXPECT_FALSE(panel->quad->visible);
	delete panel;
	EXPECT_EQ(NMenuUnderlay::SharedQuad.mesh, nullptr);
	EXPECT_EQ(EffectUses("__Default_Menu_Underlay Shader"), 0);
}

TEST_F(MenuQuadsGL, AQuadCoversItsWidgetsBoxEnlargedByHalfInTheWidgetsStateColour)
{
	NGameMenu* menu = new NGameMenu();
	NMenuButton* box = new NMenuButton();
	// The box is 100 x 20 with its centre at (100, 40). Enlarged by half it is 150 x 30 around the
	// same centre, so it runs from (25, 25) to (175, 55).
	box->SetLocation(Pin_TopLeft, 50, 30);
	box->width = 100;
	box->height = 20;
	NMenuButton* other = new NMenuButton();
	menu->AddButton(box);
	menu->AddButton(other);
	Show(menu);
	const std::vector<float> m = Instance(box->quad, "wvpMat", 16);
	EXPECT_EQ(Placed(m, 0, 0).x, 25);
	EXPECT_EQ(Placed(m, 0, 0).y, 25);
	EXPECT_EQ(Placed(m, 1, 1).x, 175);
	EXPECT_EQ(Placed(m, 1, 1).y, 55);
	// Nothing here selects a widget: showing the menu leaves the first one added selected, and the
	// other takes the unselected grey.
	EXPECT_EQ(Instance(box->quad, "SelectionColor", 4), (std::vector<float>{1, 1, 1, 1})) << "selected";
	const float grey = NColor32f(NGameMenu::COLOR_Selectable_Unselected).r;
	EXPECT_EQ(Instance(other->quad, "SelectionColor", 4), (std::vector<float>{grey, grey, grey, 1}));
	// An alpha of 51 is 51 / 255 = 0.2 as a float. The menu is not shown again, so the uniform has
	// to follow the manager's colour when it is read.
	menus->color = NColor8(255, 255, 255, 51);
	EXPECT_EQ(Material(box->quad, "OpacityColor", 4), (std::vector<float>{1, 1, 1, NColor32f(menus->color).a}))
	    << "the manager's colour";
	EXPECT_EQ(Material(box->quad, "xOffset", 1)[0], 0.0f);
	EXPECT_EQ(Material(box->quad, "invHalfScreenWidth", 1)[0], game->canvasScaleX);
}

TEST_F(MenuQuadsGL, APanelSlicesItsTextureWithCorners32UnitsHigh)
{
	NMenuUnderlay panel;
	// The aspect ratio is 256 / 64 = 4 and the corner scale is 32 / 64 = 0.5, the share of the
	// height that one corner takes.
	panel.SetDimensions(256, 64);
	panel.SetLocation(Pin_TopLeft, 100, 200);
	const std::vector<float> m = Instance(panel.quad, "wvpMat", 16);
	EXPECT_EQ(Placed(m, 0, 0).x, 100);
	EXPECT_EQ(Placed(m, 1, 1).y, 264);
	EXPECT_EQ(Instance(panel.quad, "AspectRatio", 1)[0], 4.0f);
	EXPECT_EQ(Instance(panel.quad, "CornerScale", 1)[0], 0.5f);
	EXPECT_EQ(Material(panel.quad, "TexSize", 1)[0], 64.0f);
	EXPECT_EQ(Material(panel.quad, "TexSplit", 1)[0], 0.25f);
	EXPECT_EQ(Material(panel.quad, "CenterScale", 1)[0], 3.0f);
	// Both ratios divide by the height, so a height of zero has to give 0 and not an infinity.
	panel.SetDimensions(256, 0);
	EXPECT_EQ(Instance(panel.quad, "AspectRatio", 1)[0], 0.0f) << "no height, no shape";
	EXPECT_EQ(Instance(panel.quad, "CornerScale", 1)[0], 0.0f);
}

TEST_F(MenuQuadsGL, AScaleIsThatOfA56UnitFontAndKeptAsGivenWithoutAFontOrItsSize)
{
	NFont* font = game->GetDefaultMenuFont();
	ASSERT_NE(font, nullptr);
	ASSERT_GT(font->lineHeight, 0);
	NMenuButton button;
	button.SetText(NString("Scaled"));
	button.SetScale(0.5f);
	EXPECT_EQ(button.scale, 0.5f) << "no font yet";
	EXPECT_EQ(button.width, 0.0f) << "nor a measure";
	button.SetFont(font);
	// Given again now that there is a font to convert it by: with a line height of 28, for
	// example, 0.5 would become 0.5 * 56 / 28 = 1.
	button.SetScale(0.5f);
	EXPECT_EQ(button.scale, 0.5f * 56.0f / (float)font->lineHeight);
	float width = 0.0f;
	float height = 0.0f;
	font->MeasureText("Scaled", 6, width, height, button.scale, button.scale, 0.0f, 0.0f);
	EXPECT_EQ(button.width, width);
	EXPECT_EQ(button.height, height);
	const int32_t size = font->lineHeight;
	font->lineHeight = 0;
	button.SetScale(0.75f);
	// The font is the game's own menu font, so its size is put back before anything else can
	// measure with it.
	font->lineHeight = size;
	EXPECT_EQ(button.scale, 0.75f) << "a font of no size";
}

// A widget that outlives the renderer touches no group or cache that went with it.
class SurvivingWidgetGL : public MenuWindowFixture
{
protected:
	void TearDown() override
	{
		// The base goes first, so that the two deletes below run with the engine already shut
		// down. The shared quads can be gone only after these last holders are.
		MenuWindowFixture::TearDown();
		delete survivor;
		delete panel;
		EXPECT_EQ(NMenuButton::SharedQuad.mesh, nullptr);
		EXPECT_EQ(NMenuUnderlay::SharedQuad.mesh, nullptr);
	}

	NMenuButton* survivor = nullptr;
	NMenuUnderlay* panel = nullptr;
};

// The body expects nothing itself; the checks are in TearDown. The menu is left open so that its
// widgets go during the base's shutdown, while the two members belong to no menu and outlast it.
TEST_F(SurvivingWidgetGL, WidgetsShutDownWithTheirMenuOrAfterTheRenderer)
{
	StartMenus(640, 480);
	NGameMenu* menu = new NGameMenu();
	menu->AddButton(new NMenuButton());
	menu->AddEncompassingUnderlay(NVec2(80, 64));
	Show(menu);
	survivor = new NMenuButton();
	panel = new NMenuUnderlay();
}

namespace
{
// A game that draws its menus with panels or without.
class PanelsGame : public StartupGame
{
public:
	bool GameWantsMenuUnderlays() override { return panels; }

	// Read whenever the engine asks, so a test can change it between menus.
	bool panels = false;
};

using MenuPanelsGL = MenuWindowFixture;
} // namespace

TEST_F(MenuPanelsGL, PanelsShowWithTheirMenuOnlyWhileTheGameWantsThem)
{
	PanelsGame* panels = new PanelsGame();
	StartMenus(640, 480, panels);
	for (const bool wanted : {false, true})
	{
		// Set before the menu is built and shown, so that the whole round sees one answer.
		panels->panels = wanted;
		NGameMenu* menu = new NGameMenu();
		menu->AddButton(new NMenuButton());
		// A panel is returned in both rounds; the game's wish decides its visibility, not whether
		// it exists.
		const NMenuUnderlay* panel = menu->AddEncompassingUnderlay(NVec2(80, 64));
		Show(menu);
		EXPECT_TRUE(menu->buttons[0]->quad->visible) << "the highlight shows";
		EXPECT_EQ(panel->quad->visible, wanted);
		// Closed and settled so that the second round does not start with the first menu still up.
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
}
