/*
 * Tests how entities are built from definitions and combined with what the store holds under their
 * GUIDs, and how they are saved back. The fixture provides a store, a game whose half-dead answer
 * can be set, and entities carrying two recording components. Those components append to one
 * shared list, so a test can compare the exact order of loads and PostLoads. The tests go from
 * deciding whether an entity may exist, through building it and a round trip over a file, to
 * component order and saving.
 */
#include <string>
#include <vector>

#include "DefinitionWorld.h"
#include "DefinitionXml.h"
#include "NDataComponent.h"
#include "NEntityFactory.h"
#include "NGUIDComponent.h"
#include "NodeDump.h"
#include "SaveBytes.h"
#include "TempFolder.h"
#include "TestValues.h"

namespace
{
// Gives BuildEntity a concrete class to create; it adds nothing to NEntity but its run-time type.
class TestEntity : public NEntity
{
	NRTTI_DECLARE(TestEntity, NEntity)
};

// What the test's serial components were asked, in order.
std::vector<std::string> calls;

// A serial component that notes every load and PostLoad, and saves what it is told to.
template <const char* Name> class TestSerial : public NSerialComponent
{
public:
	void ApplyDefinitionData(const NDefFileNode& node) override
	{
		// A component without a stored node is still asked to load, but with a dummy node. The two
		// cases get different texts, so a test can tell them apart.
		calls.push_back(std::string("load ") + Name + (node.isDummy ? " (dummy)" : " " + NodeDump(node)));
	}
	void PostLoad() override { calls.push_back(std::string("post ") + Name); }
	NHashedString GetSerialDataTag() override { return NHashedString(Name); }
	void CollateSerialData(NDefFileNode& node) override
	{
		// With an empty text the node is left untouched, which stands for a component that has
		// nothing to save.
		if (!saved.empty())
		{
			// The value comes first and the key second.
			node.Pairs.insert(NString(saved.c_str()), NHashedString("Saved"));
		}
	}
	std::string saved;
};

// The names are arrays at namespace scope because a string literal cannot be a template argument
// for a const char* parameter.
constexpr char FirstName[] = "First";
constexpr char SecondName[] = "Second";

class FirstSerial : public TestSerial<FirstName>
{
	// The declared parent is NSerialComponent, not TestSerial, since the template declares no
	// run-time type of its own.
	NRTTI_DECLARE(FirstSerial, NSerialComponent)
};

class SecondSerial : public TestSerial<SecondName>
{
	NRTTI_DECLARE(SecondSerial, NSerialComponent)
};

class EntityFactory : public DefinitionWorld
{
protected:
	// The list is a global that outlives a test, while the fixture is constructed anew for each
	// one, so the clearing belongs here.
	EntityFactory() { calls.clear(); }

	// An entity with an identifier and the two test serial components.
	NEntity* Identified(unsigned int guid)
	{
		// Both serial components are added here, so a PostBuildEntity call on the result notes two
		// PostLoads.
		NEntity* entity = Entity();
		entity->AddComponent<NGUIDComponent>()->SetGUID(guid);
		entity->AddComponent<FirstSerial>();
		entity->AddComponent<SecondSerial>();
		return entity;
	}

