#pragma once

#include <cstdint>

// The direction a menu request slides in: 0 forward, 1 back; any other value means no slide.
enum MenuNavigation : int32_t
{
	MenuNavigation_Forward = 0,
	MenuNavigation_Back = 1,
};
