#pragma once

// The passes that evaluate the controls: each group ticks in one of them.
enum NControlPass : int
{
	// Every engine frame, before the frame's game steps.
	NControlPass_EngineFrame = 1,
	// Every game step, with the 2D controls.
	NControlPass_GameStep = 2,
};
