/*
 * Maps names to renderables and applies visibility and parameter flushes to all of them in turn.
 * The two ways of emptying the map both go through TakeAll, which hands over the distinct pointers
 * and clears the map before the first of them is deleted or taken from the renderer.
 */
#include "NRenderableComponent.h"

#include "NPointerList.h"
#include "NRenderableInterface.h"
#include "NRenderer.h"
#include "NUtilMapIter.h"

void NRenderableComponent::AddRenderable(NRenderableInterface* renderable, NHashedString name)
{
	if (renderable != nullptr)
	{
		// Null is kept out because the loops below use each stored pointer without a test.
		renderables.insert(renderable, name);
	}
}

NRenderableInterface* NRenderableComponent::GetRenderableByName(NHashedString name) const
{
	const auto* found = renderables.find(name);
	return found ? found->entry.value : nullptr;
}

NHashedString NRenderableComponent::GetNameByRenderable(const NRenderableInterface* renderable) const
{
	for (NUtilMapIter<NRenderableInterface* const, NHashedString> it(renderables); it.isValid(); it.next())
	{
		if (it.value() == renderable)
		{
			return it.key();
		}
	}
	return NHashedString();
}

void NRenderableComponent::SetVisibility(bool visible)
{
	for (NUtilMapIter<NRenderableInterface*, NHashedString> it(renderables); it.isValid(); it.next())
	{
		// The pointer must still be live: whoever deletes a renderable elsewhere has to take it
		// out of this map first.
		it.value()->visible = visible;
	}
}

void NRenderableComponent::FlushParams()
{
	for (NUtilMapIter<NRenderableInterface*, NHashedString> it(renderables); it.isValid(); it.next())
	{
		it.value()->FlushParams();
	}
}

void NRenderableComponent::DeleteRenderables()
{
	for (NRenderableInterface* renderable : TakeAll())
	{
		delete renderable;
	}
}

void NRenderableComponent::RemoveRenderables()
{
	for (NRenderableInterface* renderable : TakeAll())
	{
		NRenderer::GetInstance()->RemoveRenderableFromAll(renderable);
	}
}

NUtilVector<NRenderableInterface*> NRenderableComponent::TakeAll()
{
	NUtilVector<NRenderableInterface*> taken;
	for (NUtilMapIter<NRenderableInterface*, NHashedString> it(renderables); it.isValid(); it.next())
	{
		// One renderable stored under two names is taken once; a second entry would make
		// DeleteRenderables delete it twice.
		ListAddUnique(taken, it.value());
	}
	// Cleared before the caller acts, so the map never holds a pointer that is already deleted.
	renderables.clear();
	return taken;
}

NHashedString NRenderableComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Renderable");
	return Tag;
}

void NRenderableComponent::CollateSerialData(NDefFileNode&) {}
