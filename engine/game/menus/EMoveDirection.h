#pragma once

#include <cstdint>

// The way a selection move goes; it also indexes a widget's navigation links.
enum EMoveDirection : int32_t
{
	MoveDirection_Up = 0,
	MoveDirection_Down = 1,
	MoveDirection_Left = 2,
	MoveDirection_Right = 3,
	MoveDirection_Next = 4,
	MoveDirection_Count = 5,
};
