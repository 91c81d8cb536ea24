#pragma once

#include "NHashedString.h"
#include "NSerialComponent.h"
#include "NUtilMap.h"

class NRenderableInterface;

// An entity's register of the things it draws, by name, shown and hidden together. It owns
// none of them.
class NRenderableComponent : public NSerialComponent
{
	NRTTI_DECLARE(NRenderableComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;
	// Stores the renderable under the name, replacing (not deleting) one stored there.
	void AddRenderable(NRenderableInterface* renderable, NHashedString name);
	// Shows or hides every renderable of the register.
	void SetVisibility(bool visible);
	// Makes every renderable of the register ask for its shader parameters anew, as before a texture
	// they draw from is replaced.
	void FlushParams();

	NUtilMap<NRenderableInterface*, NHashedString> renderables;
};
