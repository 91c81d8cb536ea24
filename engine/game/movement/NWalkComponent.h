#pragma once

#include "NSerialComponent.h"
#include "NVec3.h"

// A walk cycle over the ground: a footstep every 3 units travelled on the ground, feet
// alternating and growing quieter over a long walk, one more step on halting, and the swing angle
// of the cycle for an animation. The owner calls Walk once per game step.
class NWalkComponent : public NSerialComponent
{
	NRTTI_DECLARE(NWalkComponent, NSerialComponent)

public:
	// Distance of one step; a cycle is two.
	static constexpr float STEP_LENGTH = 3.0f;

	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;

	// Advances the cycle by the distance covered in dt; a distance that is not finite changes
	// nothing.
	void Walk(float dt, const NVec3& velocity);
	// The next movement steps at once, at nearly full volume.
	void Landed();
	// Radians between -pi/2 and pi/2: 0 at phase 0 and 3, pi/2 at 1.5, -pi/2 at 4.5.
	float GetCycleAngle() const;
	// The radius of a circle one step round.
	float GetCycleRadius() const;

	// Negative: the next movement steps at once.
	float stepDistanceLeft = -1.0f;
	// Distance walked, modulo one cycle.
	float cyclePhase = 0.0f;
	float lastDistance = 0.0f;
	float footstepVolume = 1.0f;
	// 0: the next footstep is the right foot.
	int leftFoot = 0;

private:
	bool Grounded();
	void PlayFootstep();
};
