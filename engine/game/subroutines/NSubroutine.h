#pragma once

#include "NCachedControlString.h"
#include "NHashedString.h"
#include "NString.h"

// A small object that runs across frames under the subroutine manager (a room
// transition, a door wipe, the intro splash). The manager owns it once it is handed over.
class NSubroutine
{
public:
	NSubroutine() = default;
	virtual ~NSubroutine() = default;
	NSubroutine(const NSubroutine&) = delete;
	NSubroutine& operator=(const NSubroutine&) = delete;

	virtual void Init() {}
	virtual void Deinit() {}
	// Once per pass of its kind with that pass's clock and step; the manager ends the subroutine
	// once finished is set. The result is the opposite of finished.
	virtual bool Update(float, float) { return true; }
	virtual float GetElapsedTime() { return 0.0f; }
	// False for a subroutine that does all its work in Init and Deinit and is never kept.
	virtual bool NeedsRecord() { return true; }

	bool finished = false;
	// While any running subroutine sets it, control groups that honour blocking read as idle.
	bool blocksInput = false;
	// Skip presses count once this many seconds have run; negative: never skippable.
	float skipAfter = -1.0f;
	// Updated with each game step and skipped through "GameTimeSubs"; otherwise with each
	// engine frame, menus open or not, and skipped through "Menus".
	bool inGameTime = true;
	// Above 0: the first skip press shows a prompt for this long and a second one skips.
	float confirmWindow = -1.0f;
	// Time left of the skip prompt, drawn while above 0.
	float confirmTimer = -1.0f;
	// Used when it is started without a name of its own.
	NHashedString name;
	// Used when it is started with a negative priority.
	int priority = -1;
	// The input shown in the skip prompt.
	NCachedControlString skipControlString;
	// The skip prompt as last built.
	NString promptText;
};
