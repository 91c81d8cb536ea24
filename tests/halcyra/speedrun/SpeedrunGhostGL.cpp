#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AnaglyphComponent.h"
#include "Ghost.h"
#include "GhostFile.h"
#include "GhostPlayback.h"
#include "GhostSprite.h"
#include "NFacingComponent.h"
#include "NImage.h"
#include "NInputRecorder.h"
#include "NLogicCore.h"
#include "NMaterialInterface.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "RecordedMapping.h"
#include "SpeedrunComponent.h"
#include "SpeedrunCourseGL.h"
#include "TestFiles.h"

// Ghosts in the started game: a run recorded from a route, committed, played again and raced, and
// a leaderboard ghost drawn from a sheet of the test's own, read back from the "Clean Frame".

namespace
{
const NHashedString DASH("Dash");

// The sheet's frame (column 0-2, row 0 facing +x or 1 facing -x) in a colour of its own.
NColor8 FrameColour(int column, int row)
{
	return NColor8((uint8_t)(40 + column * 60), (uint8_t)(200 - row * 120), 90, 255);
}

// The index of the frame whose colour the pixel has, row * 3 + column; -1 for none.
int FrameOf(NColor8 pixel)
{
	for (int row = 0; row < 2; ++row)
		for (int column = 0; column < Ghost::FRAMES; ++column)
		{
			const NColor8 colour = FrameColour(column, row);
			if (pixel.r == colour.r && pixel.g == colour.g && pixel.b == colour.b)
				return row * Ghost::FRAMES + column;
		}
	return -1;
}

class SpeedrunGhostGL : public SpeedrunCourseGL
{
protected:
	void SetUp() override
	{
		SpeedrunCourseGL::SetUp();
		halcyra->fixedEngineDelta = NBaseGame::RecorderStepDelta;
	}

	void TearDown() override
	{
		NInputRecorder::GetInstance()->Clear();
		SpeedrunCourseGL::TearDown();
	}

	// The ghost sheet as the game finds it first, in the per-user "Mods/": every frame one colour.
	void WriteFrameSheet()
	{
		NImage sheet;
		sheet.init(64, 64, 3, 24);
		for (int y = 0; y < 64; ++y)
			for (int x = 0; x < 64; ++x)
				sheet.setPixel(x, y, NColor8(255, 0, 255, 255));
		for (int row = 0; row < 2; ++row)
			for (int column = 0; column < Ghost::FRAMES; ++column)
				for (int y = 0; y < 24; ++y)
					for (int x = 0; x < 16; ++x)
						sheet.setPixel(column * 16 + x, row * 32 + y, FrameColour(column, row));
		const std::string path = QuintarraFolder() + "Mods/capmansheet_ghost.bmp";
		ASSERT_TRUE(sheet.saveBMP(path.c_str()));
	}

	// The start hall, the player standing still until every grace timer has run out.
	void StartInTheHall()
	{
		Enter(0);
		StandAt(1, 128.0f, 150.0f);
		Steps(90);
	}

	// Right from the hall, a jump over the timed room, on into the finish; the steps it took.
	int RunTheCourse()
	{
		keys.PressKey(XK_Right);
		int steps = 0;
		for (; steps < 1200 && !(halcyra->world.currentRoomX == 3 && !player->IsTransitioning()); ++steps)
		{
			if (steps == 200)
				keys.PressKey(XK_space);
			if (steps == 215)
				keys.ReleaseKey(XK_space);
			Steps(1);
		}
		keys.ReleaseKey(XK_Right);
		return steps;
	}

	std::string CourseGhost() const { return ReadBytes(Path("Dash")); }
	static std::string Path(const char* ghost)
	{
		return SpeedrunComponent::GetGhostFilenameWithPath(NHashedString(ghost)).GetText();
	}

	Picture Frame() { return TargetPicture(halcyra->cleanFrame); }
	// The frame's pixel under the ghost's centre.
	NColor8 UnderTheGhost()
	{
		const NVec3 at = speedrun->ghost->GetComponent<NSpatialComponent>()->renderState.position;
		return Frame().At((int)at.x, (int)at.y);
	}
	// Pixels of the frame in a ghost frame's colour.
	int GhostPixels()
	{
		const Picture frame = Frame();
		int found = 0;
		for (const NColor8& pixel : frame.pixels)
			found += FrameOf(pixel) >= 0;
		return found;
	}
};
} // namespace

