#pragma once

#include "NTickableEngine.h"
#include "TunerMaterial.h"

// The tuner's ball, moved at every engine frame (also while hidden or paused) along a figure-eight
// over the backdrop: its corner at x = 184 + 14 sin(6 T), y = 120 + 46 sin(3 T) for the engine
// time T, the sines read from a table of 256 steps of a turn with linear steps between.
class TunerBallMaterial : public TunerMaterial, public NTickableEngine
{
public:
	static constexpr int TABLE_SIZE = 256;

	// Places the ball when the tick is the engine frame's; dt is not used.
	void Tick_CalcUpdate(float dt, unsigned char mask) override;
	void Tick_CommitUpdate(float, unsigned char) override {}

	// Where the ball's corner is at the engine time.
	static NVec3 Corner(float engineTime);
	// The table's sine of the angle in radians. Any angle reads the table inside it, a huge one
	// (days of engine time) and a negative one too; one that is no number reads sin 0.
	static float TableSine(float angle);
};
