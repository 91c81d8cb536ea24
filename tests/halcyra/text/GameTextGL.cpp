#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DemoHashtagFont.h"
#include "DemoHashtagFontMaterial.h"
#include "FontMappingFile.h"
#include "FrameQuad.h"
#include "FuturaFont.h"
#include "FuturaFontMaterial.h"
#include "GameFont.h"
#include "GameFontMaterial.h"
#include "GenGlyphsMaterial_Screen.h"
#include "HalcyraGameFixture.h"
#include "HalcyraUnderlayMaterial.h"
#include "NGenGlyphs.h"
#include "NGlyphSetMgr.h"
#include "NMenuMgr.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderTarget.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NShader.h"
#include "NStreamMgr.h"
#include "NString.h"
#include "NTechnique.h"
#include "NTexMgr.h"
#include "NXboxGlyphs.h"
#include "Player.h"
#include "RecordedMapping.h"
#include "StatusGlyphs.h"
#include "StatusGlyphsMaterial_Screen.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "WipeMaterial.h"
#include "XboxGlyphsMaterial_Screen.h"

// The game's fonts, its pixel glyph sets and their materials, the door wipe's material and the menu
// panel's, drawn through the game's passes and read back from "Clean Frame" and the window.

namespace
{
const NColor8 WHITE(255, 255, 255, 255);
const NColor8 BLACK(0, 0, 0, 255);

int TextureUses(const char* name)
{
	const auto* entry = NTexMgr::GetInstance()->textures.find(NHashedString(name));
	return entry ? entry->entry.value.count : 0;
}

bool InGroup(NRenderableInterface* renderable, const char* group)
{
	const NRenderGroup* found = NRenderer::Instance->GetRenderGroup(NHashedString(group));
	return found && std::find(found->renderables.begin(), found->renderables.end(), renderable) !=
	                    found->renderables.end();
}

std::string Ref(const std::string& set, const std::string& glyph)
{
	const NString resolved = NString::ResolveMarkup(NString(("<img>" + set + ":" + glyph + "<img>").c_str()));
	return std::string(resolved.GetText(), (size_t)resolved.byteLength);
}

// The frame's pixels that are not the background, as a set of (x, y).
std::vector<std::pair<int, int>> Ink(const EngineFrameFixture::Picture& frame)
{
	std::vector<std::pair<int, int>> ink;
	for (int y = 0; y < frame.height; ++y)
		for (int x = 0; x < frame.width; ++x)
		{
			const NColor8 c = frame.At(x, y);
			if (c.r > 0 || c.g > 0 || c.b > 0)
				ink.emplace_back(x, y);
		}
	return ink;
}

// The sheet of the game font drawn as the engine draws HUD text, on the game's frame pixels.
class EngineHUDSheet : public NDefaultHUDMaterial
{
public:
	EngineHUDSheet() { SetSources("__ZELM_Default_HUD.fxo", "__Default_Font Shader", "PressStart2P_6.dds", "Game Font Texture"); }

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override
	{
		if (mapping->name == NHashedString("invHalfScreenWidth"))
			mapping->SetFloatValue(1.0f / 128.0f);
		else if (mapping->name == NHashedString("invHalfScreenHeight"))
			mapping->SetFloatValue(1.0f / 112.0f);
		else if (mapping->name == NHashedString("xOffset") || mapping->name == NHashedString("yOffset"))
			mapping->SetFloatValue(0.0f);
		else
			return NDefaultHUDMaterial::SetParam(mapping, pass, source);
		return true;
	}
};

// A picture material whose sheet no content holds.
class MissingSheet : public GameFontMaterial
{
public:
	MissingSheet() { SetSources("anag_font.fxo", "Anaglyph Font Shader", "no such sheet.dds", "NO_SUCH_SHEET"); }
};

class GameTextGL : public HalcyraGameFixture
{
protected:
	void Start(int width = 320, int height = 240)
	{
		StartGame("DoLogging: true\r\n");
		EndSplash();
		UseSteadyFrames();
		if (width != 320 || height != 240)
			halcyra->SetResolution(width, height);
		halcyra->player->renderableComp->SetVisibility(false);
		halcyra->roomClearColour = BLACK;
		// The first eye's picture alone, whatever merges the second into it.
		NRenderer::Instance->GetRenderPass(NHashedString("Anaglyph Pass"))->enabled = false;
	}

