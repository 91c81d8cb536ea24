#include "NDeleteComponent.h"

#include "NEntity.h"
#include "NRenderableComponent.h"

void NDeleteComponent::TryDelete(EDeletionMode requested, const NDefFileNode& node)
{
	if (!deletable || requested == EDeletionMode_None)
	{
		return;
	}
	mode = requested;
	if (mode == EDeletionMode_HalfDead)
	{
		halfDeadNode = node;
	}
	if (NRenderableComponent* renderables = Resolve<NRenderableComponent>(this))
	{
		renderables->SetVisibility(false);
	}
}

void NDeleteComponent::NotifyFollowers() {}

NHashedString NDeleteComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Delete");
	return Tag;
}

void NDeleteComponent::CollateSerialData(NDefFileNode&) {}
