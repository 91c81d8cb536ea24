/*
 * Checks an actor's life in the tick manager, its type queries and its role as a supplier of
 * shader parameters. TestActor writes each tick phase to a shared log, which the tests compare as
 * a whole to prove both the order and the group passed in. Membership is read straight from the
 * manager's lists, before and after an actor is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NActorEntity.h"
#include "NComponent.h"
#include "NTickableManager.h"

namespace
{
// Shared by all actors of a test so that their phases interleave in one sequence; the fixture
// empties it before each test.
std::vector<std::string> ticks;

// An actor that notes each tick phase with its name and group.
class TestActor : public NActorEntity
{
	NRTTI_DECLARE(TestActor, NActorEntity)

public:
	explicit TestActor(std::string actorName = "actor") : name(std::move(actorName)) {}

	void Tick_CalcUpdate(float, unsigned char group) override { Note("calc", group); }
	void Tick_CommitUpdate(float, unsigned char group) override { Note("commit", group); }
	bool SetParam(NShaderParamMapping*, NHashedString pass, NShaderParamInformant* source) override
	{
		asked.push_back({pass, source});
		// True tells the asking informant that the parameter was supplied, and the last test
		// expects to get that answer back.
		return true;
	}

	std::string name;
	std::vector<std::pair<NHashedString, NShaderParamInformant*>> asked;

private:
	void Note(const char* phase, unsigned char group)
	{
		ticks.push_back(name + " " + phase + " " + std::to_string(group));
	}
};

// How often each tick list holds the tickable: engine, game step, render.
std::vector<int> Entries(const NTickableBase* tickable)
{
	std::vector<int> found;
	for (const NUtilVector<NTickableBase*>& list : NTickableManager::GetInstance()->lists)
	{
		int count = 0;
		for (NTickableBase* entry : list)
		{
			// Counts entries instead of stopping at the first, so a double registration would show
			// as 2. Only addresses are compared, so the tickable may already be destroyed.
			count += entry == tickable ? 1 : 0;
		}
		found.push_back(count);
	}
	return found;
}

// Notes, as it is destroyed, whether its actor is still in any tick list.
class ListWitness : public NComponent
{
	NRTTI_DECLARE(ListWitness, NComponent)

public:
	~ListWitness() override { *listed = Entries(actor) != std::vector<int>{0, 0, 0}; }

	// Both pointers must be set before the component is destroyed, since the destructor uses them
	// without a null check.
	const NTickableBase* actor = nullptr;
	bool* listed = nullptr;
};

// Runs one group the way the tests need it: sorting first, then the calc phase for all its
// tickables, and only then the commit phase.
void Tick(unsigned char group)
{
	NTickableManager* const manager = NTickableManager::GetInstance();
	manager->Tick_Presort(group);
	manager->Tick_CalcUpdate(0.25f, group);
	manager->Tick_CommitUpdate(0.25f, group);
}

class ActorEntity : public testing::Test
{
protected:
	ActorEntity() { ticks.clear(); }
};

TEST_F(ActorEntity, IsInTheGameAndRenderListsOnceFromConstructionToDestruction)
{
	auto actor = std::make_unique<TestActor>();
	// Taken while the actor lives and used afterwards only as an address to search for.
	const NTickableBase* const tickable = actor.get();
	EXPECT_EQ(Entries(tickable), (std::vector<int>{0, 1, 1}));
	EXPECT_EQ(actor->GetPriority(), 0);
	EXPECT_FALSE(actor->GetSuppressTick());
	EXPECT_EQ(actor->deferredSPI, nullptr);
	actor.reset();
	EXPECT_EQ(Entries(tickable), (std::vector<int>{0, 0, 0}));
}

TEST_F(ActorEntity, AnswersForTheEntityLineOfItsTypesOnly)
{
	TestActor actor;
	// The entity line answers true whatever the case of the name, while the tickable and shader
	// parameter bases answer false although the actor can be used as both.
	const std::pair<const char*, bool> names[] = {
	    {"NActorEntity", true},       {"NEntity", true},
	    {"NRTTIBase", true},          {"TestActor", true},
	    {"nactorentity", true},       {"NTickableGameFixed", false},
	    {"NTickableBase", false},     {"NShaderParamInformant", false},
	    {"NComponent", false},
	};
	for (const auto& [name, answer] : names)
	{
		EXPECT_EQ(actor.IsA(NHashedString(name)), answer) << name;
	}
	EXPECT_EQ(Cast<NActorEntity>(&actor), &actor);
	EXPECT_STREQ(NActorEntity::StaticGetClassName().getString(), "NActorEntity");
}

TEST_F(ActorEntity, TicksInBothListsByPriorityTellingThemApartByTheGroup)
{
	// Created in the opposite order to their priorities, so creation order alone could not produce
	// the expected log.
	TestActor late("late");
	TestActor early("early");
	late.SetPriority(5);
	early.SetPriority(-1);
	Tick(NTickGroup_Game);
	Tick(NTickGroup_Render);
	// Adds nothing to the log, since an actor is in no engine list.
	Tick(NTickGroup_Engine);
	EXPECT_EQ(ticks, (std::vector<std::string>{"early calc 2", "late calc 2", "early commit 2", "late commit 2",
	                                           "early calc 4", "late calc 4", "early commit 4",
	                                           "late commit 4"}));

	ticks.clear();
	early.SetSuppressTick(true);
	Tick(NTickGroup_Game);
	Tick(NTickGroup_Render);
	EXPECT_EQ(ticks, (std::vector<std::string>{"late calc 2", "late commit 2", "late calc 4", "late commit 4"}));
	ticks.clear();
	// Lifting the suppression must also bring the actor back to its place by priority, ahead of
	// the other.
	early.SetSuppressTick(false);
	Tick(NTickGroup_Game);
	EXPECT_EQ(ticks, (std::vector<std::string>{"early calc 2", "late calc 2", "early commit 2", "late commit 2"}));
}

TEST_F(ActorEntity, LeavesTheTickListsBeforeItsComponentsAreDestroyed)
{
	auto actor = std::make_unique<TestActor>();
	ListWitness* const witness = actor->AddComponent<ListWitness>();
	witness->actor = actor.get();
	// Starts as true, so the test passes only if the witness was really destroyed and found the
	// lists without its actor.
	bool listedAtEnd = true;
	witness->listed = &listedAtEnd;
	actor.reset();
	EXPECT_FALSE(listedAtEnd);
}

TEST_F(ActorEntity, SuppliesShaderParametersAsAnotherInformantsDeferredOne)
{
	TestActor actor;
	NShaderParamInformant material;
	ASSERT_TRUE(material.SetDeferredSPI(&actor));
	const NHashedString pass("Default");
	// The material passes the request on to the actor and names itself as the source. The null
	// mapping does no harm here because TestActor ignores it.
	EXPECT_TRUE(material.SetParam(nullptr, pass, &material));
	ASSERT_EQ(actor.asked.size(), 1u);
	EXPECT_EQ(actor.asked[0].first, pass);
	EXPECT_EQ(actor.asked[0].second, &material);
}
} // namespace
