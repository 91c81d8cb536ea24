/*
 * Subtracts each step from timeLeft and asks for deletion once it is 0 or less: from 10 seconds,
 * in steps of 0.5, the twentieth call is the first to ask.
 */
#include "NLifetimeComponent.h"

#include "NDeleteComponent.h"
#include "NEntity.h"

NHashedString NLifetimeComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Lifetime");
	return Tag;
}

void NLifetimeComponent::CollateSerialData(NDefFileNode&) {}

void NLifetimeComponent::Tick(float seconds)
{
	timeLeft -= seconds;
	NDeleteComponent* deletion = Resolve<NDeleteComponent>(this);
	if (timeLeft <= 0.0f && deletion != nullptr)
	{
		deletion->TryDelete(EDeletionMode_Delete, NDefFileNode::GetDummyNode());
	}
}
