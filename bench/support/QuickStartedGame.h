#pragma once

#include "BenchApplication.h"
#include "GameHarness.h"

// The game harness started on the sample campaign's first room, the way a player's quick start
// enters it; it never ends by itself, the benchmark runs the frames.
inline GameHarness* QuickStartedGame()
{
	GameHarness::Options options;
	options.commandLine = "QuickStart KRV.vdd \"Overworld Map\" 0 0";
	options.steps = 1 << 30;
	return new GameHarness(options);
}

// Frames until the quick start and the intro splash are over and play has begun, at most 2000;
// true when it has.
inline bool PlayUntilInPlay(BenchApplication& application, GameHarness& game)
{
	for (int i = 0; i < 2000 && game.StepsPlayed() == 0 && application.Drawing(); ++i)
		game.RunFrame();
	return application.Drawing() && game.StepsPlayed() > 0 && game.player;
}
