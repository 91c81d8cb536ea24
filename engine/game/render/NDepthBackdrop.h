#pragma once

#include "NEntity.h"

// The entity of the quad drawn at the far plane behind everything of the default pass, where nothing
// else draws: the application's renderable in the default backdrop group, kept by the entity's
// renderable component under the null name. A game without a renderable gets an entity without one.
class NDepthBackdrop : public NEntity
{
	NRTTI_DECLARE(NDepthBackdrop, NEntity)

public:
	NDepthBackdrop();
	// Deletes the renderables, which leaves their groups.
	~NDepthBackdrop() override;
	NDepthBackdrop(const NDepthBackdrop&) = delete;
	NDepthBackdrop& operator=(const NDepthBackdrop&) = delete;
};
