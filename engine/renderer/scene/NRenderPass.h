#pragma once

#include "NColor8.h"
#include "NHashedString.h"
#include "NRenderViewport.h"
#include "NUtilVector.h"

class NRenderGroup;
class NRenderTarget;

typedef void (*NRenderPassCallback)(void*);

// One named step of the frame: the groups it draws, in order, into its render
// targets (none: the renderer's default target), with its clears and viewport.
// It owns neither its groups nor its targets. Callers set the fields directly.
class NRenderPass
{
public:
	explicit NRenderPass(NHashedString name);

	// Appends the group unless it is listed already.
	void AddGroup(NRenderGroup* group);
	// Removes its first occurrence, keeping the order of the rest.
	void RemoveGroup(NRenderGroup* group);

	// Colour targets by slot.
	NUtilVector<NRenderTarget*> targets;
	bool clearColorFlag = false;
	bool clearDepthFlag = true;
	NColor8 clearColorValue;
	float clearDepthValue = 1.0f;
	// Clear even when the pass keeps the targets of the pass before it.
	bool clearWhenSameTargets = false;
	// The pass draws nothing: it makes newDefaultTarget (null: the back buffer) the default target.
	bool setsDefaultTarget = false;
	NRenderTarget* newDefaultTarget = nullptr;
	// A disabled pass is skipped; its callback still runs.
	bool enabled = true;
	NRenderViewport viewport;
	// Called with null when the frame walk reaches the pass.
	NRenderPassCallback callback = nullptr;
	NUtilVector<NRenderGroup*> groups;
	NHashedString name;
};
