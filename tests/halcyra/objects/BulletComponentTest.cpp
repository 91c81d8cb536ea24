/*
 * Checks how an emitter turns a definition into streams and how the game's steps turn those
 * streams into shots. Emitter puts an entity into the game's dynamic entities, Steps runs the
 * game, and firing adds the shots to that same list, from which Bullets picks them out. What was
 * fired is read from the shots' spatial and data components, what is still due from the streams'
 * timers. The game instance, the creation callbacks and the definition cache are global, so SetUp
 * fills them before anything fires and TearDown restores or drops them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "BulletComponent.h"
#include "DefinitionXml.h"
#include "HalcEntity.h"
#include "HalcyraGame.h"
#include "LogCapture.h"
#include "NDataComponent.h"
#include "NDefFile.h"
#include "NDefMgr.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NMenuMgr.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NTickableManager.h"
#include "TestValues.h"

// Emitters stepped by the game object's own game steps of 1/64 s, without a window. "Bullet.ndd"
// is a definition put into the cache here: a spatial component whose z speed is 0.5 and whose z
// acceleration is 3, so that what the shot keeps of the definition shows.

namespace
{
// A power of two, so sums of steps are exact in a float and timers can be compared with EXPECT_EQ.
constexpr float STEP = 1.0f / 64.0f;

std::string Stream(const std::string& keys)
{
	return "<Stream " + keys + "/>";
}

class BulletEmitter : public testing::Test
{
protected:
	void SetUp() override
	{
		NCore::Instance = &game;
		game.stepDelta = STEP;
		// The callback list is static and outlives the fixture: the copy goes back in TearDown,
		// and until then DefaultCreation alone builds the bullets' components.
		savedCreation = NDefinitionApplicator::CreationCallbacks;
		NDefinitionApplicator::CreationCallbacks.clear();
		NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
		// The reference leads to the cache's own entry, so what is pushed under its root is what a
		// shot is built from.
		NDefFile& bullet = NDefMgr::GetInstance()->GetDefMapRef(NHashedString("Bullet.ndd"));
		bullet.Root.Children.push(DefinitionXml(
		    "<Spatial><Velocity><Vector Z='0.5'/></Velocity><Acceleration><Vector Z='3'/></Acceleration></Spatial>"));
	}

	void TearDown() override
	{
		// The entities go first, while the game instance and the managers they may still use
		// exist.
		game.ClearDynamicEntities(false);
		NDefinitionApplicator::CreationCallbacks = savedCreation;
		delete NDefMgr::Instance;
		NDefMgr::Instance = nullptr;
		NCore::Instance = nullptr;
		delete NMenuMgr::Instance;
		delete NTickableManager::Instance;
		delete NSerialResource::Instance;
	}

	// An emitter at (100, 50) with the streams given, in the game's dynamic entities; without a
	// place when placed is false.
	HalcEntity* Emitter(const std::string& streams, bool placed = true)
	{
		// Once pushed, the entity is cleared with the list. A test that deletes it itself has to
		// erase it from the list first.
		HalcEntity* emitter = new HalcEntity();
		game.dynamicEntities.push(emitter);
		// The z of 7 differs from a shot's own z of 0, so a shot that wrongly took over the
		// emitter's depth would show.
		if (placed)
			emitter->AddComponent<NSpatialComponent>()->currentState.position = NVec3(100.0f, 50.0f, 7.0f);
		emitter->AddComponent<BulletComponent>()->ApplyDefinitionData(DefinitionXml(("<Bullet>" + streams + "</Bullet>").c_str()));
		return emitter;
	}

	// The bullets made so far: every dynamic entity but the emitters.
	std::vector<NEntity*> Bullets() const
	{
		std::vector<NEntity*> bullets;
		for (NEntity* entity : game.dynamicEntities)
			if (entity->GetComponent<BulletComponent>() == nullptr)
				bullets.push_back(entity);
		return bullets;
	}

	void Steps(int count)
	{
		for (int i = 0; i < count; ++i)
			game.update_game();
	}

	// The state after the latest step's movement. A shot already moves in the step that fires it,
	// so its starting values are in previousState instead.
	static const SpatialState& State(NEntity* bullet) { return bullet->GetComponent<NSpatialComponent>()->currentState; }

	HalcyraGame game;
	NUtilVector<NCreationCallback> savedCreation;
};

TEST_F(BulletEmitter, StreamsAreReadInOrderAfterThoseAlreadyHeld)
{
	NEntity emitter;
	BulletComponent* bullets = emitter.AddComponent<BulletComponent>();
	bullets->ApplyDefinitionData(DefinitionXml(
	    ("<Bullet>" + Stream("Rate='0.5' Phase='2' Speed='60.25abc' Angle='90' Gravity='-4' Bounces='3'") +
	     "<Other Rate='9'/>" + Stream("Rate='1'") + "</Bullet>")
	        .c_str()));
	// A second node adds to the streams and replaces none. Its bounce counts lie outside 32 bits
	// and are clamped to the nearest limit, not wrapped.
	bullets->ApplyDefinitionData(DefinitionXml(
	    ("<Bullet>" + Stream("Rate='2' Bounces='99999999999'") + Stream("Rate='3' Bounces='-99999999999'") +
	     "</Bullet>")
	        .c_str()));
	// One row for each stream in reading order, two from either node. Keys left out read as zero,
	// and "60.25abc" gives the number it begins with.
	const struct
	{
		float rate, phase, speed, angle, gravity;
		int32_t bounces;
	} expected[] = {
	    {0.5f, 2.0f, 60.25f, 90.0f, -4.0f, 3}, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0},
	    {2.0f, 0.0f, 0.0f, 0.0f, 0.0f, INT_MAX}, {3.0f, 0.0f, 0.0f, 0.0f, 0.0f, INT_MIN},
	};
	// Asserted, because the loop below indexes four streams.
	ASSERT_EQ(bullets->streams.count, 4u) << "only direct \"Stream\" children";
	for (unsigned int i = 0; i < 4; ++i)
	{
		const BulletComponent::Stream& s = bullets->streams[i];
		EXPECT_EQ(s.rate, expected[i].rate) << i;
		EXPECT_EQ(s.phase, expected[i].phase) << i;
		EXPECT_EQ(s.timer, expected[i].phase) << i << ": the first shot waits the phase";
		EXPECT_EQ(s.speed, expected[i].speed) << i;
		EXPECT_EQ(s.angle, expected[i].angle) << i;
		EXPECT_EQ(s.gravity, expected[i].gravity) << i;
		EXPECT_EQ(s.bounces, expected[i].bounces) << i;
	}
}

// Each of these would hold the firing loop for ever, or fill it with values that are not numbers.
TEST_F(BulletEmitter, AStreamThatCouldNeverEndItsLoopIsRefusedWithALogLine)
{
	// The rate must be finite and above zero, the other numbers finite. 1e999 is beyond a float's
	// range and is refused like a written infinity.
	const char* const refused[] = {"",           "Rate='0'",           "Rate='-1'",          "Rate='nan'",
	                               "Rate='inf'", "Rate='1' Phase='inf'", "Rate='1' Speed='nan'", "Rate='1' Angle='-inf'",
	                               "Rate='1' Gravity='1e999'"};
	for (const char* keys : refused)
	{
		// A new capture for each case, so that a line logged for earlier keys cannot satisfy this
		// one.
		LogCapture log;
		NEntity emitter;
		BulletComponent* bullets = emitter.AddComponent<BulletComponent>();
		// The valid stream after the refused one shows that reading goes on: one stream is
		// dropped, not the whole node.
		bullets->ApplyDefinitionData(DefinitionXml(("<Bullet>" + Stream(keys) + Stream("Rate='1'") + "</Bullet>").c_str()));
		EXPECT_EQ(bullets->streams.count, 1u) << keys;
		EXPECT_NE(log.Text().find("BulletComponent: a stream of a definition not read from a file is refused"),
		          std::string::npos)
		    << keys << ": " << log.Text();
	}
}

TEST_F(BulletEmitter, TheRefusalNamesTheDefinitionItCameFrom)
{
	NDefFile& turret = NDefMgr::GetInstance()->GetDefMapRef(NHashedString("Turret.ndd"));
	turret.Root.Children.push(DefinitionXml("<Bullet><Stream Rate='0'/></Bullet>"));
	LogCapture log;
	NEntity emitter;
	// The node is passed from inside the cached file, not as a loose copy, since the log line's
	// name comes from the file the node belongs to.
	emitter.AddComponent<BulletComponent>()->ApplyDefinitionData(turret.Root.Children[0]);
	EXPECT_NE(log.Text().find("a stream of Turret.ndd is refused"), std::string::npos) << log.Text();
}

TEST_F(BulletEmitter, EachStreamFiresOnItsRhythmFromTheGameStepItsPhaseEnds)
{
	Emitter(Stream("Rate='0.5' Phase='0'") + Stream("Rate='0.5' Phase='2'"));
	std::vector<int> shots;
	// A timer that reaches exactly zero is due: after 32 steps 0.5 s have passed, so the second
	// shot comes in step 32, not 33. Two streams due together list their step twice, as at 128.
	for (int step = 1; step <= 200; ++step)
	{
		const size_t before = Bullets().size();
		Steps(1);
		for (size_t i = before; i < Bullets().size(); ++i)
			shots.push_back(step);
	}
	// The first stream at 0 s, 0.5 s, 1 s, ... (steps 1, 32, 64, ...), the second at 2 s, 2.5 s and 3 s.
	EXPECT_EQ(shots, (std::vector<int>{1, 32, 64, 96, 128, 128, 160, 160, 192, 192}));
}

TEST_F(BulletEmitter, AShotStartsAtTheEmittersPlaceWithTheStreamsSpeedAndAngle)
{
	// The y axis points down the screen, so 90 degrees gives a negative y velocity.
	const struct
	{
		const char* angle;
		float vx, vy;
	} cases[] = {{"0", 40.0f, 0.0f}, {"180", -40.0f, 0.0f}, {"90", 0.0f, -40.0f}, {"-90", 0.0f, 40.0f}};
	for (const auto& c : cases)
	{
		// Rate is the wait between shots in seconds; 10 leaves a single shot to look at.
		Emitter(Stream(std::string("Rate='10' Speed='40' Gravity='16' Angle='") + c.angle + "'"));
		Steps(1);
		ASSERT_EQ(Bullets().size(), 1u) << c.angle;
		NSpatialComponent* shot = Bullets()[0]->GetComponent<NSpatialComponent>();
		EXPECT_EQ(shot->previousState.position, NVec3(100.0f, 50.0f, 0.0f)) << "the emitter's x and y, its own z";
		// Compared with a tolerance, because the sine and cosine of a right angle or a half turn
		// are not exact in floats.
		EXPECT_NEAR(shot->previousState.velocity.x, c.vx, 1e-4f) << c.angle;
		EXPECT_NEAR(shot->previousState.velocity.y, c.vy, 1e-4f) << c.angle;
		EXPECT_EQ(shot->previousState.velocity.z, 20.0f) << "Speed times the definition's z speed";
		EXPECT_EQ(shot->previousState.acceleration, NVec3(0.0f, 16.0f, 3.0f));
		// Takes away this case's emitter and shot, or the next case would count two bullets.
		game.ClearDynamicEntities(false);
	}
}

TEST_F(BulletEmitter, GravityBendsThePathDownOrUpTheScreen)
{
	for (const float gravity : {64.0f, -64.0f})
	{
		Emitter(Stream("Rate='100' Speed='32' Gravity='" + std::to_string(gravity) + "'"));
		// Fired in the first step, it moves in that step too: 32 steps are half a second of flight.
		Steps(32);
		const SpatialState& state = State(Bullets()[0]);
		EXPECT_NEAR(state.position.x, 100.0f + 32.0f * 32.0f * STEP, 1e-3f) << "straight on across";
		// 0.5 * 64 * 0.25 is 8 pixels. Moving by the old or the new velocity alone in each step
		// would end 0.25 off, far outside the tolerance.
		EXPECT_NEAR(state.position.y - 50.0f, 0.5f * gravity * 0.25f, 1e-3f) << "half a second of gravity";
		game.ClearDynamicEntities(false);
	}
}

// The timer falls from 0 to -0.5 and gains 0.125 with each shot: shots at -0.5, -0.375, -0.25,
// -0.125 and 0 leave it at 0.125. Late shots are not moved ahead along their path.
TEST_F(BulletEmitter, AStepLongerThanTheRateFiresSeveralFromOnePoint)
{
	HalcEntity* emitter = Emitter(Stream("Rate='0.125' Speed='50' Angle='45' Bounces='2'"));
	game.stepDelta = 0.5f;
	Steps(1);
	const std::vector<NEntity*> bullets = Bullets();
	ASSERT_EQ(bullets.size(), 5u) << "0, 0.125, 0.25, 0.375 and 0.5 s were due";
	EXPECT_EQ(emitter->GetComponent<BulletComponent>()->streams[0].timer, 0.125f);
	for (NEntity* bullet : bullets)
	{
		const NSpatialComponent* spatial = bullet->GetComponent<NSpatialComponent>();
		EXPECT_EQ(spatial->previousState.position, NVec3(100.0f, 50.0f, 0.0f));
		EXPECT_EQ(spatial->previousState.velocity, bullets[0]->GetComponent<NSpatialComponent>()->previousState.velocity);
		GenericData bounces;
		ASSERT_TRUE(bullet->GetComponent<NDataComponent>()->GetValue(NHashedString("Bounces"), bounces));
		// Describe gives the type with the value, so a float 2 would fail here.
		EXPECT_EQ(Describe(bounces), "int 2");
	}
}

// A step of 1/64 s holds about 156 waits of 0.0001 s, so the test needs a cap below that. Shots
// beyond the cap are dropped: the timer ends within one wait above zero and carries no debt into
// the next step.
TEST_F(BulletEmitter, ATinyRateFiresAtMostItsCapAStepAndKeepsItsRhythm)
{
	HalcEntity* emitter = Emitter(Stream("Rate='0.0001'"));
	Steps(1);
	EXPECT_EQ(Bullets().size(), (size_t)BulletComponent::MaxShotsPerStep);
	const float timer = emitter->GetComponent<BulletComponent>()->streams[0].timer;
	EXPECT_GT(timer, 0.0f);
	EXPECT_LE(timer, 0.0001f);
	Steps(1);
	EXPECT_EQ(Bullets().size(), 2u * BulletComponent::MaxShotsPerStep) << "and the cap again the next step";
}

TEST_F(BulletEmitter, WithoutBouncesAShotIsGivenTheIntegerZero)
{
	Emitter(Stream("Rate='1'"));
	Steps(1);
	GenericData bounces;
	// The variable must exist even when the stream names no bounces; a missing value would fail
	// here before its type is looked at.
	ASSERT_TRUE(Bullets()[0]->GetComponent<NDataComponent>()->GetValue(NHashedString("Bounces"), bounces));
	EXPECT_EQ(Describe(bounces), "int 0");
}

TEST_F(BulletEmitter, WhatTheSaveForbidsIsNotBuiltButTheTimersRunOn)
{
	NDefFile& bullet = NDefMgr::GetInstance()->GetDefMapRef(NHashedString("Bullet.ndd"));
	// The GUID is read as hexadecimal: '81' here is the key 0x81 under which the save data is
	// stored below.
	bullet.Root.Children.push(DefinitionXml("<GUID GUID='81'/>"));
	NDefFileNode saved;
	saved.AddChild() = DefinitionXml("<Delete Dead='true'/>");
	NSerialResource::GetInstance()->SetSerialData(0x81, saved);
	HalcEntity* emitter = Emitter(Stream("Rate='0.25'"));
	Steps(20);
	EXPECT_TRUE(Bullets().empty());
	// Shots fall due in steps 1 and 16, adding 0.25 each. 20 steps take off 0.3125, which leaves
	// 0.1875.
	EXPECT_EQ(emitter->GetComponent<BulletComponent>()->streams[0].timer, 0.25f * 2.0f - 20.0f * STEP)
	    << "two shots were due";
}

TEST_F(BulletEmitter, WithoutAPlaceOrAGameNothingIsFired)
{
	HalcEntity* unplaced = Emitter(Stream("Rate='0.25' Phase='1'"), false);
	// 100 steps are over 1.5 s, well past the phase of 1 s, so a running timer would have changed.
	Steps(100);
	EXPECT_TRUE(Bullets().empty());
	EXPECT_EQ(unplaced->GetComponent<BulletComponent>()->streams[0].timer, 1.0f) << "its timers stand still";

	game.ClearDynamicEntities(false);
	// Not in the game's list, so nothing but the direct calls below ticks it.
	NEntity loose;
	loose.AddComponent<NSpatialComponent>();
	BulletComponent* alone = loose.AddComponent<BulletComponent>();
	alone->ApplyDefinitionData(DefinitionXml(("<Bullet>" + Stream("Rate='0.25'") + "</Bullet>").c_str()));
	NCore::Instance = nullptr;
	// The timer goes from 0 to -1 and gains 0.25 five times, ending at 0.25 although no bullet
	// could be made.
	alone->Tick_CalcUpdate(1.0f, NTickGroup_Game);
	NCore::Instance = &game;
	EXPECT_TRUE(game.dynamicEntities.count == 0) << "no game to own a bullet";
	alone->Tick_CalcUpdate(1.0f, NTickGroup_Render);
	EXPECT_EQ(alone->streams[0].timer, 0.25f) << "five shots were due; a render tick moves nothing";
}

TEST_F(BulletEmitter, BulletsOutliveTheirEmitter)
{
	HalcEntity* emitter = Emitter(Stream("Rate='0.5' Speed='64'"));
	Steps(1);
	// The emitter was pushed before its shot, so it is entry 0. It must leave the list before it
	// is deleted, or the next step would follow a dangling pointer.
	game.dynamicEntities.erase(0);
	delete emitter;
	ASSERT_EQ(game.dynamicEntities.count, 1u);
	const float x = State(game.dynamicEntities[0]).position.x;
	Steps(4);
	// Four steps of 1/64 s at speed 64 are exactly 4 pixels.
	EXPECT_EQ(State(game.dynamicEntities[0]).position.x, x + 4.0f) << "still in flight";
}
} // namespace
