#include "NBaseGame.h"

#include "AssetLifetime.h"
#include "NConsoleBackdrop.h"
#include "NConsoleBackdropMaterial.h"
#include "NDepthBackdrop.h"
#include "NDepthBackdropMaterial.h"
#include "NDepthBackdropQuad.h"
#include "NDefaultFont.h"
#include "NDefaultFontMaterial.h"
#include "NDefaultMenuFontMaterial.h"
#include "NEntity.h"
#include "NFinalPassMaterial.h"
#include "NGenGlyphs.h"
#include "NGenGlyphsMaterial.h"
#include "NGenGlyphsMaterial_Menu.h"
#include "NGlyphSetMgr.h"
#include "NLogTrace.h"
#include "NMenuUnderlayMaterial.h"
#include "NMath.h"
#include "NPopupBackdrop.h"
#include "NPreHUDPassMaterial.h"
#include "NRenderPass.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NResSensCamera.h"
#include "NResSensQuad.h"
#include "NResSensTarget.h"
#include "NUIGlyphs.h"
#include "NUIGlyphsMaterial_Menu.h"
#include "NXboxGlyphs.h"
#include "NXboxGlyphsMaterial.h"
#include "NXboxGlyphsMaterial_Menu.h"

// The engine's own drawn things: glyph sets, fonts, the console and pop-up backdrops, the default camera and
// the two full-screen targets with the quads that draw them. The application owns them all.

namespace
{
const NHashedString& DepthBackdropName()
{
	static const NHashedString name("Depth Backdrop");
	return name;
}

void AddToGroup(NRenderableInterface* renderable, NHashedString group)
{
	NRenderer::GetInstance()->AddRenderableToRenderGroup(renderable, group);
}

// The font's inline images come from the variants of the two controller glyph sets named.
NDefaultFont* MakeFont(NDefaultHUDMaterial* material, NHashedString group, const char* xboxVariant,
                       const char* genVariant)
{
	NDefaultFont* font = new NDefaultFont();
	material->Init();
	font->material = material;
	AddToGroup(font, group);
	font->glyphSetVariants.insert(NHashedString(xboxVariant), NHashedString("xbox"));
	font->glyphSetVariants.insert(NHashedString(genVariant), NHashedString("gen"));
	return font;
}

void SwitchTarget(NHashedString setter, NRenderTarget* target)
{
	if (NRenderPass* pass = NRenderer::Instance ? NRenderer::Instance->GetRenderPass(setter) : nullptr)
	{
		pass->setsDefaultTarget = true;
		pass->newDefaultTarget = target;
	}
}

} // namespace

NGlyphSet* NBaseGame::MakeGlyphSet(NGlyphSet* set, NDefaultHUDMaterial* material, NHashedString group,
                                   const char* family, const char* variant)
{
	material->Init();
	set->material = material;
	AddToGroup(set, group);
	NGlyphSetMgr::GetInstance()->AddGlyphSet(set, NHashedString(family), NHashedString(variant));
	return set;
}

void NBaseGame::PreLoadEngineAssets()
{
	LogTrace("PreLoadEngineAssets");
	if (!RendererReady())
	{
		return;
	}
	hudControllerGlyphs = MakeGlyphSet(new NXboxGlyphs(), new NXboxGlyphsMaterial(), GetHUDGlyphGroupName(),
	                                   "xbox", "xbox_hud");
	menuControllerGlyphs = MakeGlyphSet(new NXboxGlyphs(), new NXboxGlyphsMaterial_Menu(),
	                                    GetMenuGlyphGroupName(), "xbox", "xbox_menu");
	consoleControllerGlyphs = MakeGlyphSet(new NXboxGlyphs(), new NXboxGlyphsMaterial(),
	                                       GetConsoleGlyphGroupName(), "xbox", "xbox_console");
	hudGenericGlyphs =
	    MakeGlyphSet(new NGenGlyphs(), new NGenGlyphsMaterial(), GetHUDGlyphGroupName(), "gen", "gen_hud");
	menuGenericGlyphs = MakeGlyphSet(new NGenGlyphs(), new NGenGlyphsMaterial_Menu(), GetMenuGlyphGroupName(),
	                                 "gen", "gen_menu");
	consoleGenericGlyphs = MakeGlyphSet(new NGenGlyphs(), new NGenGlyphsMaterial(),
	                                    GetConsoleGlyphGroupName(), "gen", "gen_console");
	menuInterfaceGlyphs =
	    MakeGlyphSet(new NUIGlyphs(), new NUIGlyphsMaterial_Menu(), GetMenuGlyphGroupName(), "ui", "ui_menu");
}