	// The text drawn in the in-game font at frame pixel (x, y), and the frame it was drawn into.
	Picture GameText(const std::string& text, float x = 8, float y = 8, NFont* font = nullptr)
	{
		font = font ? font : halcyra->GetDefaultInGameFont();
		font->DrawText(text.c_str(), (int)text.size(), x, y, 1, 1, WHITE, WHITE, false, 0, 0);
		DrawFrame();
		return TargetPicture(halcyra->cleanFrame);
	}

	// The stereo mode, its first eye the left one, one frame pixel (1/128 of clip space) away.
	void UseLeftEye()
	{
		halcyra->Anaglyph3D = true;
		HalcyraGame::ConfigCallback_Anaglyph3D();
		NRenderer::Instance->GetRenderPass(NHashedString("Anaglyph Pass"))->enabled = false;
		NRenderer::Instance->GetRenderPass(NHashedString(HalcyraGame::CLEAR_PASS))->callback = [](void*)
		{
			HalcyraGame::BeganRegularFrame(nullptr);
			HalcyraGame::GetRunningGame()->eyeDistance = LEFT_EYE;
		};
		halcyra->eyeDistance = LEFT_EYE;
	}

	static constexpr float LEFT_EYE = -0.0078125f;
};
} // namespace

TEST_F(GameTextGL, TheFontsAndThePicturesGlyphSetsAreMadeWithTheirMaterialsGroupsAndVariants)
{
	Start();
	struct FontCase
	{
		NFont* font;
		bool kinds;
		const char* group;
		float leading;
		std::vector<std::pair<const char*, const char*>> variants;
	};
	const FontCase fonts[] = {
	    {halcyra->GetDefaultMenuFont(),
	     dynamic_cast<FuturaFont*>(halcyra->GetDefaultMenuFont()) &&
	         dynamic_cast<FuturaFontMaterial*>(halcyra->GetDefaultMenuFont()->material),
	     "__ZELM_Menu_Group", 1.0f, {{"xbox", "xbox_menu"}, {"gen", "gen_menu"}, {"ui", "ui_menu"}}},
	    {halcyra->hashtagFont,
	     dynamic_cast<DemoHashtagFont*>(halcyra->hashtagFont) &&
	         dynamic_cast<DemoHashtagFontMaterial*>(halcyra->hashtagFont->material),
	     "__ZELM_Menu_Group", 1.0f, {}},
	    {halcyra->GetDefaultInGameFont(),
	     dynamic_cast<GameFont*>(halcyra->GetDefaultInGameFont()) &&
	         dynamic_cast<GameFontMaterial*>(halcyra->GetDefaultInGameFont()->material),
	     "Font Group", 2.0f, {{"xbox", "xbox_pixel"}, {"gen", "gen_pixel"}, {"stat", "stat_glyphs"}}},
	};
	for (const FontCase& f : fonts)
	{
		SCOPED_TRACE(f.group);
		ASSERT_NE(f.font, nullptr);
		EXPECT_TRUE(f.kinds);
		EXPECT_TRUE(InGroup(f.font, f.group));
		EXPECT_EQ(f.font->leadingScale, f.leading);
		EXPECT_GT(f.font->lineHeight, 0) << "its mapping is read";
		EXPECT_EQ(f.font->glyphSetVariants.count, f.variants.size());
		for (const auto& v : f.variants)
			EXPECT_EQ(f.font->glyphSetVariants[NHashedString(v.first)], NHashedString(v.second)) << v.first;
	}
	EXPECT_EQ(halcyra->GetDefaultInGameFont()->lineHeight, 8) << "the 8 x 8 pixel font";
	EXPECT_EQ(halcyra->GetDefaultMenuFont()->lineHeight, halcyra->hashtagFont->lineHeight) << "one sheet";

	struct SetCase
	{
		NGlyphSet* set;
		bool kinds;
		const char* family;
		const char* variant;
	};
	const SetCase sets[] = {
	    {halcyra->xboxGlyphs,
	     dynamic_cast<NXboxGlyphs*>(halcyra->xboxGlyphs) &&
	         dynamic_cast<XboxGlyphsMaterial_Screen*>(halcyra->xboxGlyphs->material),
	     "xbox", "xbox_pixel"},
	    {halcyra->genGlyphs,
	     dynamic_cast<NGenGlyphs*>(halcyra->genGlyphs) &&
	         dynamic_cast<GenGlyphsMaterial_Screen*>(halcyra->genGlyphs->material),
	     "gen", "gen_pixel"},
	    {halcyra->statusGlyphs,
	     dynamic_cast<StatusGlyphs*>(halcyra->statusGlyphs) &&
	         dynamic_cast<StatusGlyphsMaterial_Screen*>(halcyra->statusGlyphs->material),
	     "stat", "stat_glyphs"},
	};
	for (const SetCase& s : sets)
	{
		SCOPED_TRACE(s.variant);
		ASSERT_NE(s.set, nullptr);
		EXPECT_TRUE(s.kinds);
		EXPECT_TRUE(InGroup(s.set, "Glyph Group"));
		EXPECT_EQ(NGlyphSetMgr::GetInstance()->GetGlyphSet(NHashedString(s.family), NHashedString(s.variant)), s.set);
	}

	// Each material loads its effect under its name with the technique "HUD", and its two textures.
	struct MaterialCase
	{
		NMaterialInterface* material;
		const char* shader;
		const char* texture;
	};
	const MaterialCase materials[] = {
	    {halcyra->GetDefaultMenuFont()->material, "__Default_Font Shader", "FONT_ProbaPro_40_1024"},
	    {halcyra->hashtagFont->material, "__Default_Font Shader", "FONT_ProbaPro_40_1024"},
	    {halcyra->GetDefaultInGameFont()->material, "Anaglyph Font Shader", "Game Font Texture"},
	    {halcyra->xboxGlyphs->material, "Anaglyph Glyph Shader", "XBOX_BUTTONS_GLYPHS_PIXEL"},
	    {halcyra->genGlyphs->material, "Anaglyph Glyph Shader", "GEN_BUTTONS_GLYPHS_PIXEL"},
	    {halcyra->statusGlyphs->material, "Anaglyph Glyph Shader", "STATUS_GLYPHS"},
	};
	for (const MaterialCase& m : materials)
	{
		SCOPED_TRACE(m.texture);
		auto* hud = dynamic_cast<NDefaultHUDMaterial*>(m.material);
		ASSERT_NE(hud, nullptr);
		ASSERT_NE(hud->defaultTechnique, nullptr);
		EXPECT_EQ(hud->defaultTechnique->name, NHashedString("HUD"));
		EXPECT_EQ(hud->defaultTechnique->shader->name, NHashedString(m.shader));
		EXPECT_NE(CachedTexture(m.texture), 0u);
		EXPECT_EQ(SampledTexture(hud->defaultTechnique, *hud, EPS_MATERIAL, "elemTex"), CachedTexture(m.texture));
		EXPECT_EQ(SampledTexture(hud->defaultTechnique, *hud, EPS_MATERIAL, "modTex"), CachedTexture("__Default_Mod"));
	}
}

