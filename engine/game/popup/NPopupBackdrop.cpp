/*
 * Creates a hidden quad and hands the same pointer to the renderer's group and to the entity's
 * renderable component. Later lookups go back through that component, so the constructor and Quad
 * must use the same null name. Callers start at Find and test each result for null before going on
 * to Quad or Material.
 */
#include "NPopupBackdrop.h"

#include <utility>

#include "NBaseGame.h"
#include "NPopupBackdropMaterial.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NResSensQuad.h"

NPopupBackdrop::NPopupBackdrop(NHashedString group)
{
	NResSensQuad* quad = new NResSensQuad();
	quad->material = new NPopupBackdropMaterial();
	quad->visible = false;
	NRenderer::GetInstance()->AddRenderableToRenderGroup(quad, group);
	AddComponent<NRenderableComponent>()->AddRenderable(quad, gNullStr);
}

NPopupBackdrop::~NPopupBackdrop()
{
	if (NRenderableComponent* renderables = GetComponent<NRenderableComponent>())
	{
		renderables->DeleteRenderables();
	}
}

NPopupBackdrop* NPopupBackdrop::Find()
{
	NBaseGame* game = NBaseGame::GetInstance();
	return game != nullptr ? Cast<NPopupBackdrop>(std::as_const(game->persistentEntities)[Name()]) : nullptr;
}

NHashedString NPopupBackdrop::Name()
{
	static const NHashedString name("Popup Backdrop");
	return name;
}

NRenderableInterface* NPopupBackdrop::Quad()
{
	NRenderableComponent* renderables = GetComponent<NRenderableComponent>();
	return renderables != nullptr ? renderables->GetRenderableByName(gNullStr) : nullptr;
}

NPopupBackdropMaterial* NPopupBackdrop::Material()
{
	NRenderableInterface* quad = Quad();
	// Null for a quad that carries another kind of material, so a caller never writes band sizes
	// into it.
	return quad != nullptr ? dynamic_cast<NPopupBackdropMaterial*>(quad->material) : nullptr;
}
