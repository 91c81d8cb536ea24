#pragma once

#include "NShaderParamInformant.h"
#include "NSortSerial.h"

class NMaterialInterface;
class NRenderable;
class NRenderableInst;
class NRenderer;

// What every drawn thing offers the renderer: visibility, a material (not
// owned), and shader parameter answers as an informant. Deleting a renderable
// takes it out of every render group.
class NRenderableInterface : public NShaderParamInformant
{
public:
	NRenderableInterface() = default;
	NRenderableInterface(const NRenderableInterface& other);
	NRenderableInterface& operator=(const NRenderableInterface& other);
	~NRenderableInterface() override;

	virtual NMaterialInterface* GetMaterial() const { return material; }
	virtual NRenderableInst* GetInstance() { return nullptr; }
	virtual NRenderable* GetTemplate() { return nullptr; }
	virtual void RenderWith(NRenderer*, NRenderableInst*) {}

	// Makes the material's effects send every parameter again at their next draw.
	void FlushParams();
	void Deinitialize();
	void CopyFrom(const NRenderableInterface& other);

	bool visible = true;
	NMaterialInterface* material = nullptr;
	NSortSerial serial;
};
