/*
 * Turns the distance a body walks into footstep sounds and a swinging walk cycle. Walk counts down
 * to the next step and advances the cycle phase, from which GetCycleAngle reads the swing; coming
 * to rest or landing rearms the countdown so that the next movement steps at once. Sounds need a
 * grounded physics component, while the counters run on without one.
 */
#include "NWalkComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "NAudioComponent.h"
#include "NEntity.h"
#include "NPhysicsComponent.h"

namespace
{
const float CycleLength = 2.0f * NWalkComponent::STEP_LENGTH;
const float Pi = 3.14159265358979f;
const float QuietestStep = 0.7f;
const float StepFade = 0.95f;
const int FootstepVariants = 4;

// sin(2 pi k / 256), rounded to six decimal places.
struct SineTable
{
	SineTable()
	{
		for (int k = 0; k < 256; ++k)
		{
			entries[k] = (float)(std::round(std::sin(2.0 * 3.14159265358979323846 * k / 256.0) * 1e6) / 1e6);
		}
	}
	float entries[256];
};

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
const SineTable& sintable()
{
	static const SineTable Table;
	return Table;
}
} // namespace

NHashedString NWalkComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Walk");
	return Tag;
}

void NWalkComponent::CollateSerialData(NDefFileNode&) {}

void NWalkComponent::Walk(float dt, const NVec3& velocity)
{
	const float distance = Length(velocity) * dt;
	// An infinite or NaN distance would stay in the countdown and the phase for good, so such a
	// call changes nothing.
	if (!std::isfinite(distance))
	{
		return;
	}
	if (distance > 0.0f)
	{
		stepDistanceLeft -= distance;
		const bool stepDue = stepDistanceLeft <= 0.0f;
		if (stepDue)
		{
			// Any overshoot is dropped, so one call makes at most one step. From 1.0 the volume
			// falls to 0.95, then 0.9025, and meets its floor at the seventh step.
			stepDistanceLeft = STEP_LENGTH;
			footstepVolume = std::max(StepFade * footstepVolume, QuietestStep);
		}
		cyclePhase += distance;
		if (cyclePhase >= CycleLength)
		{
			cyclePhase = std::fmod(cyclePhase, CycleLength);
		}
		if (stepDue && Grounded())
		{
			PlayFootstep();
		}
	}
	else if (lastDistance > 0.0f && velocity.x == 0.0f && velocity.y == 0.0f)
	{
		// Reached once per stop, since lastDistance becomes zero below. The closing footstep
		// sounds at full volume.
		stepDistanceLeft = -1.0f;
		cyclePhase = 0.0f;
		footstepVolume = 1.0f;
		if (Grounded())
		{
			PlayFootstep();
		}
	}
	lastDistance = distance;
}

void NWalkComponent::Landed()
{
	stepDistanceLeft = -1.0f;
	footstepVolume = 1.0f;
}

float NWalkComponent::GetCycleAngle() const
{
	// A quarter of the cycle gives entry 64, whose sine of 1 makes the angle pi / 2. The modulo
	// lets the last entry blend into the first.
	const float a = cyclePhase * (256.0f / CycleLength);
	const int i = (int)a;
	const float f = a - (float)i;
	const float* table = sintable().entries;
	const float value = (1.0f - f) * table[(unsigned)i % 256u] + f * table[(unsigned)(i + 1) % 256u];
	return value * (Pi / 2.0f);
}

float NWalkComponent::GetCycleRadius() const
{
	return STEP_LENGTH / (2.0f * Pi);
}

bool NWalkComponent::Grounded()
{
	const NPhysicsComponent* physics = Resolve<NPhysicsComponent>(this);
	return physics != nullptr && physics->grounded;
}

void NWalkComponent::PlayFootstep()
{
	// In double: near the top of rand's range single precision rounds the product up to 4.
	const int variant = (int)(FootstepVariants * ((double)rand() + 0.5) / 2147483648.0) + 1;
	char name[32];
	snprintf(name, sizeof(name), "Footstep_%s_%d", leftFoot == 0 ? "Right" : "Left", variant);
	// The foot changes sides only when a sound started, so a failed one leaves the same foot next.
	if (NAudioComponent::PlayOneShot(NHashedString(name), footstepVolume) != nullptr)
	{
		leftFoot = leftFoot == 0 ? 1 : 0;
	}
}
