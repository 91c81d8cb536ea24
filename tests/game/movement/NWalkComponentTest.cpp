#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "NPhysicsComponent.h"
#include "NWalkComponent.h"
#include "SoundWorld.h"

namespace
{
const float HalfPi = 1.5707963f;
// Draws of glibc's rand seeded with 1 before its first of 2^31 - 64 or more (2147483611).
const long TopDrawAfter = 13068230;

// A walker from a definition, standing on the ground, with every footstep sound loaded.
class WalkCycle : public SoundWorld
{
protected:
	WalkCycle()
	{
		LoadSounds({"Footstep_Right_1", "Footstep_Right_2", "Footstep_Right_3", "Footstep_Right_4",
		            "Footstep_Left_1", "Footstep_Left_2", "Footstep_Left_3", "Footstep_Left_4"});
		body = Body("<Spatial/><Physics/><Walk/>");
		walk = body->GetComponent<NWalkComponent>();
		body->GetComponent<NPhysicsComponent>()->grounded = true;
		srand(7);
	}

	// One game step at that velocity; answers the footsteps it played.
	std::vector<Voice> Walk(const NVec3& velocity)
	{
		Later();
		walk->Walk(Dt, velocity);
		return NewVoices();
	}

	static std::string Foot(const Voice& voice) { return voice.name.substr(0, voice.name.size() - 2); }

	DrivenBody* body = nullptr;
	NWalkComponent* walk = nullptr;
	// 0.75 units a step: a footstep every fourth step.
	const NVec3 stride{48.0f, 0.0f, 0.0f};
};
} // namespace

TEST_F(WalkCycle, ThirtyUnitsOnTheGroundPlayTenAlternatingFootstepsFadingToAFloorThenOneAtHalt)
{
	const double volumes[] = {0.95,           0.9025, 0.857375, 0.81450625, 0.7737809375,
	                          0.735091890625, 0.7,    0.7,      0.7,        0.7};
	std::vector<Voice> steps;
	std::vector<int> stepsAt;
	for (int step = 0; step < 40; ++step)
	{
		for (const Voice& voice : Walk(stride))
		{
			steps.push_back(voice);
			stepsAt.push_back(step);
		}
	}
	ASSERT_EQ(steps.size(), 10u);
	for (size_t i = 0; i < steps.size(); ++i)
	{
		EXPECT_EQ(stepsAt[i], (int)(4 * i)) << i;
		EXPECT_EQ(Foot(steps[i]), i % 2 == 0 ? "Footstep_Right" : "Footstep_Left") << i;
		EXPECT_NEAR(steps[i].volume, volumes[i], 1e-5) << i;
	}

	// Halting plays the next foot at full volume and starts the cycle again; standing on is silent.
	const std::vector<Voice> halt = Walk(NVec3());
	ASSERT_EQ(halt.size(), 1u);
	EXPECT_EQ(Foot(halt[0]), "Footstep_Right");
	EXPECT_FLOAT_EQ(halt[0].volume, 1.0f);
	EXPECT_EQ(walk->cyclePhase, 0.0f);
	EXPECT_EQ(walk->stepDistanceLeft, -1.0f);
	EXPECT_TRUE(Walk(NVec3()).empty());
	EXPECT_EQ(Walk(stride).size(), 1u) << "the first step after a halt";
}

TEST_F(WalkCycle, AirborneStepsUseUpTheCycleSilentlyAndALandingStepsAtOnce)
{
	body->GetComponent<NPhysicsComponent>()->grounded = false;
	for (int step = 0; step < 6; ++step)
	{
		EXPECT_TRUE(Walk(stride).empty()) << step;
	}
	EXPECT_FLOAT_EQ(walk->cyclePhase, 4.5f);
	EXPECT_FLOAT_EQ(walk->stepDistanceLeft, 2.25f);
	// Coming to rest in the air plays nothing either, but resets the cycle.
	EXPECT_TRUE(Walk(NVec3()).empty());
	EXPECT_EQ(walk->cyclePhase, 0.0f);

	body->GetComponent<NPhysicsComponent>()->grounded = true;
	Walk(stride);
	Walk(stride);
	walk->Landed();
	const std::vector<Voice> landed = Walk(stride);
	ASSERT_EQ(landed.size(), 1u);
	EXPECT_FLOAT_EQ(landed[0].volume, 0.95f);
}

TEST_F(WalkCycle, LongAndUnmeasurableStridesKeepTheCycleInRange)
{
	// Farther than a step in one go: one footstep, and a whole step still to go.
	EXPECT_EQ(Walk(NVec3(4.0f / Dt, 0.0f, 0.0f)).size(), 1u);
	EXPECT_EQ(walk->stepDistanceLeft, 3.0f);
	EXPECT_FLOAT_EQ(walk->cyclePhase, 4.0f);

	// A huge distance wraps at once instead of counting down six at a time.
	walk->Walk(1.0f, NVec3(1.0e30f, 0.0f, 0.0f));
	EXPECT_GE(walk->cyclePhase, 0.0f);
	EXPECT_LT(walk->cyclePhase, 6.0f);

	// A distance that is no number leaves the cycle as it was.
	const float phase = walk->cyclePhase;
	const float left = walk->stepDistanceLeft;
	for (float speed : {INFINITY, NAN})
	{
		EXPECT_TRUE(Walk(NVec3(speed, 0.0f, 0.0f)).empty());
		EXPECT_EQ(walk->cyclePhase, phase);
		EXPECT_EQ(walk->stepDistanceLeft, left);
		EXPECT_GT(walk->lastDistance, 0.0f);
	}
}

TEST_F(WalkCycle, TheFootstepDrawNamesOneOfFourSoundsEvenAtTheTopOfRandsRange)
{
	// In single precision that draw would name a fifth footstep, which does not exist.
	srand(1);
	for (long i = 0; i < TopDrawAfter; ++i)
	{
		rand();
	}
	const std::vector<Voice> step = Walk(stride);
	ASSERT_EQ(step.size(), 1u);
	EXPECT_EQ(step[0].name, "Footstep_Right_4");
	EXPECT_EQ(walk->leftFoot, 1);
}

TEST_F(WalkCycle, TheCycleAngleSwingsOnceEverySixUnits)
{
	const struct
	{
		float phase;
		float angle;
	} cases[] = {{0.0f, 0.0f}, {0.75f, 0.707107f * HalfPi}, {1.5f, HalfPi}, {3.0f, 0.0f}, {4.5f, -HalfPi}};
	for (const auto& c : cases)
	{
		walk->cyclePhase = c.phase;
		EXPECT_NEAR(walk->GetCycleAngle(), c.angle, 1e-5f) << c.phase;
	}
	EXPECT_NEAR(walk->GetCycleRadius(), 0.477465f, 1e-6f);
}
