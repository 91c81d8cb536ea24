#pragma once

#include "PlayerStepGL.h"

class SpeedrunComponent;

// The started game's player on a course over rooms (0, 0) to (3, 0), each a region of its own with
// a floor at row 20 (top at y = 160) and no walls: (0, 0) lies off the course, (1, 0) is its start
// hall ("Speedrun" Active false, Name "Dash"), (2, 0) is timed (Active true) and (3, 0) is the
// finish (Active false). Stepped with real keys as PlayerStepGL steps it.
class SpeedrunCourseGL : public PlayerStepGL
{
protected:
	void SetUp() override;
	void Furnish(HalcyraRoom& room, int x) override;
	std::string RoomSettings(int x) const override;

	// Holds Right until the player stands in room (x, 0) with no transition running; false when
	// it takes longer than a room's walk should.
	bool WalkInto(int x);
	// Near-white pixels of the "Clean Frame" in the timer's corner after one more frame.
	int TimerPixels();

	SpeedrunComponent* speedrun = nullptr;
};
