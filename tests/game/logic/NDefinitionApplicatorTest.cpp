#include <initializer_list>
#include <string>
#include <vector>

#include "DefinitionWorld.h"
#include "NAllegianceComponent.h"
#include "NCheckpointComponent.h"
#include "NDataComponent.h"
#include "NDefaultCreationCallbacks.h"
#include "TestValues.h"

namespace
{
// A component only the game's callback makes, as the game's own tags do.
class TestDoorComponent : public NDefinedComponent
{
	NRTTI_DECLARE(TestDoorComponent, NDefinedComponent)
};

// Data the owner keeps in a class of its own; the "Data" tag must reuse it.
class TestOwnData : public NDataComponent
{
	NRTTI_DECLARE(TestOwnData, NDataComponent)
};

// Every tag a callback was asked for, and whether the entity had a data component then.
std::vector<std::string> asked;
std::vector<bool> hadData;

// Tags as the process spells them: a name keeps the spelling it was first interned with.
std::vector<std::string> Tags(std::initializer_list<const char*> names)
{
	std::vector<std::string> tags;
	for (const char* name : names)
		tags.push_back(NHashedString(name).getString());
	return tags;
}

// The game's side: "Door" and "Probe" make a door component; everything is recorded.
NDefinedComponent* GameCreation(NEntity* entity, NHashedString tag)
{
	asked.push_back(tag.getString());
	hadData.push_back(entity->GetComponent<NDataComponent>() != nullptr);
	if (tag == NHashedString("Door") || tag == NHashedString("Probe"))
	{
		return entity->AddComponent<TestDoorComponent>();
	}
	return nullptr;
}

class DefinitionApplicator : public DefinitionWorld
{
protected:
	DefinitionApplicator()
	{
		asked.clear();
		hadData.clear();
	}

	static GenericData Variable(NEntity* entity, const char* name)
	{
		GenericData value;
		entity->GetComponent<NDataComponent>()->GetValue(NHashedString(name), value);
		return value;
	}

	static bool HasEvent(NDefinedComponent* component, const char* name)
	{
		return component->events.exists(NHashedString(name));
	}
};

TEST_F(DefinitionApplicator, SpellingsOfOneTagConfigureOneComponentInDocumentOrder)
{
	NEntity* entity = Entity();
	NDefinitionApplicator::ApplyDefinition(entity, NHashedString("Spellings.ndd"));

	EXPECT_EQ(entity->GetAllComponents().count, 3u);
	EXPECT_EQ(Variable(entity, "Coins"), IntValue(2));
	EXPECT_EQ(Variable(entity, "Keys"), IntValue(3));
	NCheckpointComponent* checkpoint = entity->GetComponent<NCheckpointComponent>();
	ASSERT_NE(checkpoint, nullptr);
	EXPECT_TRUE(HasEvent(checkpoint, "Reached"));
	EXPECT_TRUE(HasEvent(checkpoint, "Left"));
	EXPECT_NE(entity->GetComponent<NAllegianceComponent>(), nullptr);
}

TEST_F(DefinitionApplicator, TagsNoCallbackKnowsAreSkippedAndTheRestStillApply)
{
	// Between known tags: an unknown one, an event straight under the root and "Collect" (no engine
	// tag); "Loc", an engine tag, makes its component even from a node that adds nothing to it.
	NEntity* entity = Entity();
	NDefinitionApplicator::ApplyDefinition(entity, NHashedString("Skips.ndd"));
	EXPECT_EQ(entity->GetAllComponents().count, 3u);
	EXPECT_EQ(Variable(entity, "Before"), IntValue(1));
	EXPECT_NE(entity->GetComponent<NCheckpointComponent>(), nullptr);

	NDefinitionApplicator::AddCreationCallback(GameCreation);
	NDefinitionApplicator::ApplyDefinition(entity, NHashedString("Skips.ndd"));
	EXPECT_EQ(asked, Tags({"Nonsense", "Event", "Collect"}));
	EXPECT_EQ(entity->GetAllComponents().count, 3u);
}

TEST_F(DefinitionApplicator, AGameTagReachesTheLaterCallbackAndEachChildIsAppliedBeforeTheNext)
{
	NDefinitionApplicator::AddCreationCallback(GameCreation);
	NEntity* entity = Entity();
	NDefinitionApplicator::ApplyDefinition(entity, NHashedString("Order.ndd"));

	// "Data" is the engine's, so the game's callback never hears of it.
	EXPECT_EQ(asked, Tags({"Probe", "Probe", "Door"}));
	EXPECT_EQ(hadData, (std::vector<bool>{false, true, true}));
	TestDoorComponent* door = entity->GetComponent<TestDoorComponent>();
	ASSERT_NE(door, nullptr);
	EXPECT_TRUE(HasEvent(door, "Opened"));
	EXPECT_EQ(entity->GetAllComponents().count, 2u);
}

TEST_F(DefinitionApplicator, ExistingComponentsAreReusedAlsoOfADerivedClass)
{
	NEntity* entity = Entity();
	TestOwnData* own = entity->AddComponent<TestOwnData>();
	NCheckpointComponent* checkpoint = entity->AddComponent<NCheckpointComponent>();
	NDefinitionApplicator::ApplyDefinition(entity, NHashedString("Spellings.ndd"));

	EXPECT_EQ(entity->GetAllComponents().count, 3u);
	EXPECT_EQ(entity->GetComponent<NDataComponent>(), own);
	EXPECT_EQ(entity->GetComponent<NCheckpointComponent>(), checkpoint);
	GenericData coins;
	EXPECT_TRUE(own->GetValue(NHashedString("Coins"), coins));
	EXPECT_EQ(coins, IntValue(2));
}

TEST_F(DefinitionApplicator, CallbacksAreAskedInOrderPassingEmptyEntriesUntilOneAnswers)
{
	// A callback added twice is asked twice; an empty entry is passed over.
	NDefinitionApplicator::CreationCallbacks.clear();
	NDefinitionApplicator::AddCreationCallback(nullptr);
	NDefinitionApplicator::AddCreationCallback(GameCreation);
	NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
	NDefinitionApplicator::AddCreationCallback(GameCreation);
	NEntity* entity = Entity();

	NDefinedComponent* data = NDefinitionApplicator::GetComponent(entity, NHashedString("Data"));
	EXPECT_EQ(data, entity->GetComponent<NDataComponent>());
	EXPECT_EQ(asked, Tags({"Data"}));

	asked.clear();
	EXPECT_EQ(NDefinitionApplicator::GetComponent(entity, NHashedString("Unknown")), nullptr);
	EXPECT_EQ(asked, Tags({"Unknown", "Unknown"}));

	// Resolving applies nothing.
	NDefinedComponent* door = NDefinitionApplicator::GetComponent(entity, NHashedString("door"));
	ASSERT_NE(door, nullptr);
	EXPECT_EQ(door->events.count, 0u);
}

TEST_F(DefinitionApplicator, AMissingDefinitionLeavesTheEntityAsItWas)
{
	NEntity* entity = Entity();
	entity->AddComponent<NCheckpointComponent>();
	NDefinitionApplicator::ApplyDefinition(entity, NHashedString("Nowhere.ndd"));
	EXPECT_EQ(entity->GetAllComponents().count, 1u);
}
} // namespace
