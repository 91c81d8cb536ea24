#include "NDefaultActionCallbacks.h"

#include <cstdio>

#include "GenericData.h"
#include "NBaseGame.h"
#include "NBasingComponent.h"
#include "NCheckpointComponent.h"
#include "NDefFileNode.h"
#include "NDeleteComponent.h"
#include "NEntityFactory.h"
#include "NHealthComponent.h"
#include "NLogicCore.h"
#include "NPickupComponent.h"
#include "NRespawnComponent.h"

// The actions on whole entities: their damage, deletion, creation and checkpoints.

namespace
{
// A word beginning "perm" deletes for good, one beginning "semiperm" for the session; every
// other word, and none, plainly.
EDeletionMode DeletionMode(const NUtilVector<NString>& tokens)
{
	if (tokens.count < 3)
	{
		return EDeletionMode_Delete;
	}
	const NString& word = tokens[2];
	if (word.Left(4) ^ "perm")
	{
		return EDeletionMode_Dead;
	}
	return (word.Left(8) ^ "semiperm") ? EDeletionMode_HalfDead : EDeletionMode_Delete;
}

// What a half-dead entity keeps: the session it died in, so that the game can bring it back in
// another.
NDefFileNode SessionNode()
{
	static const NHashedString SessionName("SessionGUID");
	NBaseGame* const game = NBaseGame::GetInstance();
	char session[16];
	snprintf(session, sizeof(session), "%08x", game != nullptr ? game->HACK_GetSessionGUID() : 0u);
	NDefFileNode node = NDefFileNode::GetDummyNode();
	node.isDummy = false;
	node.Name = SessionName;
	node.Pairs.insert(NString(session), SessionName);
	return node;
}
} // namespace

// Only the amount's integer member counts: a float, text or boolean amount is a hit of 0, as is
// no amount. The null source passes every side and knocks nothing back.
void NDefaultActionCallbacks::Act_Damage(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	NHealthComponent* const health =
	    tokens.count >= 2 ? NLogicCore::ResolveFromToken<NHealthComponent>(tokens[1], self, other) : nullptr;
	GenericData amount;
	if (tokens.count >= 3)
	{
		NLogicCore::GetDataFromLiteralOrVariable(self, other, tokens[2], amount);
	}
	if (health != nullptr)
	{
		health->Damage(amount.data.intValue, NHandle());
	}
}

void NDefaultActionCallbacks::Act_Delete(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	NDeleteComponent* const deletion =
	    tokens.count >= 2 ? NLogicCore::ResolveFromToken<NDeleteComponent>(tokens[1], self, other) : nullptr;
	if (deletion == nullptr)
	{
		return;
	}
	const EDeletionMode mode = DeletionMode(tokens);
	deletion->TryDelete(mode, mode == EDeletionMode_HalfDead ? SessionNode() : NDefFileNode::GetDummyNode());
}

// Only an entity picks up: a touch, whose other is a shape, lifts the item with no carrier.
void NDefaultActionCallbacks::Act_Pickup(const NUtilVector<NString>&, NHandle self, NHandle other)
{
	if (NPickupComponent* pickup = Resolve<NPickupComponent>(static_cast<NRTTIBase*>(self)))
	{
		pickup->PickedUpBy(Cast<NEntity>(static_cast<NRTTIBase*>(other)));
	}
}

// The coins' motion waits for the spatial and physics components.
void NDefaultActionCallbacks::Act_Spawn(const NUtilVector<NString>&, NHandle, NHandle)
{
	static const NHashedString Coin("Coin.ndd");
	NBaseGame* const game = NBaseGame::GetInstance();
	if (game == nullptr)
	{
		return;
	}
	for (int pass = 0; pass < 3; ++pass)
	{
		NEntity* const coin = NEntityFactory::BuildEntity<NEntity>(Coin, NHandle());
		if (coin == nullptr)
		{
			continue;
		}
		if (NBasingComponent* basing = coin->GetComponent<NBasingComponent>())
		{
			basing->TryUnbase(true);
		}
		game->dynamicEntities.push(coin);
	}
}

void NDefaultActionCallbacks::Act_Respawn(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	if (tokens.count >= 2)
	{
		NRespawnComponent::Respawn(NLogicCore::ResolveFromToken<NRespawnComponent>(tokens[1], self, other));
	}
}

void NDefaultActionCallbacks::Act_Checkpoint(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	NCheckpointComponent* const checkpoint =
	    tokens.count >= 2 ? NLogicCore::ResolveFromToken<NCheckpointComponent>(tokens[1], self, other) : nullptr;
	if (checkpoint != nullptr)
	{
		checkpoint->DoCheckpointWith(self);
	}
}
