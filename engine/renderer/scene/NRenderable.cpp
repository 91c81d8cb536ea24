/*
 * Counts and links the instances of a renderable template, in the same way as NMaterial does for
 * materials.
 */
#include "NRenderable.h"

#include "NPointerList.h"
#include "NRenderableInst.h"

NRenderable::~NRenderable()
{
	for (NRenderableInst* instance : linked)
		instance->renderableTemplate = nullptr;
}

NRenderableInst* NRenderable::CreateInstance()
{
	return AddInstance(new NRenderableInst());
}

NRenderableInst* NRenderable::AddInstance(NRenderableInst* instance)
{
	// The hook runs while the count is still 0 and the instance is not yet linked.
	if (instanceCount == 0)
		OnFirstInstanceAdded();
	if (instance->renderableTemplate)
		ListRemoveFirst(instance->renderableTemplate->linked, instance);
	instance->renderableTemplate = this;
	linked.push(instance);
	++instanceCount;
	return instance;
}

void NRenderable::ReleaseInstance(NRenderableInst* instance)
{
	// The instance's pointer is left for its own Deinitialize to clear.
	ListRemoveFirst(linked, instance);
	if (--instanceCount == 0)
		OnLastInstanceReleased();
}