// The four picture materials answer in frame pixels, minus the eye's distance and the eye's grading;
// while the stereo mode is off every stereo value is neutral.
TEST_F(GameTextGL, ThePictureMaterialsAnswerFramePixelsAndTheEyesStereoValues)
{
	Start();
	std::vector<NDefaultHUDMaterial*> materials;
	for (NMaterialInterface* m : {halcyra->GetDefaultInGameFont()->material, halcyra->xboxGlyphs->material,
	                              halcyra->genGlyphs->material, halcyra->statusGlyphs->material})
		materials.push_back(dynamic_cast<NDefaultHUDMaterial*>(m));
	struct Value
	{
		const char* uniform;
		std::vector<float> off;
	};
	const Value values[] = {
	    {"invHalfScreenWidth", {0.0078125f}},     {"invHalfScreenHeight", {0.008928571f}},
	    {"xOffset", {0.0f}},                      {"yOffset", {0.0f}},
	    {"AnaglyphDistance", {0.0f}},             {"AnaglyphDistanceOffset", {0.0f}},
	    {"AnaglyphColor", {1.0f, 1.0f, 1.0f, 1.0f}}, {"AnaglyphDesat", {1.0f}},
	    {"AnaglyphGamma", {1.0f, 1.0f, 1.0f, 1.0f}},
	};
	for (NDefaultHUDMaterial* material : materials)
	{
		ASSERT_NE(material, nullptr);
		ASSERT_NE(material->defaultTechnique, nullptr);
		for (const Value& v : values)
			EXPECT_EQ(UniformValues(material->defaultTechnique, *material, EPS_MATERIAL, v.uniform, (int)v.off.size()),
			          v.off)
			    << v.uniform;
		RecordedMapping silhouette("AnaglyphSilhFix");
		EXPECT_TRUE(material->SetParam(&silhouette, NHashedString(), nullptr));
		EXPECT_EQ(silhouette.floatValue, 0.0f);
	}
	UseLeftEye();
	ASSERT_EQ(halcyra->HACK_GetAnaglyphDistance(), LEFT_EYE);
	const NVec4 tint = halcyra->HACK_GetAnaglyphColor();
	for (NDefaultHUDMaterial* material : materials)
	{
		NTechnique* technique = material->defaultTechnique;
		EXPECT_EQ(UniformValues(technique, *material, EPS_MATERIAL, "AnaglyphDistance", 1)[0], 0.0078125f)
		    << "minus the eye's distance";
		EXPECT_EQ(UniformValues(technique, *material, EPS_MATERIAL, "AnaglyphColor", 4),
		          (std::vector<float>{tint.x, tint.y, tint.z, tint.w}));
		EXPECT_EQ(UniformValues(technique, *material, EPS_MATERIAL, "AnaglyphDesat", 1)[0],
		          halcyra->HACK_GetAnaglyphDesat());
		EXPECT_EQ(UniformValues(technique, *material, EPS_MATERIAL, "invHalfScreenWidth", 1)[0], 0.0078125f);
	}
}

