/*
 * Carries out the actions that touch powerups, group values, NPCs, coffee, achievements and an
 * entity's presence in play. A handler first resolves the component it needs, from self or from
 * the entity its first argument names, and does nothing with a null result. Act_InitNPC and
 * Act_TryPop share one helper, as do the two group actions. Act_CheckAchievements works on the
 * running game instead of an entity.
 */
#include "HalcyraActionCallbacks.h"

#include "ActionTargets.h"
#include "CoffeeComponent.h"
#include "GroupComponent.h"
#include "HalcyraGame.h"
#include "NBasingComponent.h"
#include "NCollisionComponent.h"
#include "NPCComponent.h"
#include "NRenderableComponent.h"
#include "Player.h"
#include "PowerupComponent.h"

// The actions on items, group values and the game's objects.

namespace
{
using ActionTargets::OfSelf;
using ActionTargets::OfToken;

// The action's own name is token 0, so two tokens mean one argument. Checking that here lets both
// callers read tokens[1] without a test of their own.
GroupComponent* GroupOfSelf(const NUtilVector<NString>& tokens, NHandle self)
{
	return tokens.count >= 2 ? OfSelf<GroupComponent>(self) : nullptr;
}

void InitNPCOfSelf(NHandle self)
{
	if (NPCComponent* const npc = OfSelf<NPCComponent>(self))
	{
		npc->Init();
	}
}
} // namespace

void HalcyraActionCallbacks::Act_PowerUp(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	const PowerupComponent* const pickup = OfSelf<PowerupComponent>(self);
	Player* const player = OfToken<Player>(tokens, self, other);
	// Self must be the pickup and the argument the player; both are resolved before anything
	// changes, so a line that fails either one grants nothing.
	if (pickup == nullptr || player == nullptr)
	{
		return;
	}
	// Granted before the checkpoint call, so that the player already has the powerup when that
	// runs.
	player->SetHasPowerup(pickup->powerup, true);
	player->CheckpointWith(player->GetHandle(), false);
}

void HalcyraActionCallbacks::Act_GroupSet(const NUtilVector<NString>& tokens, NHandle self, NHandle)
{
	if (GroupComponent* const group = GroupOfSelf(tokens, self))
	{
		group->SetData(NHashedString(tokens[1].GetText()));
	}
}

void HalcyraActionCallbacks::Act_GroupGet(const NUtilVector<NString>& tokens, NHandle self, NHandle)
{
	if (GroupComponent* const group = GroupOfSelf(tokens, self))
	{
		group->GetData(NHashedString(tokens[1].GetText()));
	}
}

void HalcyraActionCallbacks::Act_InitNPC(const NUtilVector<NString>&, NHandle self, NHandle)
{
	InitNPCOfSelf(self);
}

// Out of play but alive: still listed, still saved as it is, never as deleted.
void HalcyraActionCallbacks::Act_FakeDelete(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	// The three lookups are independent: an entity without collision, say, still loses its
	// visibility and its part in basing.
	if (NRenderableComponent* const renderable = OfToken<NRenderableComponent>(tokens, self, other))
	{
		renderable->SetVisibility(false);
	}
	if (NCollisionComponent* const collision = OfToken<NCollisionComponent>(tokens, self, other))
	{
		collision->SetCollision(false);
	}
	if (NBasingComponent* const basing = OfToken<NBasingComponent>(tokens, self, other))
	{
		// Both flags go off first, so that they are already false when TryUnbaseChildren runs.
		basing->canCarry = false;
		basing->canRide = false;
		basing->TryUnbaseChildren(true);
	}
}

void HalcyraActionCallbacks::Act_TryPop(const NUtilVector<NString>&, NHandle self, NHandle)
{
	InitNPCOfSelf(self);
}

void HalcyraActionCallbacks::Act_CheckAchievements(const NUtilVector<NString>& tokens, NHandle, NHandle)
{
	if (HalcyraGame* const game = HalcyraGame::GetRunningGame())
	{
		game->CheckAchievements(tokens.count >= 2 ? tokens[1] : NString());
	}
}

void HalcyraActionCallbacks::Act_Caffeinate(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	if (CoffeeComponent* const coffee = OfToken<CoffeeComponent>(tokens, self, other))
	{
		coffee->Caffeinate();
	}
}
