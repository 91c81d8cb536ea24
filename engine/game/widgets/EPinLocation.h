#pragma once

#include <cstdint>

// The point of a widget's box that its position names; 9 and above act as the centre.
enum EPinLocation : int32_t
{
	Pin_Center = 0,
	Pin_TopLeft = 1,
	Pin_TopCenter = 2,
	Pin_TopRight = 3,
	Pin_MiddleLeft = 4,
	Pin_MiddleRight = 5,
	Pin_BottomLeft = 6,
	Pin_BottomCenter = 7,
	Pin_BottomRight = 8,
};