// Text given at frame pixel (8, 8) starts there in "Clean Frame", whatever the window's size; a line
// break goes down two line heights; with the stereo mode off the game font draws its sheet texel for
// texel as the engine's HUD effect does, and the first eye sees it one frame pixel to the right.
TEST_F(GameTextGL, GameFontTextSitsOnFramePixelsAndMovesWithTheEye)
{
	Start(1024, 768);
	for (const auto& size : {std::pair<int, int>{1024, 768}, {1920, 1080}})
	{
		SCOPED_TRACE(size.first);
		halcyra->SetResolution(size.first, size.second);
		const std::vector<std::pair<int, int>> ink = Ink(GameText("H\nH"));
		ASSERT_FALSE(ink.empty());
		// "H" has upright strokes in columns 0-1 and 4-5 of its cell, on rows 0 to 6.
		EXPECT_EQ(ink.front(), (std::pair<int, int>{8, 8}));
		EXPECT_EQ(ink.back(), (std::pair<int, int>{13, 30})) << "the second line 16 pixels lower";
		EXPECT_EQ(ink.size(), 2u * (4u * 7u + 2u)) << "two letters of two strokes and a bar";
	}
	halcyra->SetResolution(320, 240);
	NFont* font = halcyra->GetDefaultInGameFont();
	const std::string text = "Halcyra 1984! {~}";
	const Picture game = GameText(text);
	ASSERT_GT(Ink(game).size(), 100u);
	NMaterialInterface* own = font->material;
	EngineHUDSheet engine;
	engine.Init();
	font->material = &engine;
	const Picture reference = GameText(text);
	font->material = own;
	EXPECT_EQ(game.pixels, reference.pixels) << "texel for texel";

	UseLeftEye();
	std::vector<std::pair<int, int>> shifted = Ink(game);
	for (auto& at : shifted)
		++at.first;
	EXPECT_EQ(Ink(GameText(text)), shifted) << "one frame pixel to the right";
}

