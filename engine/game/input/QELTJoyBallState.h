#pragma once

#include <cstdint>

// One trackball's motion since the previous poll.
struct QELTJoyBallState
{
	int32_t dx = 0;
	int32_t dy = 0;
};
