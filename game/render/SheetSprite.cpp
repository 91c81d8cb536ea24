/*
 * Ties an entity's sprite to the game's shared quad and material and manages its sheets. AttachTo
 * does the wiring, SetSprite records each loaded texture name in loadedSheets and selects it, and
 * SetParam hands the selected name to the shader. The destructor unloads by the recorded names.
 */
#include "SheetSprite.h"

#include "HalcyraGame.h"
#include "NMaterialInterface.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NShader.h"
#include "NShaderParamMapping.h"
#include "NTechnique.h"

SheetSprite::~SheetSprite()
{
	if (NMaterialInterface* material = GetMaterial())
	{
		NTechnique* technique = material->GetTechniqueForPass(NHashedString());
		if (technique != nullptr && technique->shader != nullptr)
		{
			technique->shader->ClearAllParams();
		}
	}
	// Without a renderer the cache went with it.
	if (NRenderer* renderer = NRenderer::Instance)
	{
		for (auto* sheet = loadedSheets.first(); sheet; sheet = sheet->next())
		{
			renderer->unloadTexture(sheet->nodeKey());
		}
	}
	loadedSheets.clear();
}

void SheetSprite::SetSprite(const char* file, NHashedString texture)
{
	// Sheets are told apart by texture name alone, so a different file under a name already loaded
	// is not read.
	if (!loadedSheets.exists(texture))
	{
		NRenderer::GetInstance()->loadTexture(file, texture, nullptr);
		// Only the key matters; the stored true is a filler value.
		loadedSheets.insert(true, texture);
	}
	currentSheet = texture;
}

void SheetSprite::AttachTo(HalcyraGame& game, NShaderParamInformant* informant,
                           NRenderableComponent& renderables)
{
	SetTemplate(game.GetSpriteRenderableTemplate());
	material = game.GetSpriteRenderableMaterial();
	SetDeferredSPI(informant);
	NRenderer::GetInstance()->AddRenderableToRenderGroup(this, game.GetSpriteRenderableGroupName());
	renderables.AddRenderable(this, NHashedString());
}

bool SheetSprite::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString DiffuseMap("DiffuseMap");
	if (mapping->name == DiffuseMap)
	{
		mapping->SetStringValue(currentSheet);
		return true;
	}
	return NRenderableInst::SetParam(mapping, pass, source);
}