// A controller glyph in a game-font text comes from the pixel sets drawn in "HUD Pass", inside the
// picture; in a menu-font text from the engine's menu sets, over it.
TEST_F(GameTextGL, AControllerGlyphComesFromThePixelSetsInTheGameFontAndTheMenuSetsInTheMenuFont)
{
	Start(1024, 768);
	// The pixel cells' bodies, as content/Halcyra/hud/pixel_glyphs.paint.txt paints them.
	const struct
	{
		const char* set;
		const char* glyph;
		NColor8 body;
	} cells[] = {{"xbox", "a", NColor8(0x3C, 0xA0, 0x40, 255)},
	             {"xbox", "rt", NColor8(0x32, 0x46, 0x96, 255)},
	             {"gen", "b", NColor8(0xA8, 0xA8, 0xA0, 255)},
	             {"gen", "dp_left", NColor8(0x6E, 0x82, 0x6E, 255)}};
	for (const auto& cell : cells)
	{
		SCOPED_TRACE(cell.glyph);
		// Body texel (1, 4) of the 8 x 8 cell drawn after two letters.
		const Picture frame = GameText("AB" + Ref(cell.set, cell.glyph), 40, 40);
		EXPECT_EQ(frame.At(40 + 16 + 1, 40 + 4), cell.body);
	}
	NFont* menu = halcyra->GetDefaultMenuFont();
	const std::string text = Ref("xbox", "a");
	const float side = (float)menu->lineHeight * 2.0f;
	menu->DrawText(text.c_str(), (int)text.size(), 300, 300, 2, 2, WHITE, WHITE, false, 0, 0);
	const Picture window = DrawFrame();
	// The engine's sheet: texel (4.5, 8.5) of the 16 x 16 cell lies in its body.
	EXPECT_EQ(window.At((int)(300 + side * 4.5f / 16), (int)(300 + side * 8.5f / 16)), NColor8(0x3C, 0xA0, 0x40, 255));
	EXPECT_TRUE(Ink(TargetPicture(halcyra->cleanFrame)).empty()) << "nothing of it inside the picture";
}

// A mapping or a sheet that cannot be read leaves a font that measures 0 x 0 and draws nothing, said
// once in the log; a cut-short mapping is never read past.
TEST_F(GameTextGL, AFontWithoutItsMappingOrSheetMeasuresAndDrawsNothing)
{
	Start();
	TempFolder folder;
	char* bytes = nullptr;
	int length = 0;
	ASSERT_TRUE(NStreamMgr::GetInstance()->ReadContentsAllocChar("PressStart2P_6.uv", bytes, length,
	                                                             NStreamMgr::SOURCE_PACKS, true));
	const std::string mapping(bytes, (size_t)length);
	delete[] bytes;
	WriteBytes(folder.File("Cut.uv"), mapping.substr(0, mapping.size() - 7));
	NStreamMgr::GetInstance()->AddSourceFolder(folder.Path().c_str());
	const auto measures = [](NFont& font, const char* text)
	{
		float width = 1, height = 1;
		font.MeasureText(text, (int)strlen(text), width, height, 1, 1, 0, 0);
		return std::pair<float, float>{width, height};
	};
	for (const char* file : {"No Such Mapping.uv", "Cut.uv"})
	{
		SCOPED_TRACE(file);
		GameFont font;
		ReadFontMapping(font, file);
		EXPECT_EQ(font.glyphMap.count, 0u);
		EXPECT_EQ(measures(font, "Halcyra"), (std::pair<float, float>{0, 0}));
		const std::string line =
		    std::string("The font mapping ") + file + " could not be read; the text of its font is left out";
		const std::vector<std::string> log = LogLines("Quintarra");
		EXPECT_EQ(std::count(log.begin(), log.end(), line), 1);
	}
	NStreamMgr::GetInstance()->RemoveSourceFolder(folder.Path().c_str());

	NFont* sheetless = HalcyraGame::MakeFont(new GameFont(), new MissingSheet(), NHashedString("Font Group"), 2.0f);
	EXPECT_EQ(measures(*sheetless, "Halcyra"), (std::pair<float, float>{0, 0}));
	EXPECT_TRUE(Ink(GameText("Halcyra", 8, 8, sheetless)).empty());
	delete sheetless->material;
	delete sheetless;
}

