#include "HalcyraGame.h"

#include "DynWorldEntity.h"
#include "FrameQuad.h"
#include "GroupManager.h"
#include "HalcyraBackdropMaterial.h"
#include "NCamera.h"
#include "NDefaultFont.h"
#include "NEntityFactory.h"
#include "NRenderPass.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NSerialResource.h"
#include "NStreamingAudio_NMS.h"
#include "NSubroutineMgr.h"
#include "Player.h"
#include "RandomizerComponent.h"
#include "StaticMaterial.h"
#include "WorldEntity.h"

// Every game start and every return to the title ends the running game, and ending a game
// reloads the autosave onto the player and the group manager: progress in memory always restarts
// from what is on disk.

void HalcyraGame::EndGame(bool saveFirst)
{
	if (saveFirst && player)
	{
		player->CheckpointWith(player->GetHandle(), true);
	}
	NBaseGame::EndGame(saveFirst);
	if (player)
	{
		player->ClearStatsForNewGame();
	}
	ReloadAutosave();
	if (player)
	{
		NEntityFactory::PostBuildEntity(player, NHashedString(), NHandle());
		player->PostApplySerialData();
	}
	if (groupManager)
	{
		NEntityFactory::PostBuildEntity(groupManager, NHashedString(), NHandle());
	}
}

// A missing or refused save file leaves the store empty; the game starts afresh.
void HalcyraGame::ReloadAutosave()
{
	NSerialResource* store = NSerialResource::GetInstance();
	store->Clear();
	NString path;
	if (NSerialResource::GetSaveFilePath(path))
	{
		store->LoadFromDisk(path.GetText());
	}
}

bool HalcyraGame::OnNewGameStart()
{
	for (int quad : {STATIC_QUAD, WIPE_QUAD, TUNER_BACK_QUAD, TUNER_BALL_QUAD})
	{
		if (featureQuads[quad])
			featureQuads[quad]->visible = false;
	}
	ToggleGameAssetVisibility(true);
	// The game's own menus go on whatever this answers; only the engine's title screen closes on true.
	return false;
}

void HalcyraGame::OnTitleScreenOpened(NGameMenu* menu)
{
	NBaseGame::OnTitleScreenOpened(menu);
	PostIntro();
	world.ClearMapData();
	FrameQuad* staticQuad = featureQuads[STATIC_QUAD];
	if (staticQuad)
		staticQuad->visible = true;
	ToggleGameAssetVisibility(false);
	ClearDynamicEntities(false);
	if (groupManager)
		groupManager->Clear();
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	if (staticMaterial)
		staticMaterial->Initialize();
	if (musicSynth)
		musicSynth->ClearTunes();
	if (NCamera* camera = GetCamera())
	{
		camera->setForward(NVec3(1.0f, 0.0f, 0.0f));
		OnSetFOV();
	}
	if (NRenderPass* background =
	        NRenderer::GetInstance()->GetRenderPass(NHashedString("World Background Pass")))
		background->clearColorValue = NColor8(0, 0, 0, 0);
	if (RandomizerComponent* randomizer = Resolve<RandomizerComponent>(player))
		randomizer->Toggle(false, NString(""));
}

void HalcyraGame::PostIntro()
{
	ShowRenderGroup("Screen Group", CRTSim);
	ShowRenderGroup("No CRT Group", !CRTSim);
	NRenderableInterface* backdrop = GetDepthBackdropRenderable();
	if (auto* material = backdrop ? dynamic_cast<HalcyraBackdropMaterial*>(backdrop->material) : nullptr)
		material->backdropColor = NVec4(0.0625f, 0.0625f, 0.0625f, 1.0f);
}

void HalcyraGame::ToggleGameAssetVisibility(bool visible)
{
	if (worldEntity)
		worldEntity->ToggleVisFromGame(visible);
	if (dynWorldEntity)
		dynWorldEntity->ToggleVisFromGame(visible);
	NRenderableComponent* renderables = player ? player->renderableComp : nullptr;
	if (NRenderableInterface* sprite =
	        renderables ? renderables->GetRenderableByName(NHashedString()) : nullptr)
		sprite->visible = visible;
	if (defaultInGameFont)
		defaultInGameFont->visible = visible;
	ToggleDynamicEntityVisibility(visible);
}

void HalcyraGame::GameDoCheckpoint(NHandle checkpoint, NHandle toucher)
{
	NBaseGame::GameDoCheckpoint(checkpoint, toucher);
	if (Player* touched = Resolve<Player>(static_cast<NRTTIBase*>(checkpoint)))
	{
		touched->CheckpointWith(toucher, false);
	}
}
