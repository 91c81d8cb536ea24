#pragma once

#include "NHashedString.h"
#include "NSerialComponent.h"
#include "NUtilMap.h"

class NRenderableInterface;

// An entity's register of the things it draws, by name, shown and hidden together. It owns
// none of them: whoever adds one decides whether it is removed or deleted, and the component's
// own end leaves them all drawn.
class NRenderableComponent : public NSerialComponent
{
	NRTTI_DECLARE(NRenderableComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;
	// Stores the renderable under the name, replacing (neither removing nor deleting) one
	// stored there. Null is ignored.
	void AddRenderable(NRenderableInterface* renderable, NHashedString name);
	// The renderable of that name, or null.
	NRenderableInterface* GetRenderableByName(NHashedString name) const;
	// The first name, in interned-id order, under which the renderable is stored; else the null name.
	NHashedString GetNameByRenderable(const NRenderableInterface* renderable) const;
	// Shows or hides every renderable of the register.
	void SetVisibility(bool visible);
	// Makes every renderable's material send its parameters again.
	void FlushParams();
	// Empties the register, deleting each renderable once (one stored under two names too);
	// deletion takes it out of every render group.
	void DeleteRenderables();
	// Empties the register, taking each renderable out of every render group without deleting it.
	void RemoveRenderables();

	NUtilMap<NRenderableInterface*, NHashedString> renderables;

private:
	// The register's renderables, each once, in name order; the register is left empty.
	NUtilVector<NRenderableInterface*> TakeAll();
};
