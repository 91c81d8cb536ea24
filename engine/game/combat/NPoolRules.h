#pragma once

#include "NHandle.h"

class NEntity;

// Told of a spend or a hit, with the owner and the source given to it (possibly the null handle).
typedef void (*NPoolCallback)(NEntity* owner, NHandle source);

// What health and mana share: a pool of points lowered by hits and spends, raised by healing up to
// its maximum, behind a timer that refuses another hit while it runs.
class NPoolRules
{
public:
	// A timer that is not a number also counts as running, so that it refuses rather than lets
	// every hit through for ever.
	static bool IsRunning(float timer);
	// Below the maximum, adds the amount and caps the sum at the maximum; else nothing.
	static void Heal(int& value, int maximum, int amount);
	// Takes the amount away, stopping at 0; a negative amount adds.
	static void Lower(int& value, int amount);
	// Runs the hit callback, then, reading the value again since that callback may have changed
	// it, the empty callback when the value is 0.
	static void Report(NEntity* owner, NHandle source, const int& value, NPoolCallback hit, NPoolCallback empty);
};
