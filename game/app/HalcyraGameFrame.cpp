#include "HalcyraGame.h"

#include <SDL_scancode.h>

#include <cstring>

#include "CompositeMaterial.h"
#include "DemoIdleMenu.h"
#include "MonitorMaterial.h"
#include "NColor8.h"
#include "NFont.h"
#include "NInputHandler.h"
#include "NMenuMgr.h"
#include "NRenderPass.h"
#include "NRenderer.h"
#include "ScreenMaterial.h"

// The game's additions to the engine's frame.

namespace
{
constexpr float HASHTAG_SCALE = 0.5f;
constexpr float HASHTAG_MARGIN = 6.0f;
// Seconds of the forced countdown; the .99 shows "5" for almost a whole second.
constexpr float DEMO_RESET_SECONDS = 5.99f;
} // namespace

void HalcyraGame::update_engine()
{
	SwapCompositeFrames();
	NBaseGame::update_engine();
	if (DemoMode)
	{
		DrawDemoHashtag();
		CheckDemoResetKeys();
	}
}

// Each frame the pass writes one frame while the materials read the other, which holds the
// frame before. Whatever is not there yet is passed over.
void HalcyraGame::SwapCompositeFrames()
{
	static const NHashedString compositePass("Composite Pass");
	NRenderPass* pass = NRenderer::Instance ? NRenderer::Instance->GetRenderPass(compositePass) : nullptr;
	NRenderTarget* written = compositeFrameToggle ? compositeFrame2 : compositeFrame1;
	if (pass && written)
	{
		if (pass->targets.count == 0)
		{
			pass->targets.push(written);
		}
		else
		{
			pass->targets[0] = written;
		}
	}
	if (compositeMaterial)
	{
		compositeMaterial->compositeFrameIndex = compositeFrameToggle;
	}
	if (screenMaterial)
	{
		screenMaterial->compositeFrameIndex = compositeFrameToggle;
	}
	if (monitorMaterial)
	{
		monitorMaterial->compositeFrameIndex = compositeFrameToggle;
	}
	compositeFrameToggle = !compositeFrameToggle;
}

void HalcyraGame::DrawDemoHashtag()
{
	if (!hashtagFont)
	{
		return;
	}
	const int length = (int)strlen(HASHTAG);
	float width = 0.0f;
	float height = 0.0f;
	hashtagFont->MeasureText(HASHTAG, length, width, height, HASHTAG_SCALE, HASHTAG_SCALE, 0.0f, 0.0f);
	const float x = (float)logicalWidth - width - HASHTAG_MARGIN;
	hashtagFont->DrawText(HASHTAG, length, x, 0.0f, HASHTAG_SCALE, HASHTAG_SCALE, NColor8(255, 255, 255, 80),
	                      NColor8(255, 255, 255, 255), false, 0.0f, 0.0f);
}

void HalcyraGame::CheckDemoResetKeys()
{
	const NInputHandler* input = NInputHandler::GetInstance();
	if (!input->IsKeyDown(SDL_SCANCODE_LCTRL) || !input->IsKeyDownEdge(SDL_SCANCODE_R))
	{
		return;
	}
	NMenuMgr* menus = NMenuMgr::GetInstance();
	menus->CloseAll(MenuNavigation_Back);
	menus->OpenMenu(new DemoIdleMenu(true, DEMO_RESET_SECONDS), MenuNavigation_Forward);
}
