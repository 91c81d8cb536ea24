/*
 * Asks the running game for a backdrop quad, puts it in the game's default backdrop group and then
 * hands it to the entity's renderable component, through which the destructor deletes it again.
 */
#include "NDepthBackdrop.h"

#include "NBaseGame.h"
#include "NRenderable.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"

NDepthBackdrop::NDepthBackdrop()
{
	NRenderableComponent* renderables = AddComponent<NRenderableComponent>();
	NBaseGame* game = NBaseGame::GetRunningInstance();
	NRenderable* quad = game ? game->GetNewDepthBackdropRenderable() : nullptr;
	if (!quad)
		return;
	NRenderer::GetInstance()->AddRenderableToRenderGroup(quad, game->GetDefaultBackdropGroupName());
	renderables->AddRenderable(quad, NHashedString());
}

NDepthBackdrop::~NDepthBackdrop()
{
	if (NRenderableComponent* renderables = GetComponent<NRenderableComponent>())
		renderables->DeleteRenderables();
}
