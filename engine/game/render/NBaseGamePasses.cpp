#include "NBaseGame.h"

#include <cmath>
#include <initializer_list>

#include "NColor32f.h"
#include "NColor8.h"
#include "NLogTrace.h"
#include "NMath.h"
#include "NRenderPass.h"
#include "NRenderer.h"

// The engine's render passes in drawing order, their groups, and the place of the final picture
// in the window. The world is drawn into the pre-HUD target, copied through the pre-HUD
// material into the final target under the HUD, menus and console, and the final target is
// drawn into the window through the final material.

namespace
{
void CreatePasses(std::initializer_list<NHashedString> names)
{
	NRenderer* renderer = NRenderer::GetInstance();
	for (const NHashedString& name : names)
	{
		renderer->CreateRenderPass(name);
	}
}

void AssignGroups(NHashedString pass, std::initializer_list<NHashedString> groups)
{
	NRenderer* renderer = NRenderer::GetInstance();
	for (const NHashedString& group : groups)
	{
		renderer->AddGroupToRenderPass(group, pass);
	}
}
} // namespace

void NBaseGame::SetPreHUDDefaultRenderTarget()
{
	LogTrace("SetPreHUDDefaultRenderTarget");
	CreatePasses({GetPreHUDRTSetterName()});
}

void NBaseGame::CreateRenderPasses()
{
	LogTrace("CreateRenderPasses");
	CreatePasses({GetDefaultPassName()});
}

void NBaseGame::SetFinalDefaultRenderTarget()
{
	LogTrace("SetFinalDefaultRenderTarget");
	CreatePasses({GetFinalRTSetterName(), GetPreHUDPassName()});
}

void NBaseGame::CreateHUDRenderPasses()
{
	LogTrace("CreateHUDRenderPasses");
	CreatePasses({GetHUDPassName(), GetMenuPassName(), GetConsolePassName()});
}

void NBaseGame::SetActualDefaultRenderTarget()
{
	LogTrace("SetActualDefaultRenderTarget");
	CreatePasses({GetActualRTSetterName()});
}

void NBaseGame::CreateFinalRenderPass()
{
	LogTrace("CreateFinalRenderPass");
	NRenderPass* pass = NRenderer::GetInstance()->CreateRenderPass(GetFinalPassName());
	pass->clearColorFlag = true;
	pass->clearColorValue =
	    NColor8(NColor32f(BackgroundColor.x, BackgroundColor.y, BackgroundColor.z, BackgroundColor.w));
	SetViewports();
}

void NBaseGame::CreateRenderGroups()
{
	LogTrace("CreateRenderGroups");
	NRenderer* renderer = NRenderer::GetInstance();
	for (const NHashedString& name :
	     {GetDefaultGroupName(), GetDefaultBackdropGroupName(), GetDefaultAlphaGroupName(),
	      GetPreHUDGroupName(), GetHUDBackdropGroupName(), GetHUDGroupName(), GetHUDGlyphGroupName(),
	      GetMenuBackdropGroupName(), GetMenuUnderlayGroupName(), GetDefaultTitleScreenGroupName(),
	      GetMenuGroupName(), GetMenuGlyphGroupName(), GetConsoleBackdropGroupName(), GetConsoleGroupName(),
	      GetConsoleGlyphGroupName(), GetFinalGroupName()})
	{
		renderer->CreateRenderGroup(name);
	}
}

void NBaseGame::AssignGroupsToPasses()
{
	LogTrace("AssignGroupsToPasses");
	AssignGroups(GetDefaultPassName(),
	             {GetDefaultGroupName(), GetDefaultBackdropGroupName(), GetDefaultAlphaGroupName()});
	AssignGroups(GetPreHUDPassName(), {GetPreHUDGroupName()});
	AssignGroups(GetHUDPassName(), {GetHUDBackdropGroupName(), GetHUDGroupName(), GetHUDGlyphGroupName()});
	AssignGroups(GetMenuPassName(),
	             {GetMenuBackdropGroupName(), GetMenuUnderlayGroupName(), GetDefaultTitleScreenGroupName(),
	              GetMenuGroupName(), GetMenuGlyphGroupName()});
	AssignGroups(GetConsolePassName(),
	             {GetConsoleBackdropGroupName(), GetConsoleGroupName(), GetConsoleGlyphGroupName()});
	AssignGroups(GetFinalPassName(), {GetFinalGroupName()});
}

// The picture keeps its aspect (the fixed one, else the logical screen's, turned with the
// screen): bars above and below a window too tall for it, left and right of one too wide. A
// window or picture without size takes the whole window. Before the renderer there is no pass.
void NBaseGame::SetViewports()
{
	NRenderPass* pass =
	    NRenderer::Instance ? NRenderer::Instance->GetRenderPass(GetFinalPassName()) : nullptr;
	if (!pass)
	{
		return;
	}
	float aspect = FixedAspectRatio > 0.0f ? FixedAspectRatio : logicalAspect;
	if (Tate % 2 == 1)
	{
		aspect = NormalizeFactor(aspect);
	}
	const float width = (float)backBufferWidth;
	const float height = (float)backBufferHeight;
	NRenderViewport& viewport = pass->viewport;
	viewport.x = viewport.y = 0.0f;
	viewport.width = viewport.height = 1.0f;
	if (width <= 0.0f || height <= 0.0f || !(aspect > 0.0f) || !std::isfinite(aspect))
	{
		return;
	}
	if (aspect > width / height)
	{
		viewport.y = (height - width / aspect) / 2.0f / height;
		viewport.height = 1.0f - 2.0f * viewport.y;
	}
	else
	{
		viewport.x = (width - aspect * height) / 2.0f / width;
		viewport.width = 1.0f - 2.0f * viewport.x;
	}
}

void NBaseGame::OnSetScreenRes()
{
	SetViewports();
}

void NBaseGame::OnSetFOV() {}