void NBaseGame::LoadEngineAssets()
{
	LogTrace("LoadEngineAssets");
	if (!RendererReady())
	{
		return;
	}
	hudFont = MakeFont(new NDefaultFontMaterial(), GetHUDGroupName(), "xbox_hud", "gen_hud");
	menuFont = MakeFont(new NDefaultMenuFontMaterial(), GetMenuGroupName(), "xbox_menu", "gen_menu");
	// The menus' sliders are drawn in this font: without the menu's interface glyphs they had no bar.
	menuFont->glyphSetVariants.insert(NHashedString("ui_menu"), NHashedString("ui"));
	consoleBackdrop = new NConsoleBackdrop();
	consoleBackdrop->material = new NConsoleBackdropMaterial(false);
	AddToGroup(consoleBackdrop, GetConsoleBackdropGroupName());
	consoleBackdrop->visible = false;
	console.backdrop = consoleBackdrop;
	consoleFont = MakeFont(new NDefaultFontMaterial(), GetConsoleGroupName(), "xbox_console", "gen_console");
	defaultCamera = new NResSensCamera(FOV * DEGREES_TO_RADIANS, logicalAspect, 0.01f, 1000.0f);
	defaultCamera->update();
	preHUDTarget = new NResSensTarget(NHashedString("__ZELM_PreHUD_Pass_Texture"), NTF_RGB, true, false);
	preHUDQuad = new NResSensQuad();
	AddToGroup(preHUDQuad, GetPreHUDGroupName());
	preHUDQuad->material = GetNewPreHUDPassMaterial();
	finalTarget = new NResSensTarget(NHashedString("__ZELM_Final_Pass_Texture"), NTF_RGB, false, false);
	finalQuad = new NResSensQuad(1.0f, 1.0f, true);
	AddToGroup(finalQuad, GetFinalGroupName());
	finalQuad->material = GetNewFinalPassMaterial();
	SwitchTarget(GetPreHUDRTSetterName(), preHUDTarget);
	SwitchTarget(GetFinalRTSetterName(), finalTarget);
	SwitchTarget(GetActualRTSetterName(), nullptr);
	persistentEntities.insert(new NPopupBackdrop(GetHUDBackdropGroupName()), NPopupBackdrop::Name());
	if (GameWantsDepthBackdrop())
	{
		// No entity, no entry: the list never holds a null.
		if (NEntity* backdrop = GetNewDepthBackdropEntity())
		{
			persistentEntities.insert(backdrop, DepthBackdropName());
		}
	}
}

// The quads own their materials; the fonts, glyph sets and backdrop do not.
void NBaseGame::UnloadEngineAssets()
{
	// A frame drawn after this must not switch to a target that is gone.
	SwitchTarget(GetPreHUDRTSetterName(), nullptr);
	SwitchTarget(GetFinalRTSetterName(), nullptr);
	Delete(preHUDTarget);
	Delete(preHUDQuad);
	Delete(finalTarget);
	Delete(finalQuad);
	DeleteWithMaterial(hudFont);
	DeleteWithMaterial(menuFont);
	for (NGlyphSet** set :
	     {&hudControllerGlyphs, &menuControllerGlyphs, &consoleControllerGlyphs, &hudGenericGlyphs,
	      &menuGenericGlyphs, &consoleGenericGlyphs, &menuInterfaceGlyphs})
	{
		DeleteWithMaterial(*set);
	}
	DeleteWithMaterial(consoleFont);
	console.backdrop = nullptr;
	DeleteWithMaterial(consoleBackdrop);
	DeletePersistentEntity<NPopupBackdrop>(persistentEntities, NPopupBackdrop::Name());
	Delete(defaultCamera);
}

NRenderableInterface* NBaseGame::GetDepthBackdropRenderable()
{
	const auto* entry = persistentEntities.find(DepthBackdropName());
	NEntity* backdrop = entry ? entry->entry.value : nullptr;
	NRenderableComponent* renderables = backdrop ? backdrop->GetComponent<NRenderableComponent>() : nullptr;
	const auto* found = renderables ? renderables->renderables.find(NHashedString()) : nullptr;
	return found ? found->entry.value : nullptr;
}

void NBaseGame::AssignDepthBackdropMaterial(NMaterialInterface* material)
{
	NRenderableInterface* renderable = GetDepthBackdropRenderable();
	if (!renderable)
	{
		delete material;
		return;
	}
	delete renderable->material;
	renderable->material = material;
}

NEntity* NBaseGame::GetNewDepthBackdropEntity()
{
	return new NDepthBackdrop();
}

NMaterialInterface* NBaseGame::GetNewDepthBackdropMaterial()
{
	return new NDepthBackdropMaterial();
}

NRenderable* NBaseGame::GetNewDepthBackdropRenderable()
{
	return new NDepthBackdropQuad();
}

NMaterialInterface* NBaseGame::GetNewPreHUDPassMaterial()
{
	return new NPreHUDPassMaterial(FXAA);
}

NMaterialInterface* NBaseGame::GetNewFinalPassMaterial()
{
	return new NFinalPassMaterial();
}

NMaterialInterface* NBaseGame::GetMeshUnderlayMaterial()
{
	NMenuUnderlayMaterial* material = new NMenuUnderlayMaterial();
	material->Init();
	return material;
}
