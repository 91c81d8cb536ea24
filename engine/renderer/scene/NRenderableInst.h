#pragma once

#include "NRenderableInterface.h"
#include "NSmallRoomObject.h"

// A renderable instance: attached to one template, drawn with the template's
// geometry, with its own visibility, optionally its own material, and its own
// shader parameter answers.
class NRenderableInst : public NRenderableInterface, public NSmallRoomObject
{
public:
	NRenderableInst() = default;
	// Visible, without its own material, attached to the other's template if it has one.
	NRenderableInst(const NRenderableInst& other);
	// Re-attaches to the other's template; visibility and material stay.
	NRenderableInst& operator=(const NRenderableInst& other);
	~NRenderableInst() override;

	// Its own material, else the template's; null without either.
	NMaterialInterface* GetMaterial() const override;
	NRenderableInst* GetInstance() override { return this; }
	NRenderable* GetTemplate() override { return renderableTemplate; }

	// Detaches from the current template (if any), then attaches to t (if not null).
	void SetTemplate(NRenderable* t);
	void Deinitialize();
	// Attaches to the other's template without releasing the current one.
	void CopyFrom(const NRenderableInst& other);

	NRenderable* renderableTemplate = nullptr;
};
