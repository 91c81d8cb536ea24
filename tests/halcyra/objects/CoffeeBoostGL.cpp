#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "CoffeeComponent.h"
#include "NInputRecorder.h"
#include "NLogicCore.h"
#include "NSpatialComponent.h"
#include "PlayerStepGL.h"

// The coffee's boost on the started game's player, walking the floor of the step rooms to and fro
// (Right and Left in turns of 32 steps) on real keys and on their recording, in steps of the
// recorder's length (1/60 s), four to a frame.

namespace
{
constexpr float WALK_SPEED = 88.32f;
constexpr int TWELVE_SECONDS = 720;
constexpr int STEPS_PER_FRAME = 4;
constexpr int TURN = 32;

uint32_t Bits(float value)
{
	uint32_t bits;
	std::memcpy(&bits, &value, sizeof bits);
	return bits;
}

class CoffeeBoostGL : public PlayerStepGL
{
protected:
	void SetUp() override
	{
		PlayerStepGL::SetUp();
		// While the recorder records or plays, a frame of four steps' length runs four steps.
		halcyra->fixedEngineDelta = STEPS_PER_FRAME * NBaseGame::RecorderStepDelta;
		coffee = player->GetComponent<CoffeeComponent>();
		ASSERT_NE(coffee, nullptr);
	}

	void TearDown() override
	{
		NInputRecorder::GetInstance()->Clear();
		PlayerStepGL::TearDown();
	}

	// A coffee drunk standing in the middle of room 0.
	void Drink()
	{
		StandAt(0, 128.0f, 150.0f);
		coffee->Decaf();
		NLogicCore::Action(NString("caffeinate Player"), NHandle(), NHandle());
		ASSERT_EQ(coffee->boostTimer, 12.0f);
	}

	// The boost and the walking speed after every frame, as float bits, over the walk to and fro;
	// with the keys pressed, or with the recording playing them.
	std::vector<uint32_t> Walk(int steps, bool pressKeys)
	{
		std::vector<uint32_t> trace;
		KeySym held = 0;
		for (int step = 0; step < steps; step += STEPS_PER_FRAME)
		{
			if (pressKeys && step % TURN == 0)
			{
				if (held)
					keys.ReleaseKey(held);
				held = step / TURN % 2 == 0 ? XK_Right : XK_Left;
				keys.PressKey(held);
			}
			Steps(1);
			trace.push_back(Bits(coffee->boost));
			trace.push_back(Bits(Velocity().x));
		}
		if (held)
			keys.ReleaseKey(held);
		return trace;
	}

	static float Value(uint32_t bits)
	{
		float value;
		std::memcpy(&value, &bits, sizeof value);
		return value;
	}

	CoffeeComponent* coffee = nullptr;
};

TEST_F(CoffeeBoostGL, TwelveSecondsOfWalkingNearlyDoubleTheSpeedAndTheRecordingWalksTheSame)
{
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	Drink();
	recorder->ToggleRecording();
	const std::vector<uint32_t> walked = Walk(TWELVE_SECONDS + 60, true);
	recorder->ToggleRecording();

	const int frames = TWELVE_SECONDS / STEPS_PER_FRAME;
	float last = 0.0f;
	for (int frame = 0; frame < frames; ++frame)
	{
		const float boost = Value(walked[2 * frame]);
		ASSERT_GE(boost, last) << "rising all the twelve seconds, frame " << frame;
		last = boost;
	}
	EXPECT_GE(last, 0.997f);
	EXPECT_LE(last, 0.998f);
	EXPECT_NEAR(std::fabs(Value(walked[2 * frames - 1])), WALK_SPEED * (1.0f + last), 0.5f)
	    << "the walk nearly twice as fast";
	const float after = Value(walked[2 * (frames + 14)]);
	EXPECT_NEAR(after, last * std::pow(1.0f - 1.5f * NBaseGame::RecorderStepDelta, 60.0f), 0.02f)
	    << "a second later, falling three times as fast once the time is up";
	EXPECT_LT(coffee->boostTimer, 0.0f);

	Drink();
	NInputRecorder::GetInstance()->TogglePlayback();
	const std::vector<uint32_t> played = Walk(TWELVE_SECONDS + 60, false);
	NInputRecorder::GetInstance()->StopRecordingPlayback();
	EXPECT_TRUE(played == walked) << "bit for bit";
}

TEST_F(CoffeeBoostGL, StandingStillTheBoostFallsAndAnotherCoffeeKeepsWhatWasReached)
{
	Drink();
	NInputRecorder::GetInstance()->ToggleRecording();
	Walk(120, true);
	NInputRecorder::GetInstance()->ToggleRecording();
	const float reached = coffee->boost;
	ASSERT_GT(reached, 0.5f);
	Steps(30);
	EXPECT_LT(coffee->boost, reached) << "standing, it falls while the time runs";
	EXPECT_EQ(Velocity().x, 0.0f);
	const float kept = coffee->boost;
	NLogicCore::Action(NString("caffeinate Player"), NHandle(), NHandle());
	EXPECT_EQ(coffee->boost, kept);
	EXPECT_EQ(coffee->boostTimer, 12.0f);
}
} // namespace