// Each material gives back the uses it took of its effect and textures: of two game-font
// materials, deleting one leaves the other drawing.
TEST_F(GameTextGL, EachMaterialGivesBackWhatItTook)
{
	Start();
	struct Case
	{
		std::function<NDefaultHUDMaterial*()> make;
		const char* shader;
		const char* texture;
	};
	const Case cases[] = {
	    {[] { return new FuturaFontMaterial(); }, "__Default_Font Shader", "FONT_ProbaPro_40_1024"},
	    {[] { return new DemoHashtagFontMaterial(); }, "__Default_Font Shader", "FONT_ProbaPro_40_1024"},
	    {[] { return new GameFontMaterial(); }, "Anaglyph Font Shader", "Game Font Texture"},
	    {[] { return new XboxGlyphsMaterial_Screen(); }, "Anaglyph Glyph Shader", "XBOX_BUTTONS_GLYPHS_PIXEL"},
	    {[] { return new GenGlyphsMaterial_Screen(); }, "Anaglyph Glyph Shader", "GEN_BUTTONS_GLYPHS_PIXEL"},
	    {[] { return new StatusGlyphsMaterial_Screen(); }, "Anaglyph Glyph Shader", "STATUS_GLYPHS"},
	    {[] { return new HalcyraUnderlayMaterial(); }, "__Default_Menu_Underlay Shader", "MENU_UNDERLAY_TEXTURE"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.texture);
		const int effect = EffectUses(c.shader), texture = TextureUses(c.texture), mod = TextureUses("__Default_Mod");
		std::unique_ptr<NDefaultHUDMaterial> material(c.make());
		material->Init();
		material->Init();
		EXPECT_EQ(EffectUses(c.shader), effect + 1);
		EXPECT_EQ(TextureUses(c.texture), texture + 1);
		EXPECT_EQ(TextureUses("__Default_Mod"), mod + 1);
		material.reset();
		EXPECT_EQ(EffectUses(c.shader), effect);
		EXPECT_EQ(TextureUses(c.texture), texture);
		EXPECT_EQ(TextureUses("__Default_Mod"), mod);
	}
	NFont* font = halcyra->GetDefaultInGameFont();
	NMaterialInterface* own = font->material;
	auto* first = new GameFontMaterial();
	auto* second = new GameFontMaterial();
	first->Init();
	second->Init();
	delete first;
	font->material = second;
	const size_t ink = Ink(GameText("Halcyra")).size();
	font->material = own;
	delete second;
	EXPECT_EQ(ink, Ink(GameText("Halcyra")).size()) << "the second draws as the game's own";
	EXPECT_GT(ink, 50u);
}

// The wipe covers the frame in black, moved down by its offset's second component in clip units.
TEST_F(GameTextGL, TheWipeCoversTheFrameMovedDownByItsOffset)
{
	Start();
	FrameQuad* wipe = halcyra->featureQuads[HalcyraGame::WIPE_QUAD];
	ASSERT_NE(wipe, nullptr);
	auto* material = dynamic_cast<WipeMaterial*>(wipe->material);
	ASSERT_NE(material, nullptr);
	EXPECT_EQ(material->offset, NVec4(0, 0, 0, 0)) << "new, it covers the frame";
	EXPECT_TRUE(InGroup(wipe, "Wipe Group"));
	wipe->visible = true;
	halcyra->roomClearColour = NColor8(200, 0, 0, 255);
	const struct
	{
		float offset;
		int coveredRows;
		bool fromTop;
	} cases[] = {{0, 224, true}, {1, 112, false}, {-1, 112, true}, {2, 0, true}, {-2, 0, true}, {100, 0, true}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.offset);
		material->offset = NVec4(0, c.offset, 0, 0);
		DrawFrame();
		const Picture frame = TargetPicture(halcyra->cleanFrame);
		int covered = 0;
		for (int y = 0; y < frame.height; ++y)
		{
			const bool black = frame.At(0, y) == BLACK && frame.At(255, y) == BLACK;
			covered += black ? 1 : 0;
			if (black && c.coveredRows < 224)
			{
				EXPECT_EQ(y < 112, c.fromTop) << y;
			}
		}
		EXPECT_EQ(covered, c.coveredRows);
	}
}

