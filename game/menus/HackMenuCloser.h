#pragma once

#include "NTimedSubroutine.h"

// Closes every menu a moment after it starts. Whoever must close the menus from inside the menu
// manager's own update, where its requests are refused, starts one instead; it ends in the next
// engine frame, menus open or not.
class HackMenuCloser : public NTimedSubroutine
{
public:
	HackMenuCloser();

	void Deinit() override;

	// A closer still running finishes first (closing the menus then), so two never run together.
	static void Launch();

	static constexpr const char* NAME = "HACK_MENU_CLOSER";
};
