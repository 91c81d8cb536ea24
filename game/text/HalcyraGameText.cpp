#include "HalcyraGame.h"

#include <initializer_list>

#include "AssetLifetime.h"
#include "DemoHashtagFont.h"
#include "DemoHashtagFontMaterial.h"
#include "FuturaFont.h"
#include "FuturaFontMaterial.h"
#include "GameFont.h"
#include "GameFontMaterial.h"
#include "GenGlyphsMaterial_Screen.h"
#include "NGenGlyphs.h"
#include "NRenderer.h"
#include "NXboxGlyphs.h"
#include "StatusGlyphs.h"
#include "StatusGlyphsMaterial_Screen.h"
#include "XboxGlyphsMaterial_Screen.h"

// The game's fonts and the glyph sets drawn inside the picture, made with the engine's assets and
// deleted with the game's.

namespace
{
const NHashedString& GlyphGroup()
{
	static const NHashedString name("Glyph Group");
	return name;
}

// Which variant of each glyph set the font's inline images come from.
struct Variant
{
	const char* set;
	const char* variant;
};

void MapVariants(NFont& font, std::initializer_list<Variant> variants)
{
	for (const Variant& v : variants)
		font.glyphSetVariants.insert(NHashedString(v.variant), NHashedString(v.set));
}
} // namespace

void HalcyraGame::PreLoadEngineAssets()
{
	NBaseGame::PreLoadEngineAssets();
	if (!RendererReady())
		return;
	xboxGlyphs = MakeGlyphSet(new NXboxGlyphs(), new XboxGlyphsMaterial_Screen(), GlyphGroup(), "xbox", "xbox_pixel");
	genGlyphs = MakeGlyphSet(new NGenGlyphs(), new GenGlyphsMaterial_Screen(), GlyphGroup(), "gen", "gen_pixel");
	statusGlyphs =
	    MakeGlyphSet(new StatusGlyphs(), new StatusGlyphsMaterial_Screen(), GlyphGroup(), "stat", "stat_glyphs");
	defaultMenuFont = MakeFont(new FuturaFont(), new FuturaFontMaterial(), GetMenuGroupName(), 1.0f);
	MapVariants(*defaultMenuFont, {{"xbox", "xbox_menu"}, {"gen", "gen_menu"}, {"ui", "ui_menu"}});
	hashtagFont = MakeFont(new DemoHashtagFont(), new DemoHashtagFontMaterial(), GetMenuGroupName(), 1.0f);
	defaultInGameFont = MakeFont(new GameFont(), new GameFontMaterial(), NHashedString("Font Group"), 2.0f);
	MapVariants(*defaultInGameFont, {{"xbox", "xbox_pixel"}, {"gen", "gen_pixel"}, {"stat", "stat_glyphs"}});
}

// A font whose sheet cannot be read measures and draws nothing, as one without its mapping does.
NFont* HalcyraGame::MakeFont(NFont* font, NDefaultHUDMaterial* material, NHashedString group, float lineSpacing)
{
	material->Init();
	if (!material->defaultTechnique)
		font->ForgetMapping();
	font->material = material;
	font->leadingScale = lineSpacing;
	NRenderer::Instance->AddRenderableToRenderGroup(font, group);
	return font;
}

void HalcyraGame::DeleteTextAssets()
{
	DeleteWithMaterial(statusGlyphs);
	DeleteWithMaterial(xboxGlyphs);
	DeleteWithMaterial(genGlyphs);
	DeleteWithMaterial(hashtagFont);
	DeleteWithMaterial(defaultMenuFont);
	DeleteWithMaterial(defaultInGameFont);
}
