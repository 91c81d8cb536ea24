/*
 * A typed line is handled in two stages. runConsoleCommand offers the tokens to RunGameWord, and a
 * line that it does not claim goes on to the base class, whose table RegisterConsoleCommands
 * extends with the CC_ handlers. The words work on members of the game object. The handlers are
 * static and have no object, so those that need the game or its player fetch them through Running
 * and RunningPlayer and check for null before use.
 */
#include "HalcyraGame.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>

#include "CRTRef.h"
#include "HalcPowerups.h"
#include "MinimapComponent.h"
#include "NCamera.h"
#include "NEntity.h"
#include "NMath.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "NSerialResource.h"
#include "NStreamingAudio_NMS.h"
#include "NStringMgr.h"
#include "NTextHelpers.h"
#include "Player.h"

// The game's developer console: its commands in the engine's table and the debugging words it
// answers before the table is asked.

namespace
{
// Compares whole words without regard to case: "ROOM" matches "room", "roo" does not.
bool Is(const char* token, const char* word)
{
	return strcasecmp(token, word) == 0;
}

HalcyraGame* Running()
{
	return HalcyraGame::GetRunningGame();
}

// Null covers two cases, no running game and a game without a player, so callers need a single
// check.
Player* RunningPlayer()
{
	HalcyraGame* game = Running();
	return game ? game->player : nullptr;
}
} // namespace

void HalcyraGame::RegisterConsoleCommands()
{
	NBaseGame::RegisterConsoleCommands();
	// Words may share a handler, as the seven that lead to CC_Respawn do. A new command needs just
	// a row here, because the loop below registers each one.
	const struct
	{
		const char* name;
		ConsoleCommandHandler handler;
		bool devOnly;
	} commands[] = {
	    {"nukesave", CC_NukeSave, false},
	    {"multisynth", CC_MultiSynthDebug, false},
	    {"stuck", CC_Respawn, false},
	    {"unstuck", CC_Respawn, false},
	    {"spawn", CC_Respawn, false},
	    {"respawn", CC_Respawn, false},
	    {"die", CC_Respawn, false},
	    {"kill", CC_Respawn, false},
	    {"suicide", CC_Respawn, false},
	    {"saveghost", CC_GhostSave, true},
	    {"loadghost", CC_GhostLoad, true},
	    {"testlbui", CC_TestLBUI, true},
	    {"speedrunclear", CC_ClearSpeedrunPowers, true},
	    {"clearspeedrun", CC_ClearSpeedrunPowers, true},
	};
	for (const auto& command : commands)
		RegisterConsoleCommand(NHashedString(command.name), command.handler, NString(""), command.devOnly);
}

void HalcyraGame::runConsoleCommand(NUtilVector<char*>& tokens)
{
	// RunGameWord reads tokens[0] unchecked, so an empty line must be kept from it by the count
	// test.
	if (tokens.count > 0 && RunGameWord(tokens))
		return;
	NBaseGame::runConsoleCommand(tokens);
}

// The result says whether the word was claimed, not whether it had an effect. "gimme" without a
// player still returns true and so never reaches the base class, while "doublejump" without its
// argument fails the count test, drops to the last else and is passed on.
bool HalcyraGame::RunGameWord(const NUtilVector<char*>& tokens)
{
	const char* word = tokens[0];
	if (Is(word, "crtref"))
		ToggleReferenceBackdrop();
	else if (Is(word, "currentroom") || Is(word, "room") || Is(word, "which"))
		console.ConsoleLog(
		    Text("The active room is located at ( %d, %d ).", (int)world.currentRoomX, (int)world.currentRoomY));
	else if (Is(word, "power"))
		ConsolePower(tokens);
	else if (Is(word, "gimme"))
	{
		if (!player)
			return true;
		player->SetHasPowerup(POWERUP_BOOTS_DOUBLEJUMP, true);
		player->SetHasPowerup(POWERUP_GLOVES_CLIMBING, true);
		// Runs after both powerups are set, so that the physics setup sees the new state;
		// ConsoleSetPowerup keeps the same order.
		player->SetUpPhysComp();
		CompileRoom();
	}
	else if (tokens.count == 2 && Is(word, "doublejump"))
		ConsoleSetPowerup(POWERUP_BOOTS_DOUBLEJUMP, tokens[1]);
	else if (tokens.count == 2 && Is(word, "walljump"))
		ConsoleSetPowerup(POWERUP_GLOVES_CLIMBING, tokens[1]);
	else if (Is(word, "glitch"))
		ConsoleGlitch(tokens);
	else if (Is(word, "reveal"))
	{
		if (MinimapComponent* minimap = Resolve<MinimapComponent>(player))
			minimap->Reveal();
	}
	else
		return false;
	return true;
}

