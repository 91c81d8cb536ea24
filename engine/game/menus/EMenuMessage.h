#pragma once

#include <cstdint>

// One message to a menu or a widget, handed over with a payload that only the mouse message
// carries (a MenuMouseRecord); the others pass null.
struct EMenuMessage
{
	enum Kind : int32_t
	{
		InputBegin = 2,
		InputEnd = 3,
		NavUp = 4,
		NavDown = 5,
		NavLeft = 6,
		NavRight = 7,
		Next = 8,
		Accept = 9,
		Cancel = 10,
		Mouse = 11,
		// Kinds from here on come from the manager and the menus themselves: a widget being edited
		// passes them on to its menu.
		FirstMenuKind = 12,
		Opened = 14,
		Closing = 15,
		TopAgain = 16,
		FadeOutDone = 17,
		FadeInDone = 18,
		Covered = 19,
		Draw = 20,
		EditStart = 21,
		EditEnd = 22,
	};

	int32_t kind;
};
