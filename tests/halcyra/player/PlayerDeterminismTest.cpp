#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "HalcPowerups.h"
#include "NInputRecorder.h"
#include "NPhysicsComponent.h"
#include "NSpatialComponent.h"
#include "PlayerStepGL.h"
#include "TempFolder.h"

namespace
{
struct KeyChange
{
	int step;
	KeySym key;
	bool down;
};

// Walk right onto the platform's edge and back, a jump, a double jump, a drop through the
// platform, then a run to the left wall, a jump against it and a jump off it.
const KeyChange SCRIPT[] = {
    {5, XK_Right, true},    {35, XK_Right, false},   {40, XK_space, true},    {60, XK_space, false},
    {70, XK_space, true},   {75, XK_space, false},   {140, XK_Down, true},    {145, XK_Down, false},
    {190, XK_Left, true},   {260, XK_space, true},   {275, XK_space, false},  {290, XK_space, true},
    {292, XK_Left, false},  {300, XK_space, false},  {330, XK_Right, true},   {345, XK_Right, false},
};
constexpr int SCRIPT_STEPS = 380;

// The first step whose position or velocity differs, or -1.
int FirstDifference(const std::vector<uint32_t>& run, const std::vector<uint32_t>& recorded)
{
	for (size_t i = 0; i < run.size() && i < recorded.size(); ++i)
		if (run[i] != recorded[i])
			return (int)(i / 4);
	return run.size() == recorded.size() ? -1 : (int)(std::min(run.size(), recorded.size()) / 4);
}

uint32_t Bits(float value)
{
	uint32_t bits;
	std::memcpy(&bits, &value, sizeof bits);
	return bits;
}
} // namespace

// One run of the script from the same start; each step's position and velocity as float bits.
class PlayerDeterminismGL : public PlayerStepGL
{
protected:
	void SetUp() override
	{
		PlayerStepGL::SetUp();
		halcyra->fixedEngineDelta = NBaseGame::RecorderStepDelta;
		player->SetHasPowerup(POWERUP_BOOTS_DOUBLEJUMP, true);
		player->SetHasPowerup(POWERUP_GLOVES_CLIMBING, true);
	}

	void TearDown() override
	{
		NInputRecorder::GetInstance()->Clear();
		PlayerStepGL::TearDown();
	}

	void Start()
	{
		StandAt(2, 128.0f, 100.0f);
		// Long enough for every grace timer and the smoothed ice speed to settle.
		Steps(90);
		halcyra->gameTime = 0.0f;
	}

	std::vector<uint32_t> Run(bool pressKeys)
	{
		std::vector<uint32_t> trace;
		for (int step = 0; step < SCRIPT_STEPS; ++step)
		{
			for (const KeyChange& change : SCRIPT)
				if (pressKeys && change.step == step)
					change.down ? keys.PressKey(change.key) : keys.ReleaseKey(change.key);
			Steps(1);
			const NVec3 p = Position();
			const NVec3 v = Velocity();
			for (float value : {p.x, p.y, v.x, v.y})
				trace.push_back(Bits(value));
		}
		return trace;
	}

	// The keys are held from the start of the playback on.
	std::vector<uint32_t> Play(std::initializer_list<KeySym> held = {})
	{
		Start();
		for (KeySym key : held)
			keys.PressKey(key);
		NInputRecorder::GetInstance()->TogglePlayback();
		const std::vector<uint32_t> trace = Run(false);
		NInputRecorder::GetInstance()->StopRecordingPlayback();
		for (KeySym key : held)
			keys.ReleaseKey(key);
		return trace;
	}
};

TEST_F(PlayerDeterminismGL, ARecordedRunPlaysBackIdenticallyWhateverIsHeldAndAfterASave)
{
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	Start();
	recorder->ToggleRecording();
	const std::vector<uint32_t> recorded = Run(true);
	recorder->ToggleRecording();
	ASSERT_EQ(recorder->state, NInputRecorder::State_Idle);
	// The run went somewhere: the walk, the jumps and the drop left the start.
	ASSERT_NE(recorded[0], recorded[4 * 100]);

	EXPECT_EQ(FirstDifference(Play(), recorded), -1) << "played back with nothing held";
	EXPECT_EQ(FirstDifference(Play({XK_Left, XK_Up}), recorded), -1) << "played back with other keys held";

	TempFolder folder;
	const std::string file = folder.File("run.nir");
	ASSERT_TRUE(recorder->SaveToDisk(file.c_str()));
	recorder->Clear();
	ASSERT_TRUE(recorder->LoadFromDisk(file.c_str()));
	EXPECT_EQ(FirstDifference(Play(), recorded), -1) << "played back from the file";
}
