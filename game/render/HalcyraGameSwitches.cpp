/*
 * Carries changed preferences over to the running game's passes, groups, meshes, NTSC table and
 * synthesizer. Each callback reads the current values from the game and does nothing while there
 * is no game. CRTSim and Anaglyph3D exclude each other, so their two callbacks call one another to
 * switch the other mode off.
 */
#include "HalcyraGame.h"

#include "CRTMesh.h"
#include "FrameQuad.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderer.h"
#include "NStreamingAudio_NMS.h"
#include "NTSCLUT.h"

// The preference switches of the picture path and the synthesizer's reverb.

namespace
{
void EnablePass(const char* name, bool enabled)
{
	if (NRenderPass* pass = NRenderer::Instance ? NRenderer::Instance->GetRenderPass(NHashedString(name)) : nullptr)
		pass->enabled = enabled;
}

// Truncated toward zero into 0..max; not a number gives 0.
uint32_t Field(float value, uint32_t max)
{
	// Written as a negated test so that NaN, which fails every ordered comparison, also ends up
	// here.
	if (!(value > 0.0f))
		return 0;
	// The limit comes before the cast because converting a float too large for uint32_t is
	// undefined.
	if (value >= (float)max)
		return max;
	return (uint32_t)value;
}
} // namespace

void HalcyraGame::ConfigCallback_CRTSim()
{
	HalcyraGame* game = GetRunningGame();
	if (!game)
		return;
	if (game->Anaglyph3D && game->CRTSim)
	{
		// The flag is cleared before the nested call, so that callback finds no conflict and the
		// recursion stops there. The switch just turned on wins.
		game->Anaglyph3D = false;
		ConfigCallback_Anaglyph3D();
	}
	if (!game->noCRTQuad)
		return;
	EnablePass("NTSC Pass", game->CRTSim);
	EnablePass("Composite Pass", game->CRTSim);
	ShowRenderGroup("Screen Group", game->CRTSim);
	ShowRenderGroup("No CRT Group", !game->CRTSim);
}

void HalcyraGame::ConfigCallback_Anaglyph3D()
{
	HalcyraGame* game = GetRunningGame();
	if (!game)
		return;
	if (game->Anaglyph3D && game->CRTSim)
	{
		game->CRTSim = false;
		ConfigCallback_CRTSim();
	}
	const bool stereo = game->Anaglyph3D;
	ForEachFramePass(true, [stereo](NRenderPass& pass, bool) { pass.enabled = stereo; });
	EnablePass("Anaglyph Pass", stereo);
}

void HalcyraGame::ConfigCallback_Minimap()
{
	HalcyraGame* game = GetRunningGame();
	if (!game)
		return;
	FrameQuad* const quads[] = {game->featureQuads[MINIMAP_CONTENT_QUAD], game->featureQuads[MINIMAP_BACK_QUAD],
	                            game->featureQuads[MINIMAP_INDICATOR_QUAD]};
	// All three quads must exist before any is touched, so the minimap never shows in part.
	for (FrameQuad* quad : quads)
	{
		if (!quad)
			return;
	}
	for (FrameQuad* quad : quads)
		quad->visible = game->minimapActive && game->ShowMinimap;
}

void HalcyraGame::ConfigCallback_ShowBorder()
{
	HalcyraGame* game = GetRunningGame();
	if (game && game->monitorMesh)
		game->monitorMesh->visible = game->ShowBorder;
}

void HalcyraGame::ConfigCallback_Reverb()
{
	HalcyraGame* game = GetRunningGame();
	if (game && game->musicSynth)
		game->musicSynth->PassMsg(game->ReverbWord());
}

void HalcyraGame::ConfigCallback_RebuildNTSCLUT()
{
	HalcyraGame* game = GetRunningGame();
	if (game && game->ntscLUT)
		game->ntscLUT->Rebuild(game->Tint, game->IScalar, game->QScalar);
}

void HalcyraGame::ShowRenderGroup(const char* name, bool visible)
{
	if (NRenderGroup* group = NRenderer::Instance ? NRenderer::Instance->GetRenderGroup(NHashedString(name)) : nullptr)
		group->enabled = visible;
}

// Packs HighDelay from bit 20, LowDelay from 12, DryMix from 8, WetMix from 4 and AttenSpeed from
// 0. With delays 100 and 50, mixes 0.5 and 0.25 and speed 4, the mixes truncate to 7 and 3 and the
// word is 0x06432734.
uint32_t HalcyraGame::ReverbWord() const
{
	if (!Reverb)
		return 0;
	return Field(HighDelay, 1023) << 20 | Field(LowDelay, 255) << 12 | Field(DryMix * 15.0f, 15) << 8 |
	       Field(WetMix * 15.0f, 15) << 4 | Field(AttenSpeed, 15);
}
