#pragma once

#include "EPinLocation.h"
#include "NVec2.h"

// A box in menu units placed by the point of it that its position names: what widgets and panels
// share.
struct PinnedBox
{
	// Left and top from the position, the size and the pin location, floored to whole units.
	void Place();
	// Within the box, edges included.
	bool Holds(NVec2 point) const;

	// The pinned point.
	float x = 0.0f;
	float y = 0.0f;
	float left = 0.0f;
	float top = 0.0f;
	float width = 0.0f;
	float height = 0.0f;
	EPinLocation pinLocation = Pin_Center;
};
