/*
 * Turns a pinned point, a size and a pin location into the corner that Holds tests against, so
 * Place must run again after a change to these before Holds is asked.
 */
#include "PinnedBox.h"

#include <cmath>

void PinnedBox::Place()
{
	// Shares of the box left of and above the pinned point.
	float across = 0.5f;
	float down = 0.5f;
	switch (pinLocation)
	{
	case Pin_TopLeft: across = 0.0f; down = 0.0f; break;
	case Pin_TopCenter: down = 0.0f; break;
	case Pin_TopRight: across = 1.0f; down = 0.0f; break;
	case Pin_MiddleLeft: across = 0.0f; break;
	case Pin_MiddleRight: across = 1.0f; break;
	case Pin_BottomLeft: across = 0.0f; down = 1.0f; break;
	case Pin_BottomCenter: down = 1.0f; break;
	case Pin_BottomRight: across = 1.0f; down = 1.0f; break;
	default: break;
	}
	// Pinned top right at x 300 with width 100, left becomes 300 - 100 * 1 = 200.
	left = std::floor(x - width * across);
	top = std::floor(y - height * down);
}

bool PinnedBox::Holds(NVec2 point) const
{
	return point.x >= left && point.x <= left + width && point.y >= top && point.y <= top + height;
}