// An argument other than the three named words is read as a number by atox and can only switch
// that powerup on; "none" clears them all.
void HalcyraGame::ConsolePower(const NUtilVector<char*>& tokens)
{
	if (!player || tokens.count < 2)
		return;
	const char* which = tokens[1];
	if (Is(which, "all"))
	{
		player->SetHasAllPowerups(true);
		player->MadSwag();
	}
	else if (Is(which, "swag"))
		player->MadSwag();
	else if (Is(which, "none"))
		player->SetHasAllPowerups(false);
	else
		player->SetHasPowerup((uint32_t)atox(which), true);
}

void HalcyraGame::ConsoleSetPowerup(uint32_t powerup, const char* word)
{
	if (!player)
		return;
	player->SetHasPowerup(powerup, StringToBool(word));
	player->SetUpPhysComp();
}

// The first argument is y and the second x: "glitch 5 3" puts the camera at y 5, x 3 and leaves z
// alone. Without arguments it only prints the position, and arguments past the second are ignored.
void HalcyraGame::ConsoleGlitch(const NUtilVector<char*>& tokens)
{
	if (!roomCamera)
		return;
	const NVec3 at = roomCamera->pos;
	console.ConsoleLog(Text("Camera position is: %f %f %f", at.x, at.y, at.z));
	// A camera at no number would hide the picture for good.
	for (unsigned int index = 1; index < tokens.count && index <= 2; ++index)
	{
		const double value = std::strtod(tokens[index], nullptr);
		// The test is made on the float, not the double: 1e39 is finite as a double but too large
		// for the float that is stored.
		if (!std::isfinite((float)value))
		{
			console.ConsoleLog(Text("glitch: \"%s\" is no position; the camera stays", tokens[index]));
			continue;
		}
		// The position is read afresh on each pass, so the y set by the first argument survives
		// when the second sets x.
		NVec3 moved = roomCamera->pos;
		(index == 1 ? moved.y : moved.x) = (float)value;
		roomCamera->pos = moved;
	}
}

// Each lookup depends on the one before it, and a null anywhere in the chain carries through to
// the last test, where nothing is toggled.
void HalcyraGame::ToggleReferenceBackdrop()
{
	HalcyraGame* game = Running();
	// Before the assets exist, and once the entity is gone, there is nothing to show.
	const auto* entry = game ? game->persistentEntities.find(CRTRef::Name()) : nullptr;
	NEntity* entity = entry ? entry->entry.value : nullptr;
	NRenderableComponent* renderables = entity ? entity->GetComponent<NRenderableComponent>() : nullptr;
	if (NRenderableInterface* reference = renderables ? renderables->GetRenderableByName(NHashedString()) : nullptr)
		reference->visible = !reference->visible;
}

void HalcyraGame::CC_NukeSave(NUtilVector<char*>&, void*)
{
	// The save file goes first and does not depend on a player; the stats in memory are cleared
	// only if there is one.
	NSerialResource::GetInstance()->ClearAndDeleteSaveFile();
	if (Player* player = RunningPlayer())
		player->ClearStatsForNewGame();
}

void HalcyraGame::CC_MultiSynthDebug(NUtilVector<char*>&, void*)
{
	HalcyraGame* game = Running();
	if (!game || !game->musicSynth)
		return;
	NUtilVector<NMSTune_Playing> playing;
	game->musicSynth->GetTunesPlaying(playing);
	game->console.ConsoleLog(Text("The multisynth is playing %d tunes:", (int)playing.count));
}

void HalcyraGame::CC_Respawn(NUtilVector<char*>&, void*)
{
	if (Player* player = RunningPlayer())
		player->Die();
}

// The speedrun component keeps its own ghosts and course powers; the leaderboard screen comes with
// its menu.
void HalcyraGame::CC_GhostSave(NUtilVector<char*>&, void*) {}

void HalcyraGame::CC_GhostLoad(NUtilVector<char*>&, void*) {}

void HalcyraGame::CC_TestLBUI(NUtilVector<char*>&, void*) {}

void HalcyraGame::CC_ClearSpeedrunPowers(NUtilVector<char*>&, void*) {}
