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
	// Destroys every renderable of the register (each leaves the renderer's groups as it goes),
	// then empties it: for owners that made their renderables themselves.
	void DeleteRenderables();

	NUtilMap<NRenderableInterface*, NHashedString> renderables;
};
