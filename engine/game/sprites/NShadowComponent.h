#pragma once

#include "NMat4.h"
#include "NSerialComponent.h"
#include "NShaderParamInformant.h"

class NCollisionPoint;
class NRenderableInterface;

// A blob shadow under its entity: a point swept straight down (-z) from the drawn position puts
// the blob on the first surface met, lying in it, and the blob's material asks for "wvpMat".
// A static shadow keeps the matrix it had when it became static.
class NShadowComponent : public NSerialComponent, public NShaderParamInformant
{
	NRTTI_DECLARE(NShadowComponent, NSerialComponent)

public:
	// How far down the probe looks.
	static constexpr float PROBE_DEPTH = 100.0f;

	NShadowComponent();
	// Takes the blob out of every render group and deletes it, then the probe.
	~NShadowComponent() override;
	NShadowComponent(const NShadowComponent&) = delete;
	NShadowComponent& operator=(const NShadowComponent&) = delete;

	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;
	// "wvpMat": the world matrix times the view-projection of the entity's camera component, if any.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// Scale x rotation (into the surface met) x translation (to the contact, skin width lower);
	// the identity without a spatial component.
	NMat4 GetWorldMat();
	// Caches the matrix when the shadow turns static; answers on.
	bool SetStatic(bool on);
	// Caches the matrix again when static.
	void UpdateStatic();

	float scale = 1.0f;
	bool isStatic = false;
	NMat4 cachedWorldMat;
	// Owned; nothing gives one yet.
	NRenderableInterface* blobRenderable = nullptr;
	// Owned; without a controller no other sweep meets it.
	NCollisionPoint* probe = nullptr;
};
