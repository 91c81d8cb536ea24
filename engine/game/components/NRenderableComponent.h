#pragma once

#include "NComponent.h"
#include "NHashedString.h"
#include "NUtilMap.h"

class NRenderableInterface;

// An entity's register of the things it draws, by name, shown and hidden together. It owns
// none of them.
class NRenderableComponent : public NComponent
{
	NRTTI_DECLARE(NRenderableComponent, NComponent)

public:
	// Stores the renderable under the name, replacing (not deleting) one stored there.
	void AddRenderable(NRenderableInterface* renderable, NHashedString name);
	// Shows or hides every renderable of the register.
	void SetVisibility(bool visible);

	NUtilMap<NRenderableInterface*, NHashedString> renderables;
};
