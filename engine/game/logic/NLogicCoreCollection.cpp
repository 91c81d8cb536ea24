/*
 * Turns a colliding pair into a deletion carried out by the collected entity's own delete
 * component; either entity may be the collector, so both orders are tried.
 */
#include "NCollectComponent.h"
#include "NDefFileNode.h"
#include "NDeleteComponent.h"
#include "NLogicCore.h"

// The collection rule, offered for a collision path to install.

void NLogicCore::TryCollection(NEntity* a, NEntity* b)
{
	const NCollectComponent* const collected = Resolve<NCollectComponent>(a);
	const NCollectComponent* const collector = Resolve<NCollectComponent>(b);
	NDeleteComponent* const deletion = Resolve<NDeleteComponent>(a);
	// Without a delete component on a, a match changes nothing.
	if (collected != nullptr && collector != nullptr && collected->isCollectable && collector->canCollect &&
	    deletion != nullptr)
	{
		deletion->TryDelete(EDeletionMode_Delete, NDefFileNode::GetDummyNode());
	}
}

void NLogicCore::GlobalCollisionHandler(NEntity* a, NEntity* b)
{
	TryCollection(a, b);
	TryCollection(b, a);
}
