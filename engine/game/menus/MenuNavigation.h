#pragma once

// The direction a menu request slides in: 0 forward, 1 back; any other value means no slide.
enum MenuNavigation
{
	MenuNavigation_Forward = 0,
	MenuNavigation_Back = 1,
};
