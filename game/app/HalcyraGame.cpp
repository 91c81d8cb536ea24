/*
 * Ties the game into the engine's life cycle and answers questions about the player and custom
 * tiles. The callbacks are registered in preinit, the autosave and assets follow in init, and the
 * synthesizer is let go before the engine quits. The player and musicSynth can be null at any of
 * these stages, so the methods here test them before use.
 */
#include "HalcyraGame.h"

#include "CustomTile.h"
#include "HalcPowerups.h"
#include "HalcyraActionCallbacks.h"
#include "HalcyraCreationCallbacks.h"
#include "NAudioMgr.h"
#include "NDefinitionApplicator.h"
#include "NFileHelpers.h"
#include "NHashedString.h"
#include "NLogicApplicator.h"
#include "NLogicCore.h"
#include "NSerialResource.h"
#include "NStreamingAudio_NMS.h"
#include "Player.h"

namespace
{
// The aura powerup named by the tile's Ghost child, compared ignoring case; 0 for none.
uint32_t GhostAura(const NDefFileNode& properties)
{
	static const NHashedString ghost("Ghost");
	static const NHashedString aura("Aura");
	return PowerupFromMakeModel("aura", properties.GetChildByName(ghost).GetKeyValue(aura));
}

bool HasChild(const NDefFileNode& node, const NHashedString& name)
{
	// A missing child comes back as a dummy node, not as null, which is also why GhostAura can
	// read a key from its result without a test.
	return !node.GetChildByName(name).isDummy;
}
} // namespace

HalcyraGame* HalcyraGame::GetInstance()
{
	// Once the program wants to quit no new game is made, so a late call cannot bring one back
	// during shut-down.
	if (!Instance && !WantsToQuit)
	{
		Instance = new HalcyraGame();
	}
	return dynamic_cast<HalcyraGame*>(Instance);
}

HalcyraGame* HalcyraGame::GetRunningGame()
{
	return dynamic_cast<HalcyraGame*>(GetRunningInstance());
}

void HalcyraGame::preinit()
{
	NBaseGame::preinit();
	NDefinitionApplicator::AddCreationCallback(HalcyraCreationCallbacks::ExtendedCreation);
	NLogicApplicator::AddActionCallback(HalcyraActionCallbacks::ExtendedAction);
}

void HalcyraGame::init()
{
	NBaseGame::init();
	// The group manager is loaded from the save store while the assets are made, so the autosave
	// has to be in the store first.
	ReloadAutosave();
	CreateAssets();
}

void HalcyraGame::update_game()
{
	NBaseGame::update_game();
	NLogicCore::RunDeferredActions();
}

void HalcyraGame::QuitGame()
{
	// With musicSynth null before the engine's quit runs, a later pause or sound action passes
	// over the synthesizer.
	ReleaseSynth();
	NBaseGame::QuitGame();
}

// Once only: a second quit, or the asset teardown after it, must not drop a reference that is
// someone else's. Without an audio manager the synthesizer has gone with it.
void HalcyraGame::ReleaseSynth()
{
	if (musicSynth && NAudioMgr::Instance)
	{
		NAudioMgr::Instance->UnloadSound(NHashedString(NStreamingAudio_NMS::SOUND_NAME));
	}
	// Cleared even when there was no audio manager to unload from, so no stale pointer stays
	// behind.
	musicSynth = nullptr;
}

void HalcyraGame::OnPauseGame(bool paused)
{
	if (musicSynth)
	{
		musicSynth->SetVolume(paused ? 0.35f : 1.0f);
	}
	NBaseGame::OnPauseGame(paused);
}

NHandle HalcyraGame::GetPlayerHandle()
{
	return player ? player->GetHandle() : NHandle();
}

void HalcyraGame::ActivateWindow()
{
	// The argument selects the engine's overload instead of this method.
	ActivateWindow(false);
}

POINT HalcyraGame::ChooseCustomTileState(const CustomTile& tile)
{
	static const NHashedString noClimb("NoClimb");
	static const NHashedString noEffects("NoEffects");
	const NDefFileNode& properties = tile.propertyNode;
	const uint32_t aura = GhostAura(properties);
	// The test against 0 keeps a tile without a known aura from asking the player about powerup 0.
	// For NoClimb and NoEffects the child's presence is enough; its value is not read.
	const bool alternative = (aura != 0 && PlayerHasPowerup(aura)) || HasChild(properties, noClimb) ||
	                         HasChild(properties, noEffects);
	return tile.StateCell(alternative ? 1 : 0);
}

bool HalcyraGame::PlayerHasPowerup(uint32_t powerup) const
{
	return player && player->HasPowerup(powerup, false);
}
