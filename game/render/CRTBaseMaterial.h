#pragma once

#include "NMaterial.h"

// What the CRT screen's and monitor's materials share: which composite frame holds this frame's
// picture. Never drawn by itself.
class CRTBaseMaterial : public NMaterial
{
public:
	// The game's composite frame toggle of this frame: false while "Composite Frame 1" is written.
	bool compositeFrameIndex = false;
};
