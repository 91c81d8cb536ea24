#pragma once

// The device family a player uses.
enum EHighLevelDevice
{
	HLD_None = 0,
	HLD_KeyboardMouse = 1,
	HLD_GameController = 2,
	HLD_Joystick = 3,
};
