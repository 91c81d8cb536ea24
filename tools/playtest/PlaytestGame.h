#pragma once

#include <string>

#include "GameHarness.h"
#include "PictureFit.h"

// The harness run for a report: after the asked steps of play it stages a screenshot, writes
// where the player is as an INI file, and quits once the screenshot is taken.
class PlaytestGame : public GameHarness
{
public:
	// With no steps the game plays until it is closed.
	PlaytestGame(Options options, int steps, std::string reportPath);

	void update_game() override;

private:
	void Report(const Step& step);
	// Where the 256 x 224 frame shows in the window's picture.
	PictureFit::Rect FrameRect() const;

	int steps = 0;
	std::string reportPath;
	bool reported = false;
	// Frames since the report, bounded in case no frame is drawn to take the screenshot from.
	int framesSinceReport = 0;
};
