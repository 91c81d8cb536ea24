#pragma once

#include "NHashedString.h"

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
	// Updated with each game step; otherwise with each engine frame, menus open or not.
	bool inGameTime = true;
	// Used when it is started without a name of its own.
	NHashedString name;
	// Used when it is started with a negative priority.
	int priority = -1;
};