	static GenericData Variable(NEntity* entity, const char* name)
	{
		GenericData value;
		entity->GetComponent<NDataComponent>()->GetValue(NHashedString(name), value);
		return value;
	}
};

TEST_F(EntityFactory, StoredDeleteNodesDecideWhetherAnEntityIsBuiltTheLastOneWinning)
{
	struct Case
	{
		const char* what;
		const char* definition;
		// Pairs of a GUID and the XML of the children stored under it.
		std::vector<std::pair<unsigned int, const char*>> stored;
		// The answer the game gives when it is asked about a half-dead node.
		bool allowHalfDead;
		bool allowed;
		// How often the game is asked. A node that is also Dead does not ask, but a half-dead node
		// does, even if a later Dead node overrules the answer.
		size_t hookCalls;
	};
	// Nodes are weighed in order and the last verdict stands. With Dead then HalfDead, the first
	// refuses, the second asks the game, which allows, and the result is true after one call. In
	// the reverse order the game is asked first and the Dead node then refuses, again after one
	// call. The same order runs across GUID nodes: 0x1B dead followed by 0x1C half dead ends as
	// allowed. Data under 0xFFFFFFFF does not count for a GUID node that lacks its key.
	const Case cases[] = {
	    {"nothing stored", "Coin.ndd", {}, false, true, 0},
	    {"dead in capitals", "Coin.ndd", {{0x1A, "<Delete Dead='TRUE'/>"}}, false, false, 0},
	    {"not dead", "Coin.ndd", {{0x1A, "<Delete Dead='false'/>"}}, false, true, 0},
	    {"only true counts", "Coin.ndd", {{0x1A, "<Delete Dead='yes'/>"}}, false, true, 0},
	    {"half dead, refused", "Coin.ndd", {{0x1A, "<Delete HalfDead='true'/>"}}, false, false, 1},
	    {"half dead, allowed", "Coin.ndd", {{0x1A, "<Delete HalfDead='True'/>"}}, true, true, 1},
	    {"dead outweighs half dead",
	     "Coin.ndd",
	     {{0x1A, "<Delete Dead='true' HalfDead='true'/>"}},
	     true,
	     false,
	     0},
	    {"a later half dead wins",
	     "Coin.ndd",
	     {{0x1A, "<Delete Dead='true'/><Delete HalfDead='true'/>"}},
	     true,
	     true,
	     1},
	    {"a later dead wins",
	     "Coin.ndd",
	     {{0x1A, "<Delete HalfDead='true'/><Delete Dead='true'/>"}},
	     true,
	     false,
	     1},
	    {"only Delete nodes count", "Coin.ndd", {{0x1A, "<Data Dead='true'/>"}}, false, true, 0},
	    {"another entity's death", "Coin.ndd", {{0x1B, "<Delete Dead='true'/>"}}, false, true, 0},
	    {"the first GUID", "TwoGuids.ndd", {{0x1B, "<Delete Dead='true'/>"}}, false, false, 0},
	    {"the last GUID", "TwoGuids.ndd", {{0x1C, "<Delete Dead='true'/>"}}, false, false, 0},
	    {"a GUID node without the key",
	     "TwoGuids.ndd",
	     {{0xFFFFFFFF, "<Delete Dead='true'/>"}},
	     false,
	     true,
	     0},
	    {"across GUID nodes",
	     "TwoGuids.ndd",
	     {{0x1B, "<Delete Dead='true'/>"}, {0x1C, "<Delete HalfDead='true'/>"}},
	     true,
	     true,
	     1},
	    {"no definition", "Nowhere.ndd", {}, false, true, 0},
	};
	for (const Case& c : cases)
	{
		// Store, recorded nodes and answer are reset for each case, or a Delete node from an
		// earlier one would still decide.
		Store().Clear();
		game.halfDeadNodes.clear();
		game.allowHalfDead = c.allowHalfDead;
		for (const auto& [guid, children] : c.stored)
		{
			Store().SetSerialData(guid, SavedNode(children));
		}
		EXPECT_EQ(NEntityFactory::AllowEntityCreation(NHashedString(c.definition)), c.allowed) << c.what;
		// Fatal, because the first recorded node is read below.
		ASSERT_EQ(game.halfDeadNodes.size(), c.hookCalls) << c.what;
		if (c.hookCalls > 0)
		{
			EXPECT_EQ(game.halfDeadNodes[0].Name, NHashedString("Delete")) << c.what;
		}
	}
}

TEST_F(EntityFactory, ABuiltEntityGetsItsDefinitionThenItsStoredState)
{
	// 0x1A is the GUID that Coin.ndd gives its entity. The stored data names Collected alone, so
	// the 5 expected for Value has to come from the definition.
	Store().SetSerialData(0x1A, SavedNode("<Data><Datum Name='Collected' Type='Bool' Value='true'/></Data>"));
	TestEntity* coin = Keep(NEntityFactory::BuildEntity<TestEntity>(NHashedString("Coin.ndd"), NHandle()));
	ASSERT_NE(coin, nullptr);
	EXPECT_EQ(coin->GetComponent<NGUIDComponent>()->GetGUID(), 0x1Au);
	EXPECT_EQ(Variable(coin, "Collected"), BoolValue(true));
	EXPECT_EQ(Variable(coin, "Value"), IntValue(5));

	// This replaces the stored data, so the same definition that was just built now yields null.
	Store().SetSerialData(0x1A, SavedNode("<Delete Dead='true'/>"));
	EXPECT_EQ(NEntityFactory::BuildEntity<TestEntity>(NHashedString("Coin.ndd"), NHandle()), nullptr);
}

// The whole road: saved into the store, written to the file, read back by a new run's store and
// applied to the entity built again from its definition.
TEST_F(EntityFactory, AnEntitySavedAndWrittenComesBackAsItWasSaved)
{
	TempFolder folder;
	const std::string path = folder.File("autosave.nsd");
	NEntity* coin = Keep(NEntityFactory::BuildEntity<TestEntity>(NHashedString("Coin.ndd"), NHandle()));
	coin->GetComponent<NDataComponent>()->SetValue(NHashedString("Collected"), BoolValue(true));
	// The state is saved before the entity is deleted, and the file is written from the store, not
	// from the entity.
	NEntityFactory::SaveEntity(coin);
	Delete(coin);
	ASSERT_TRUE(Store().SaveToDisk(path.c_str()));

	// A fresh store object holds nothing, so a Collected of true after this point can only have
	// come through the file.
	delete NSerialResource::Instance;
	NSerialResource::Instance = new NSerialResource();
	Store().LoadFromDisk(path.c_str());
	coin = Keep(NEntityFactory::BuildEntity<TestEntity>(NHashedString("Coin.ndd"), NHandle()));
	EXPECT_EQ(Variable(coin, "Collected"), BoolValue(true));
	EXPECT_EQ(Variable(coin, "Value"), IntValue(5));
}

TEST_F(EntityFactory, EveryComponentLoadsBeforeAnyFinishesAndEachFinishesOnce)
{
	// Components go in the order of their class names' ids, which is no alphabetical order.
	const bool firstGoesFirst = FirstSerial::StaticGetClassName() < SecondSerial::StaticGetClassName();
	// Puts two expected entries in the order the components run. If Second has the lower id, "post
	// First" and "post Second" come back swapped.
	auto inOrder = [firstGoesFirst](const std::string& first, const std::string& second)
	{
		return firstGoesFirst ? std::vector<std::string>{first, second}
		                      : std::vector<std::string>{second, first};
	};
	const std::vector<std::string> posts = inOrder("post First", "post Second");
	// First gets the node with Saved='1', although a second First node with '2' is stored as well:
	// the first match is used. Second has no node and gets the dummy.
	std::vector<std::string> loads =
	    inOrder("load First " + NodeDump(DefinitionXml("<First Saved='1'/>")), "load Second (dummy)");
	// Appending the posts after both loads is what states the rule: with First leading, the list
	// is load First, load Second, post First, post Second.
	loads.insert(loads.end(), posts.begin(), posts.end());
	struct Case
	{
		const char* what;
		bool stored;
		// Hides the global list inside this struct only; the comparison below sets the global
		// against this member.
		std::vector<std::string> calls;
	};
	// With nothing stored under the GUID the components are not even given a dummy, so the
	// PostLoads stand alone.
	const Case cases[] = {
	    {"nothing stored", false, posts},
	    {"a node for one of them", true, loads},
	};
	for (const Case& c : cases)
	{
		Store().Clear();
		if (c.stored)
		{
			Store().SetSerialData(7, SavedNode("<First Saved='1'/><First Saved='2'/>"));
		}
		NEntity* entity = Identified(7);
		// Drops whatever was noted before the call under test, including the previous case's
		// entries.
		calls.clear();
		NEntityFactory::PostBuildEntity(entity, NHashedString("None.ndd"), NHandle());
		EXPECT_EQ(calls, c.calls) << c.what;
	}

	// Without an identifier nothing loads, and still everything finishes.
	NEntity* anonymous = Entity();
	anonymous->AddComponent<FirstSerial>();
	calls.clear();
	NEntityFactory::PostBuildEntity(anonymous, NHashedString("None.ndd"), NHandle());
	EXPECT_EQ(calls, std::vector<std::string>{"post First"});
}

TEST_F(EntityFactory, SavingStoresWhatTheComponentsWroteEvenNothing)
{
	NEntity* entity = Identified(9);
	entity->GetComponent<FirstSerial>()->saved = "1";
	// A look-up by the base class must not save a component twice.
	ASSERT_NE(entity->GetComponent<NSerialComponent>(), nullptr);
	// Second has written nothing and therefore leaves no child node behind.
	NEntityFactory::SaveEntity(entity);
	EXPECT_EQ(NodeDump(Store().GetSerialData(9)), NodeDump(SavedNode("<First Saved='1'/>")));

	// Saving again must replace the earlier node: the GUID stays known, but its node is now empty
	// rather than still holding Saved='1'.
	entity->GetComponent<FirstSerial>()->saved = "";
	NEntityFactory::SaveEntity(entity);
	EXPECT_TRUE(Store().HasSerialData(9));
	EXPECT_EQ(NodeDump(Store().GetSerialData(9)), NodeDump(NDefFileNode()));

	// An entity without a GUID and a null entity are both accepted and store nothing, not even
	// under 0xFFFFFFFF.
	NEntity* anonymous = Entity();
	anonymous->AddComponent<FirstSerial>()->saved = "1";
	NEntityFactory::SaveEntity(anonymous);
	NEntityFactory::SaveEntity(nullptr);
	EXPECT_TRUE(Store().HasSerialData(9));
	EXPECT_FALSE(Store().HasSerialData(0xFFFFFFFF));
}
} // namespace
