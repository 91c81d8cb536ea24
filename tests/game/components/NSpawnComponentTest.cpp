/*
 * Checks the component that throws blobs from its entity on a timer. Entities come from
 * definitions through the factory, game steps run the timer down, and a growing dynamic list shows
 * that a blob was made. Two limits are at work, three blobs for one spawner and seven for the
 * whole process, and the second rests on a static count that the fixture resets. A blob that
 * cannot be built completely must leave no trace except a restarted timer.
 */
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "DefinitionXml.h"
#include "FactoryWorld.h"
#include "NDefMgr.h"
#include "NDeleteComponent.h"
#include "NPhysicsComponent.h"
#include "NSpatialComponent.h"
#include "NSpawnComponent.h"

namespace
{
const char* const FullBlob = "<Blob><Spatial/><Collision><Primitive Type='Box'><Extents><Vector X='4' Y='4' Z='4'/>"
                             "</Extents></Primitive></Collision><Physics/><Basing/><Delete/></Blob>";

// Spawners on entities built through the factory, ticked by the application's game step in
// half-second steps, with "Blob.ndd" defined by the test; the process-wide count starts at 0.
class Spawners : public FactoryWorld
{
protected:
	Spawners()
	{
		game.stepDelta = 0.5f;
		NSpawnComponent::TotalSpawnedCount = 0;
		Define("Blob.ndd", FullBlob);
	}

	NEntity* Spawner(const char* name) { return Spawn(name, At(NVec3(8.0f, -4.0f, 2.0f)) + "<Spawn/>"); }

