#pragma once

#include "NHashedString.h"
#include "NUtilVector.h"

class NRenderPass;

// A named, ordered selection of render passes that can be drawn on its own. It
// does not own its passes.
class NRenderStage
{
public:
	explicit NRenderStage(NHashedString name);

	// Appends the pass unless it is listed already.
	void AddPass(NRenderPass* pass);
	// Removes its first occurrence, keeping the order of the rest.
	void RemovePass(NRenderPass* pass);

	NUtilVector<NRenderPass*> passes;
	NHashedString name;
};