TEST_F(SpeedrunGhostGL, ARecordedRouteRecordsTheSameGhostEachTimeAndRacesIt)
{
	WriteFrameSheet();
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	StartInTheHall();
	recorder->ToggleRecording();
	const int steps = RunTheCourse();
	recorder->ToggleRecording();
	ASSERT_EQ(halcyra->world.currentRoomX, 3) << "the route reached the finish";
	EXPECT_EQ(speedrun->ghost, nullptr) << "the finish takes the ghost away";
	NLogicCore::Action(NString("speedruncommit"), NHandle(), NHandle());
	const std::string recorded = CourseGhost();
	ASSERT_GT(recorded.size(), 20u + 12 * 10);
	const unsigned int samples = speedrun->recordedSamples.count;

	StartInTheHall();
	recorder->TogglePlayback();
	Steps(steps);
	recorder->StopRecordingPlayback();
	ASSERT_EQ(halcyra->world.currentRoomX, 3);
	NLogicCore::Action(NString("speedruncommit"), NHandle(), NHandle());
	EXPECT_EQ(CourseGhost(), recorded) << "bit for bit";
	EXPECT_EQ(speedrun->recordedSamples.count, samples);

	// The race: the course's ghost as the leaderboard's, the player waiting in the timed room.
	WriteBytes(Path("Leaderboard Ghost"), recorded);
	speedrun->raceLeaderboardGhost = true;
	StartInTheHall();
	ASSERT_EQ(speedrun->playbackSamples.count, samples);
	ASSERT_NE(speedrun->ghost, nullptr);
	EXPECT_EQ(GhostPixels(), 0) << "before the start the ghost stands hidden";
	ASSERT_TRUE(WalkInto(2));
	int seen = 0;
	for (int step = 0; step < steps && speedrun->ghost; ++step)
	{
		Steps(1);
		// Where the samples put the ghost for the time drawn; the frame's own search ended there.
		int32_t cursor = speedrun->playbackCursor;
		const GhostPlayback::Place place =
		    GhostPlayback::At(speedrun->playbackSamples, speedrun->elapsed, cursor);
		if (place.fromRoom.x != 2 || place.toRoom.x != 2)
		{
			EXPECT_EQ(GhostPixels(), 0) << "step " << step << ": the ghost outside the room";
			continue;
		}
		const NVec3 at = speedrun->ghost->GetComponent<NSpatialComponent>()->renderState.position;
		EXPECT_NEAR(at.x, place.x, 1.0f) << "step " << step;
		// Where it is drawn whole, away from the player in front of it.
		if (at.x < 8.0f || at.x > 248.0f || std::fabs(at.x - Position().x) < 16.0f)
			continue;
		const int frame = FrameOf(UnderTheGhost());
		EXPECT_GE(frame, 0) << "step " << step;
		EXPECT_LT(frame, Ghost::FRAMES) << "step " << step << ": running right, its +x row";
		seen += frame >= 0;
	}
	EXPECT_GT(seen, 30);
}

TEST_F(SpeedrunGhostGL, TheLeaderboardsGhostShowsItsRowWhereItsSamplesSayAndNothingOutsideTheArea)
{
	WriteFrameSheet();
	// Standing in the timed room at (200, 100) facing +x, then from 1 s on facing -x.
	NUtilVector<GhostSample> samples;
	for (const GhostSample& sample :
	     {GhostSample{0.0f, 2, 0, 200.0f, 100.0f, 2}, GhostSample{1.0f, 2, 0, 200.0f, 100.0f, 2},
	      GhostSample{1.01f, 2, 0, 200.0f, 100.0f, 1}, GhostSample{30.0f, 2, 0, 200.0f, 100.0f, 1}})
		samples.push(sample);
	ASSERT_TRUE(GhostFile::Write(Path("Leaderboard Ghost").c_str(), 30000, 0, samples));
	speedrun->raceLeaderboardGhost = true;
	StartInTheHall();
	ASSERT_EQ(speedrun->playbackSamples.count, 4u);
	EXPECT_EQ(GhostPixels(), 0) << "in the hall: outside the area";
	ASSERT_TRUE(WalkInto(2));
	Steps(1);
	ASSERT_LT(speedrun->elapsed, 1.0f);
	const int facingRight = FrameOf(Frame().At(200, 100));
	EXPECT_GE(facingRight, 0);
	EXPECT_LT(facingRight, Ghost::FRAMES);
	EXPECT_GT(GhostPixels(), 16 * 24 / 2);
	while (speedrun->elapsed < 1.1f)
		Steps(1);
	EXPECT_GE(FrameOf(Frame().At(200, 100)), Ghost::FRAMES) << "facing -x: its second row";
	const int away = FrameOf(Frame().At(200 - 12, 100));
	EXPECT_EQ(away, -1) << "the sprite is 16 pixels wide";

	// The finish comes with a room change inside the player's step: the ghost goes with it and
	// nothing reaches it after.
	ASSERT_TRUE(WalkInto(3));
	EXPECT_EQ(speedrun->ghost, nullptr);
	Steps(10);
	EXPECT_EQ(GhostPixels(), 0);
}