	// The steps, from 1, at whose end the dynamic list grew, over count steps.
	std::vector<int> SpawnSteps(int count)
	{
		std::vector<int> steps;
		for (int step = 1; step <= count; ++step)
		{
			// Growth is noted once for a step, however many entities it added.
			const unsigned int before = game.dynamicEntities.count;
			Step();
			if (game.dynamicEntities.count > before)
				steps.push_back(step);
		}
		return steps;
	}
};

TEST_F(Spawners, ASpawnerThrowsThreeBlobsAtTenTwelveAndFourteenSecondsFromAboveItself)
{
	NEntity* spawner = Spawn("Fountain", At(NVec3(8.0f, -4.0f, 2.0f)) + "<Spawn/><Delete/>");
	// An entity is accepted as a follower only with a callback, and the spawner has to follow its
	// blobs.
	spawner->GetComponent<NDeleteComponent>()->SetDeleteNotifyCallback([](NEntity*, NEntity*) {});
	// Seeding twice with the same number lets the test read the two random values that the first
	// blob will use.
	srand(99);
	const double r1 = rand(), r2 = rand();
	srand(99);
	Render(0.5f);
	EXPECT_EQ(spawner->GetComponent<NSpawnComponent>()->spawnTimer, 10.0f) << "render ticks never count";
	// Ten seconds at 0.5 a step are 20 steps, then two seconds are 4 more each time. The remaining
	// steps up to 40 show that no fourth blob comes.
	EXPECT_EQ(SpawnSteps(40), (std::vector<int>{20, 24, 28}));

	NEntity* blob = game.dynamicEntities[1];
	const NSpatialComponent* spatial = blob->GetComponent<NSpatialComponent>();
	// The first value, scaled to 0 to 1, picks the angle around the z axis, the second the cosine
	// of the angle from it, which spreads directions evenly over a sphere. The speed is 10.
	const double azimuth = 2.0 * M_PI * r1 * std::ldexp(1.0, -31);
	const double polar = std::acos(2.0 * r2 * std::ldexp(1.0, -31) - 1.0);
	EXPECT_FLOAT_EQ(spatial->currentState.velocity.x, static_cast<float>(10.0 * std::sin(polar) * std::cos(azimuth)));
	EXPECT_FLOAT_EQ(spatial->currentState.velocity.y, static_cast<float>(10.0 * std::sin(polar) * std::sin(azimuth)));
	EXPECT_FLOAT_EQ(spatial->currentState.velocity.z, static_cast<float>(10.0 * std::cos(polar)));
	// The blob starts 15 above the spawner: 2 + 15 = 17.
	EXPECT_EQ(spatial->currentState.position, NVec3(8.0f, -4.0f, 17.0f));
	EXPECT_EQ(spatial->previousState.position, NVec3(8.0f, -4.0f, 17.0f)) << "not interpolated from the origin";
	EXPECT_EQ(blob->GetComponent<NPhysicsComponent>()->bouncesLeft, 1);
	EXPECT_EQ(blob->GetComponent<NDeleteComponent>()->followers.count, 1u);
	EXPECT_EQ(NSpawnComponent::TotalSpawnedCount, 3);
}

TEST_F(Spawners, ThreeSpawnersMakeSevenBlobsInAllAndNoneLaterEvenAfterBlobsGo)
{
	Spawner("A");
	Spawner("B");
	Spawner("C");
	SpawnSteps(30);
	// Steps 20 and 24 bring three blobs each, which makes six, so at step 28 there is room for
	// just one of three.
	EXPECT_EQ(game.dynamicEntities.count, 3u + 7u);
	EXPECT_EQ(NSpawnComponent::TotalSpawnedCount, 7);
	while (game.dynamicEntities.count > 3)
	{
		delete game.dynamicEntities[3];
		game.dynamicEntities.erase(3, 1);
	}
	// The limit counts blobs made, not blobs alive, so deleting them makes no room.
	EXPECT_TRUE(SpawnSteps(20).empty());
}

TEST_F(Spawners, ALongStepSpawnsOnceAndRestartsTheTimerAtTwo)
{
	NEntity* spawner = Spawner("Late");
	NSpawnComponent* spawn = spawner->GetComponent<NSpawnComponent>();
	spawn->spawnTimer = 1.0f;
	game.stepDelta = 3.0f;
	// The timer goes from 1 to -2 in this step. The overshoot earns no second blob and is not
	// carried over: the timer restarts at 2, not at 0.
	EXPECT_EQ(SpawnSteps(1), std::vector<int>{1});
	EXPECT_EQ(spawn->spawnTimer, 2.0f);
}

TEST_F(Spawners, ARefusedOrIncompleteBlobIsSkippedUncountedAndTheTimerRestarts)
{
	const struct
	{
		const char* name;
		const char* blob;
		unsigned int dead;
	} cases[] = {
	    {"no physics", "<Blob><Spatial/><Basing/><Delete/></Blob>", 0},
	    {"no deletion", "<Blob><Spatial/><Physics/><Basing/></Blob>", 0},
	    {"refused by the save", "<Blob><GUID GUID='77'/><Spatial/><Physics/><Basing/><Delete/></Blob>", 0x77},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		if (c.dead)
		{
			NDefFileNode saved;
			// The store now holds the blob's GUID, hexadecimal 77, as dead, and the factory
			// refuses to build it.
			saved.AddChild() = DefinitionXml("<Delete Dead='true'/>");
			Store().SetSerialData(c.dead, saved);
		}
		Define("Blob.ndd", c.blob);
		// Cleared so that this case's blob is read and not one loaded for the case before.
		NDefMgr::GetInstance()->Clear();
		NSpawnComponent* spawn = Spawner(c.name)->GetComponent<NSpawnComponent>();
		spawn->spawnTimer = 0.5f;
		const unsigned int before = game.dynamicEntities.count;
		Step();
		// The incomplete blobs must not stay behind in the dynamic list either.
		EXPECT_EQ(game.dynamicEntities.count, before);
		EXPECT_EQ(spawn->spawnedCount, 0);
		EXPECT_EQ(spawn->spawnTimer, 2.0f);
	}
	EXPECT_EQ(NSpawnComponent::TotalSpawnedCount, 0);
}
} // namespace
