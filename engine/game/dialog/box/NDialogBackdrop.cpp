/*
 * Makes the backdrop's quad and hands it to both a render group, which draws it, and the entity's
 * renderable component, through which it is later found and deleted. Find leads from the running
 * game to the entity, and Quad from there to the mesh.
 */
#include "NDialogBackdrop.h"

#include <utility>

#include "DialogBackdropQuad.h"
#include "NBaseGame.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"

NDialogBackdrop::NDialogBackdrop(NHashedString group)
{
	DialogBackdropQuad* quad = new DialogBackdropQuad();
	// Stays hidden until the dialog box first shows a text.
	quad->visible = false;
	NRenderer::GetInstance()->AddRenderableToRenderGroup(quad, group);
	AddComponent<NRenderableComponent>()->AddRenderable(quad, gNullStr);
}

NDialogBackdrop::~NDialogBackdrop()
{
	if (NRenderableComponent* renderables = GetComponent<NRenderableComponent>())
		renderables->DeleteRenderables();
}

NDialogBackdrop* NDialogBackdrop::Find()
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	return game ? Cast<NDialogBackdrop>(std::as_const(game->persistentEntities)[Name()]) : nullptr;
}

NHashedString NDialogBackdrop::Name()
{
	static const NHashedString name("Dialog Backdrop");
	return name;
}

DialogBackdropQuad* NDialogBackdrop::Quad()
{
	NRenderableComponent* renderables = GetComponent<NRenderableComponent>();
	// The cast also gives null when the renderable under that name is of another kind.
	return renderables ? dynamic_cast<DialogBackdropQuad*>(renderables->GetRenderableByName(gNullStr))
	                   : nullptr;
}
