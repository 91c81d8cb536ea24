/*
 * Holds the hashed names of the player's control groups and controls in one shared, constant
 * object. Code that reads input fetches it through Get and passes a group and then a control to
 * the controller component, as the dialog navigation does with menus and accept.
 */
#pragma once

#include "NHashedString.h"

// The control groups and controls the player reads, interned once for every step.
struct PlayerControlNames
{
	NHashedString gameplay = NHashedString("Gameplay");
	NHashedString overworld = NHashedString("Overworld");
	NHashedString menus = NHashedString("Menus");
	NHashedString moveLeft = NHashedString("MoveLeft");
	NHashedString moveRight = NHashedString("MoveRight");
	NHashedString jump = NHashedString("Jump");
	NHashedString jumpDown = NHashedString("JumpDown");
	NHashedString interact = NHashedString("Interact");
	NHashedString enter = NHashedString("Enter");
	NHashedString status = NHashedString("Status");
	NHashedString fullMap = NHashedString("FullMap");
	NHashedString moveNorth = NHashedString("MoveNorth");
	NHashedString moveSouth = NHashedString("MoveSouth");
	NHashedString moveEast = NHashedString("MoveEast");
	NHashedString moveWest = NHashedString("MoveWest");
	NHashedString accept = NHashedString("Accept");
	NHashedString cancel = NHashedString("Cancel");
	NHashedString navUp = NHashedString("NavUp");
	NHashedString navDown = NHashedString("NavDown");

	static const PlayerControlNames& Get()
	{
		// Built on the first call and kept until the program ends, so callers may hold the
		// reference.
		static const PlayerControlNames names;
		return names;
	}
};
