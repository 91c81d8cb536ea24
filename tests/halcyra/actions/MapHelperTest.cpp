/*
 * Runs the action on entities with and without a linked GUID, then reads the count back from two
 * places: the actor's data component and the save store. Instance() and Invalidate() set up and
 * trigger a run, and SavedDatums() turns a saved node into short strings that can be compared
 * whole. The store is shared by the whole process, so the fixture empties it around every test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "DefinitionXml.h"
#include "GameScriptWorld.h"
#include "NDataComponent.h"
#include "NGUIDComponent.h"
#include "NLogicCore.h"
#include "NSerialResource.h"
#include "TestValues.h"

// "invalidatemaphelper" counts one more taken item of the acting entity: in its own variable and,
// for the four linked instances, in the others' saved data.

namespace
{
// These have to equal the GUIDs that the action itself links. An instance with another GUID, such
// as 0x12345678 below, leaves the store untouched.
constexpr unsigned int FIRST = 0x2d3cdf64;
constexpr unsigned int SECOND = 0x327eb074;
constexpr unsigned int THIRD = 0x7aad9576;
constexpr unsigned int FOURTH = 0x5ad065e0;

class MapHelperTest : public GameScriptWorld
{
protected:
	// Clearing on both sides keeps saved nodes from passing between this test and its neighbours.
	// The destructor's clear runs before the base class takes the game environment down.
	MapHelperTest() { Store()->Clear(); }
	~MapHelperTest() override { Store()->Clear(); }

	static NSerialResource* Store() { return NSerialResource::GetInstance(); }

	// A linked instance, or any other one.
	NEntity* Instance(unsigned int guid)
	{
		// No data component is added here. A test that reads the actor's own count adds one
		// itself; the saved counts of the other instances change without it.
		NEntity* entity = Entity();
		entity->AddComponent<NGUIDComponent>()->SetGUID(guid);
		return entity;
	}

	static void Invalidate(NEntity* entity)
	{
		NLogicCore::Action(NString("invalidatemaphelper"), entity->GetHandle(), NHandle());
	}

	// "Type Value" of each "MapHelperInvalidated" datum of each "Data" child of the saved node.
	static std::vector<std::string> SavedDatums(unsigned int guid)
	{
		// Every matching datum is listed in node order, so a duplicate shows up as an extra entry
		// instead of hiding behind the first. The type is included because a rewritten datum must
		// also become an int.
		std::vector<std::string> datums;
		for (const NDefFileNode& data : Store()->GetSerialData(guid).Children)
		{
			if (!(data.Name == NHashedString("Data")))
				continue;
			for (const NDefFileNode& datum : data.Children)
			{
				if (datum.GetKeyValue(NHashedString("Name")) ^ "MapHelperInvalidated")
					datums.push_back(std::string(datum.GetKeyValue(NHashedString("Type")).GetText()) + " " +
					                 datum.GetKeyValue(NHashedString("Value")).GetText());
			}
		}
		return datums;
	}
};

TEST_F(MapHelperTest, TheOtherLinkedInstancesCountTogether)
{
	NEntity* second = Instance(SECOND);
	NDataComponent* data = second->AddComponent<NDataComponent>();
	Invalidate(second);
	for (const unsigned int other : {FIRST, THIRD, FOURTH})
		EXPECT_EQ(SavedDatums(other), std::vector<std::string>{"int 1"}) << std::hex << other;
	EXPECT_FALSE(Store()->HasSerialData(SECOND)) << "its own count lives in its variable";
	EXPECT_EQ(Describe(data->variables[NHashedString("MapHelperInvalidated")]), "int 1");

	// The second run has to raise the datum that the first one made. Appending another would give
	// two entries and fail the comparison with a single "int 2".
	Invalidate(second);
	for (const unsigned int other : {FIRST, THIRD, FOURTH})
		EXPECT_EQ(SavedDatums(other), std::vector<std::string>{"int 2"}) << std::hex << other;
	EXPECT_EQ(Describe(data->variables[NHashedString("MapHelperInvalidated")]), "int 2");
	EXPECT_FALSE(Store()->GetSerialData(FIRST).isDummy) << "a real node, saved with the rest";
}

// One run over what the save store already held for the first linked instance.
TEST_F(MapHelperTest, SavedDatumsAreRewritten)
{
	// The old value is read as an integer and raised by one: true counts as 1 and gives 2, while
	// FALSE, text and a missing value count as 0 and give 1. A number too large for an int is held
	// at 2147483647 and stays there. Where the "Data" child or the datum is absent, it is created
	// with 1.
	const struct
	{
		const char* saved;
		std::vector<std::string> after;
	} cases[] = {
	    {"<E/>", {"int 1"}},
	    {"<E><Data/></E>", {"int 1"}},
	    {"<E><Data><Datum Name='Other' Type='int' Value='4'/></Data></E>", {"int 1"}},
	    {"<E><Data><Datum Name='MapHelperInvalidated' Type='bool' Value='true'/></Data></E>", {"int 2"}},
	    {"<E><Data><Datum Name='MapHelperInvalidated' Type='bool' Value='FALSE'/></Data></E>", {"int 1"}},
	    {"<E><Data><Datum Name='maphelperinvalidated' Type='int' Value='7'/></Data></E>", {"int 8"}},
	    {"<E><Data><Datum Name='MapHelperInvalidated' Type='int' Value='gem'/></Data></E>", {"int 1"}},
	    {"<E><Data><Datum Name='MapHelperInvalidated' Type='int'/></Data></E>", {"int 1"}},
	    {"<E><Data><Datum Name='MapHelperInvalidated' Type='int' Value='99999999999'/></Data></E>",
	     {"int 2147483647"}},
	    {"<E><Data><Datum Name='MapHelperInvalidated' Type='int' Value='2147483647'/></Data></E>",
	     {"int 2147483647"}},
	    // Only the last datum of the name counts; every "Data" child gets its own.
	    {"<E><Data><Datum Name='MapHelperInvalidated' Type='int' Value='3'/>"
	     "<Datum Name='MapHelperInvalidated' Type='int' Value='5'/></Data></E>",
	     {"int 3", "int 6"}},
	    {"<E><Data><Datum Name='MapHelperInvalidated' Type='int' Value='3'/></Data><Data/></E>",
	     {"int 4", "int 1"}},
	};
	for (const auto& c : cases)
	{
		// The previous case also wrote to the other linked instances, so the whole store is
		// emptied, not just the first node.
		Store()->Clear();
		Store()->SetSerialData(FIRST, DefinitionXml(c.saved));
		// The fourth instance acts because an actor's own saved node is not written; the first is
		// then one of the others.
		Invalidate(Instance(FOURTH));
		EXPECT_EQ(SavedDatums(FIRST), c.after) << c.saved;
	}
}

TEST_F(MapHelperTest, OnlyTheLinkedInstancesTouchTheStore)
{
	const NDefFileNode kept = DefinitionXml("<E><Delete Dead='true'/></E>");
	Store()->SetSerialData(FIRST, kept);
	// Neither an unlinked GUID nor an entity without one may add a datum to the first node or
	// create nodes for the rest.
	NEntity* loner = Instance(0x12345678);
	Invalidate(loner);
	Invalidate(Entity());
	EXPECT_TRUE(SavedDatums(FIRST).empty());
	for (const unsigned int other : {SECOND, THIRD, FOURTH, 0x12345678u})
		EXPECT_FALSE(Store()->HasSerialData(other)) << std::hex << other;
	// Other children of the saved node stay as they were.
	Invalidate(Instance(THIRD));
	const NDefFileNode& saved = Store()->GetSerialData(FIRST);
	// The two children are the "Delete" node that was already there, still first, and the "Data"
	// node added after it.
	ASSERT_EQ(saved.Children.count, 2u);
	EXPECT_TRUE(saved.Children[0].Name == NHashedString("Delete"));
}

TEST_F(MapHelperTest, TheOwnVariableStartsAtZeroAndStopsAtTheLargestInt)
{
	// This entity has no GUID, so the variable is the only place its count can go.
	NDataComponent* data = Entity()->AddComponent<NDataComponent>();
	NEntity* entity = data->owner;
	const NHashedString name("MapHelperInvalidated");
	Invalidate(entity);
	EXPECT_EQ(Describe(data->variables[name]), "int 1");
	// One more than INT_MAX would overflow, so the count has to stay at 2147483647.
	data->variables[name] = IntValue(INT_MAX);
	Invalidate(entity);
	EXPECT_EQ(Describe(data->variables[name]), "int 2147483647");
}
} // namespace
