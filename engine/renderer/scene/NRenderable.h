#pragma once

#include <cstdint>

#include "NRenderableInterface.h"
#include "NResource.h"
#include "NUtilVector.h"

// A renderable template: draws itself (RenderWith), counts the instances
// attached to it and rebuilds its GPU data after a device reset. It never
// deletes its instances; deleting it detaches the instances still linked to it.
class NRenderable : public NRenderableInterface, public NResource
{
public:
	NRenderable() = default;
	// A fresh renderable: visible, without material or instances.
	NRenderable(const NRenderable&) : NRenderableInterface(), NResource() {}
	NRenderable& operator=(const NRenderable&) { return *this; }
	~NRenderable() override;

	NRenderable* GetTemplate() override { return this; }
	virtual void OnFirstInstanceAdded() {}
	virtual void OnLastInstanceReleased() {}
	void ReleaseDynamic() override {}
	void RenewDynamic() override {}

	// A visible instance without its own material, attached; the caller owns it.
	NRenderableInst* CreateInstance();
	// Attaches the instance; it does not detach it from a template it had.
	NRenderableInst* AddInstance(NRenderableInst* instance);
	void ReleaseInstance(NRenderableInst* instance);

	void CopyFrom(const NRenderable&) {}
	void Deinitialize() {}

	int32_t instanceCount = 0;

private:
	// Instances whose link points here, so that none keeps it after deletion.
	NUtilVector<NRenderableInst*> linked;
};
