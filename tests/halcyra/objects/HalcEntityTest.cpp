/*
 * Checks in what order a HalcEntity lets go of its parts, and what its ticks do with a spatial
 * component, with physics and with neither. For the order, a renderable, a shape and a component
 * of the tests' own each add a line to a shared log from their destructors, saying what was still
 * there at that moment. For the ticks, the fixture runs one game update and one render update on
 * entities handed to the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HalcEntity.h"
#include "HalcyraGame.h"
#include "NCollisionBox.h"
#include "NCollisionComponent.h"
#include "NDeleteComponent.h"
#include "NMenuMgr.h"
#include "NPhysicsComponent.h"
#include "NPhysicsGlobals.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NTickableManager.h"

namespace
{
// Shared by the witnesses, whose destructors have no way to the fixture. It has to be emptied
// before each teardown that is compared, or the earlier lines would count too.
std::vector<std::string> teardown;

// Looks through every list, so "no" means the tickable has left all of them. It compares addresses
// only, which lets a destructor ask about an entity that is itself half destroyed.
bool InAnyTickList(const NTickableBase* tickable)
{
	for (const NUtilVector<NTickableBase*>& list : NTickableManager::GetInstance()->lists)
	{
		for (const NTickableBase* entry : list)
		{
			if (entry == tickable)
				return true;
		}
	}
	return false;
}

// A drawn thing of the entity's own, which notes whether the entity's shapes are still there.
class NotingRenderable : public NRenderableInterface
{
public:
	explicit NotingRenderable(NCollisionComponent* shapes) : shapes(shapes) {}
	~NotingRenderable() override
	{
		// Reads the collision component, so the renderable has to go while that component still
		// exists. "kept" means that it still holds at least one shape.
		teardown.push_back(std::string("renderable, shapes ") + (shapes->primitives.count ? "kept" : "gone"));
	}

	NCollisionComponent* shapes;
};

class NotingBox : public NCollisionBox
{
public:
	explicit NotingBox(const NTickableBase* actor) : actor(actor) {}
	~NotingBox() override
	{
		teardown.push_back(std::string("shape, ticked ") + (InAnyTickList(actor) ? "yes" : "no"));
	}

	const NTickableBase* actor;
};

// Goes with the components, last: by then nothing else of the entity may be left.
class TeardownWitness : public NComponent
{
	NRTTI_DECLARE(TeardownWitness, NComponent)

public:
	~TeardownWitness() override
	{
		// Runs when the entity's components are destroyed; "yes" here would mean that a tick could
		// still reach an entity without its parts.
		teardown.push_back(std::string("components, ticked ") + (InAnyTickList(actor) ? "yes" : "no"));
	}

	const NTickableBase* actor = nullptr;
};

class HalcEntityTest : public testing::Test
{
protected:
	void SetUp() override
	{
		NCore::Instance = &game;
		teardown.clear();
	}

	void TearDown() override
	{
		// Comes first, because the entities' destructors use the tick lists and the game that the
		// next lines take away.
		game.ClearDynamicEntities(false);
		NCore::Instance = nullptr;
		delete NMenuMgr::Instance;
		delete NTickableManager::Instance;
		delete NSerialResource::Instance;
	}

	// An entity in the room with a renderable, a shape and the witness, deletable by the step.
	HalcEntity* AddDressedEntity()
	{
		HalcEntity* entity = new HalcEntity();
		// Added before the renderable, which needs the pointer to watch the shapes.
		NCollisionComponent* collision = entity->AddComponent<NCollisionComponent>();
		collision->AddPrimitive(new NotingBox(entity), NHashedString("Main"));
		entity->AddComponent<NRenderableComponent>()->AddRenderable(new NotingRenderable(collision),
		                                                            NHashedString("Sprite"));
		entity->AddComponent<TeardownWitness>()->actor = entity;
		entity->AddComponent<NDeleteComponent>();
		// From here on the game owns the entity and deletes it, either in a room clear or in a
		// step.
		game.dynamicEntities.push(entity);
		return entity;
	}

	// One game step and one render tick of a sixteenth of a second, as the loop runs them.
	void Step()
	{
		// A sixteenth is exact in binary, so positions after a step come out as round numbers.
		game.stepDelta = 0.0625f;
		game.gameDelta = 0.0625f;
		game.update_game();
		game.update_render();
	}

	HalcyraGame game;
};

// The whole log is compared, so a witness that is destroyed twice or not at all fails as surely as
// a wrong order. The entity is still ticked while its shapes go and must be off the lists before
// its components do.
const std::vector<std::string> IN_ORDER = {"renderable, shapes kept", "shape, ticked yes",
                                           "components, ticked no"};

TEST_F(HalcEntityTest, GoesRenderablesFirstThenShapesThenTicksOnEveryWayOut)
{
	AddDressedEntity();
	game.ClearDynamicEntities(false);
	EXPECT_EQ(teardown, IN_ORDER) << "a room clear";

	teardown.clear();
	HalcEntity* marked = AddDressedEntity();
	// Only marks the entity; the delete itself happens inside the Step that follows.
	marked->GetComponent<NDeleteComponent>()->TryDelete(EDeletionMode_Delete, NDefFileNode::GetDummyNode());
	Step();
	EXPECT_EQ(teardown, IN_ORDER) << "the game step's deletion pass";
	EXPECT_EQ(game.dynamicEntities.count, 0u);

	teardown.clear();
	// Never given to the game, so the test deletes it itself. It has no renderable or collision
	// component, which the destructor must cope with.
	HalcEntity* bare = new HalcEntity();
	bare->AddComponent<TeardownWitness>()->actor = bare;
	delete bare;
	EXPECT_EQ(teardown, std::vector<std::string>{"components, ticked no"})
	    << "nothing to let go but the ticks";
}

TEST_F(HalcEntityTest, WithOnlyASpatialComponentIntegratesInStepsAndInterpolatesInRenderTicks)
{
	HalcEntity* entity = new HalcEntity();
	game.dynamicEntities.push(entity);
	NSpatialComponent* spatial = entity->AddComponent<NSpatialComponent>();
	spatial->currentState.velocity = NVec3(16.0f, 0.0f, 0.0f);
	spatial->Init();
	game.fixedGameDelta = 0.0625f;
	// Half way between the position before the step, 0, and the one after it, 1, gives the 0.5
	// expected below.
	game.interpolationAlpha = 0.5f;

	Step();
	EXPECT_FLOAT_EQ(spatial->currentState.position.x, 1.0f) << "one step of 1/16 s at 16 per second";
	EXPECT_FLOAT_EQ(spatial->renderState.position.x, 0.5f) << "drawn half way through the step";
	EXPECT_EQ(spatial->currentState.acceleration.y, 0.0f) << "no gravity of its own";

	// At 1 the drawn position is the end of the step, so it catches up with the current one
	// although no step has run.
	game.interpolationAlpha = 1.0f;
	game.update_render();
	EXPECT_FLOAT_EQ(spatial->renderState.position.x, 1.0f);
	EXPECT_FLOAT_EQ(spatial->currentState.position.x, 1.0f) << "a render tick moves nothing";
}

TEST_F(HalcEntityTest, WithPhysicsNeverJumpsButFalls)
{
	HalcEntity* entity = new HalcEntity();
	game.dynamicEntities.push(entity);
	entity->AddComponent<NSpatialComponent>();
	NPhysicsComponent* physics = entity->AddComponent<NPhysicsComponent>();
	const float heights[] = {32.0f};
	physics->InitConstants(64.0f, heights, 1, 0.5f, 2.0f, 2.0f);
	// A lambda without captures can reach only a static, and a static keeps its count when the
	// test is repeated in one process, hence the reset.
	static int jumps;
	jumps = 0;
	physics->SetJumpCallback([](NEntity*, int) { ++jumps; });
	// One jump left and a grace period of 1 s keep a jump possible through all four steps, which
	// last 0.25 s together.
	physics->jumpsLeft = 1;
	physics->SetGracePeriod(NPhysicsComponent::Grace_Coyote, 1.0f);

	for (int i = 0; i < 4; ++i)
		Step();
	EXPECT_EQ(jumps, 0) << "a jump was possible all along, but nobody presses";
	NSpatialComponent* spatial = entity->GetComponent<NSpatialComponent>();
	// Measured along WorldUp instead of y, so the check does not depend on which way the axis
	// points.
	EXPECT_LE(Dot(spatial->currentState.velocity, NPhysicsGlobals::WorldUp), 0.0f) << "it never rose";
	EXPECT_LT(Dot(spatial->currentState.acceleration, NPhysicsGlobals::WorldUp), 0.0f) << "gravity pulls it";
}

TEST_F(HalcEntityTest, WithNeitherComponentTicksWithoutEffect)
{
	HalcEntity* entity = new HalcEntity();
	game.dynamicEntities.push(entity);
	Step();
	EXPECT_EQ(entity->GetAllComponents().count, 0u);
	EXPECT_TRUE(entity->IsA(NHashedString("HalcEntity")));
	EXPECT_TRUE(entity->IsA(NActorEntity::StaticGetClassName()));
}
} // namespace
