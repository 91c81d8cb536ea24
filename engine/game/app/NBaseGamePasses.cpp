/*
 * Holds the hooks for render passes, groups and materials: nearly all do nothing or return null
 * here, so callers must cope with a missing entity, renderable or material.
 */
#include "NBaseGame.h"

// Render passes, groups, engine assets and full-screen materials; the engine's
// versions come with its render passes.

void NBaseGame::SetPreHUDDefaultRenderTarget() {}

void NBaseGame::CreateRenderPasses() {}

void NBaseGame::SetFinalDefaultRenderTarget() {}

void NBaseGame::CreateHUDRenderPasses() {}

void NBaseGame::SetActualDefaultRenderTarget() {}

void NBaseGame::CreateFinalRenderPass() {}

void NBaseGame::CreateRenderGroups() {}

void NBaseGame::AssignGroupsToPasses() {}

void NBaseGame::PreLoadEngineAssets() {}

void NBaseGame::SetViewports() {}

// A new screen size makes the old viewports wrong, so they are set again through the hook above.
void NBaseGame::OnSetScreenRes()
{
	SetViewports();
}

// ConfigCallback_FOV calls this once the camera has its new angle.
void NBaseGame::OnSetFOV() {}

NEntity* NBaseGame::GetNewDepthBackdropEntity()
{
	return nullptr;
}

NMaterialInterface* NBaseGame::GetNewDepthBackdropMaterial()
{
	return nullptr;
}

NRenderable* NBaseGame::GetNewDepthBackdropRenderable()
{
	return nullptr;
}

NMaterialInterface* NBaseGame::GetNewPreHUDPassMaterial()
{
	return nullptr;
}

NMaterialInterface* NBaseGame::GetNewFinalPassMaterial()
{
	return nullptr;
}

NMaterialInterface* NBaseGame::GetMeshUnderlayMaterial()
{
	return nullptr;
}
