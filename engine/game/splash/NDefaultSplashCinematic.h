#pragma once

#include "NTimedSubroutine.h"

// Base of the intro splashes: a game-time subroutine that any skip press ends, and whose end opens
// the title screen or, on a quick start, starts a new game at once.
class NDefaultSplashCinematic : public NTimedSubroutine
{
public:
	NDefaultSplashCinematic();

	void Deinit() override;

	// "Intro Splash Cinematic", the name every splash runs under.
	static NHashedString Name();
	// The QuickStart preference or a quick start asked for on the command line.
	static bool IsQuickStart();
};
