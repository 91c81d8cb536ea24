#pragma once

// The rules that hold the player's input back, named in one place. The application pauses on its
// own (a menu, the console or edit mode stop its game steps' input), and the subroutine manager
// keeps the blockable control groups silent while a blocking subroutine runs; the player asks
// HoldsPlayer each step. A screen that must hold the player still adds its rule here.
class InputBlocking
{
public:
	// Any of the rules below.
	static bool HoldsPlayer();
	// The room scroll or the door wipe runs.
	static bool Transitioning();
	// The studio's intro splash runs.
	static bool IntroShowing();
	// A menu is open.
	static bool MenuOpen();
};