// The menu panel's material: the nine-slice values and the menu manager's colour as four floats.
TEST_F(GameTextGL, TheUnderlayMaterialIsMadeInitialisedAndAnswersItsPanel)
{
	Start();
	std::unique_ptr<NMaterialInterface> made(halcyra->GetMeshUnderlayMaterial());
	auto* material = dynamic_cast<HalcyraUnderlayMaterial*>(made.get());
	ASSERT_NE(material, nullptr);
	EXPECT_TRUE(material->loaded);
	EXPECT_NE(CachedTexture("MENU_UNDERLAY_TEXTURE"), 0u) << "halc_underlay.dds";
	NMenuMgr::GetInstance()->color = NColor8(255, 255, 255, 128);
	RecordedMapping colour("OpacityColor"), size("TexSize"), split("TexSplit"), centre("CenterScale"), sheet("elemTex");
	for (RecordedMapping* mapping : {&colour, &size, &split, &centre, &sheet})
		EXPECT_TRUE(material->SetParam(mapping, NHashedString(), nullptr)) << mapping->name.getString();
	NMenuMgr::GetInstance()->color = WHITE;
	EXPECT_EQ(colour.vectorValue, NVec4(1.0f, 1.0f, 1.0f, 128.0f / 255.0f));
	EXPECT_EQ(size.floatValue, 256.0f);
	EXPECT_EQ(split.floatValue, 0.25f);
	EXPECT_EQ(centre.floatValue, 3.0f);
	EXPECT_EQ(sheet.stringValue, NHashedString("MENU_UNDERLAY_TEXTURE"));
}

// Text queued once is drawn into both eyes, red into "Clean Frame" and cyan into "Cln3D Frame", each
// a frame pixel to its side, and is gone from the frame after.
TEST_F(GameTextGL, HUDTextQueuedOnceIsDrawnIntoBothEyesThenDropped)
{
	Start();
	halcyra->Anaglyph3D = true;
	HalcyraGame::ConfigCallback_Anaglyph3D();
	NRenderer::Instance->GetRenderPass(NHashedString("Anaglyph Pass"))->enabled = false;
	halcyra->GetDefaultInGameFont()->DrawText("H", 1, 8, 8, 1, 1, WHITE, WHITE, false, 0, 0);
	DrawFrame();
	const Picture left = TargetPicture(halcyra->cleanFrame);
	const Picture right = TargetPicture(halcyra->cln3DFrame);
	std::vector<std::pair<int, int>> redInk = Ink(left);
	const std::vector<std::pair<int, int>> cyanInk = Ink(right);
	ASSERT_EQ(redInk.size(), 4u * 7u + 2u);
	for (const auto& at : redInk)
		EXPECT_TRUE(left.At(at.first, at.second).g == 0 && left.At(at.first, at.second).b == 0) << "red alone";
	for (const auto& at : cyanInk)
		EXPECT_TRUE(right.At(at.first, at.second).r == 0 && right.At(at.first, at.second).b > 0) << "no red";
	for (auto& at : redInk)
		at.first -= 2;
	EXPECT_EQ(cyanInk, redInk) << "the right eye two frame pixels to the left";

	DrawFrame();
	EXPECT_TRUE(Ink(TargetPicture(halcyra->cleanFrame)).empty());
	EXPECT_TRUE(Ink(TargetPicture(halcyra->cln3DFrame)).empty());
}
