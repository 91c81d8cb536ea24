#pragma once

#include "NMaterial.h"

// The composite pass's material: it blends this frame's signal with the composite frame written
// the frame before. For now it only keeps which frame that is.
class CompositeMaterial : public NMaterial
{
public:
	// The game's composite frame toggle of this frame: false while "Composite Frame 1" is written.
	bool compositeFrameIndex = false;
};