TEST_F(SpeedrunGhostGL, LeavingTheCourseByARoomChangeTakesTheGhostAwayInsideTheStep)
{
	speedrun->raceLeaderboardGhost = true;
	StartInTheHall();
	ASSERT_NE(speedrun->ghost, nullptr);
	keys.PressKey(XK_Left);
	for (int step = 0; step < 600 && halcyra->world.currentRoomX != 0; ++step)
		Steps(1);
	keys.ReleaseKey(XK_Left);
	ASSERT_EQ(halcyra->world.currentRoomX, 0);
	EXPECT_FALSE(speedrun->onCourse);
	EXPECT_EQ(speedrun->ghost, nullptr);
	Steps(30);
}

namespace
{
// The ghost's answers to its sprite's material.
class GhostSpriteGL : public SpeedrunGhostGL
{
protected:
	void SetUp() override
	{
		SpeedrunGhostGL::SetUp();
		StandAt(1, 128.0f, 150.0f);
		ASSERT_NE(speedrun->ghost, nullptr);
		sprite = dynamic_cast<GhostSprite*>(
		    speedrun->ghost->GetComponent<NRenderableComponent>()->GetRenderableByName(NHashedString()));
		ASSERT_NE(sprite, nullptr);
	}

	NMat4 Answer(const char* name, NShaderParamInformant* asked)
	{
		RecordedMapping mapping(name);
		EXPECT_TRUE(asked->SetParam(&mapping, NHashedString(), asked)) << name;
		return mapping.matrixValue;
	}

	GhostSprite* sprite = nullptr;
};

TEST_F(GhostSpriteGL, TheSpriteShowsTheGhostSheetAndTheGhostPicksTheFrameOfItsTimeAndFacing)
{
	RecordedMapping diffuse("DiffuseMap");
	EXPECT_TRUE(sprite->SetParam(&diffuse, NHashedString(), sprite));
	EXPECT_EQ(diffuse.stringValue, NHashedString("Texture_GhostSprite_Default"));
	EXPECT_NE(CachedTexture("Texture_GhostSprite_Default"), 0u) << "capmansheet_ghost.bmp";
	EXPECT_EQ(sprite->GetMaterial(), (NMaterialInterface*)halcyra->spriteMaterial);

	NFacingComponent* facing = speedrun->ghost->GetComponent<NFacingComponent>();
	const struct
	{
		float renderTime;
		int facing;
		float u;
		float v;
	} cases[] = {
	    {0.0f, 2, 0.0f, 0.0f},   {0.125f, 2, 0.0f, 0.0f}, {0.1875f, 2, 0.25f, 0.0f},
	    {0.375f, 1, 0.5f, 0.5f}, {0.5f, 1, 0.0f, 0.5f},   {10.25f, 2, 0.25f, 0.0f},
	};
	for (const auto& c : cases)
	{
		halcyra->renderTime = c.renderTime;
		facing->facing = c.facing;
		// Through the sprite, which passes it on to the ghost.
		const NMat4 frame = Answer("uvMat", sprite);
		EXPECT_EQ(frame.m[0], 0.25f) << c.renderTime;
		EXPECT_EQ(frame.m[5], 0.375f) << c.renderTime;
		EXPECT_EQ(frame.m[12], c.u) << c.renderTime;
		EXPECT_EQ(frame.m[13], c.v) << c.renderTime;
	}

	halcyra->Anaglyph3D = true;
	halcyra->eyeDistance = 3.0f;
	AnaglyphComponent::DepthBias = 1.0f;
	RecordedMapping distance("AnaglyphDistance");
	EXPECT_TRUE(speedrun->ghost->SetParam(&distance, NHashedString(), speedrun->ghost));
	EXPECT_EQ(distance.floatValue, 1.5f) << "depth 0 and the bias, halved, times the distance";
	AnaglyphComponent::DepthBias = 0.0f;
	RecordedMapping other("SomethingElse");
	EXPECT_FALSE(speedrun->ghost->SetParam(&other, NHashedString(), speedrun->ghost));
}
} // namespace
