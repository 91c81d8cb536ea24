#include "NRenderableComponent.h"

#include "NRenderableInterface.h"
#include "NUtilMapIter.h"

void NRenderableComponent::AddRenderable(NRenderableInterface* renderable, NHashedString name)
{
	renderables.insert(renderable, name);
}

void NRenderableComponent::SetVisibility(bool visible)
{
	for (NUtilMapIter<NRenderableInterface*, NHashedString> it(renderables); it.isValid(); it.next())
	{
		it.value()->visible = visible;
	}
}

void NRenderableComponent::FlushParams()
{
	for (NUtilMapIter<NRenderableInterface*, NHashedString> it(renderables); it.isValid(); it.next())
		it.value()->FlushParams();
}

NHashedString NRenderableComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Renderable");
	return Tag;
}

void NRenderableComponent::CollateSerialData(NDefFileNode&) {}
