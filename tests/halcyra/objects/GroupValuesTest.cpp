/*
 * Follows a named value from one group member to another by way of the GroupManager. SetData on a
 * GroupComponent puts the member's value into the manager under a name made of group and value
 * name, and GetData copies it from there into a member that already has the variable. Members do
 * not hear of a change by themselves: each test has to call GetData before it looks. The last test
 * takes the manager through the autosave on disk and back, which needs the full game fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "DefinitionXml.h"
#include "GroupComponent.h"
#include "GroupManager.h"
#include "HalcEntity.h"
#include "HalcyraGame.h"
#include "HalcyraGameFixture.h"
#include "NDataComponent.h"
#include "NEntityFactory.h"
#include "NFileHelpers.h"
#include "NSerialResource.h"
#include "NTickableManager.h"
#include "TestValues.h"

namespace
{
const NHashedString OPEN("open");

class GroupValues : public testing::Test
{
protected:
	void SetUp() override
	{
		NCore::Instance = &game;
		game.groupManager = new GroupManager();
	}

	void TearDown() override
	{
		// Undoes SetUp backwards: the members go while the manager and the game are still in
		// place, then the manager, then the instance.
		for (HalcEntity* member : members)
			delete member;
		delete game.groupManager;
		// The game is a field of the fixture and is destroyed after TearDown, so it must not be
		// left with a pointer to the deleted manager.
		game.groupManager = nullptr;
		NCore::Instance = nullptr;
		delete NTickableManager::Instance;
	}

	// A member of the group, with the variable "open" when it is given a value.
	HalcEntity* Member(const char* group, const GenericData* open = nullptr)
	{
		HalcEntity* member = new HalcEntity();
		// Listed at once, so that TearDown deletes it even when an assertion ends the test early.
		members.push_back(member);
		member->AddComponent<GroupComponent>()->ApplyDefinitionData(
		    DefinitionXml((std::string("<Group Name='") + group + "'/>").c_str()));
		NDataComponent* data = member->AddComponent<NDataComponent>();
		// Without a value the data component is still added but holds no "open", which is a
		// different case from an entity with no data component at all.
		if (open)
		{
			data->CreateMappedValue(OPEN);
			data->SetValue(OPEN, *open);
		}
		return member;
	}

	// Keeps an absent variable apart from one that holds an empty value: the first reads
	// "missing", the second whatever Describe makes of an empty GenericData.
	static std::string Open(HalcEntity* member)
	{
		GenericData value;
		if (!member->GetComponent<NDataComponent>()->GetValue(OPEN, value))
			return "missing";
		return Describe(value);
	}

	HalcyraGame game;
	std::vector<HalcEntity*> members;
};

TEST_F(GroupValues, AValueSetInAGroupReachesItsOtherMembersAlone)
{
	const GenericData yes = BoolValue(true);
	const GenericData no = BoolValue(false);
	HalcEntity* setter = Member("A", &yes);
	HalcEntity* sameGroup = Member("A", &no);
	HalcEntity* otherGroup = Member("B", &no);

	sameGroup->GetComponent<GroupComponent>()->GetData(OPEN);
	EXPECT_EQ(Open(sameGroup), Describe(no)) << "nothing set yet: unchanged";

	setter->GetComponent<GroupComponent>()->SetData(OPEN);
	sameGroup->GetComponent<GroupComponent>()->GetData(OPEN);
	otherGroup->GetComponent<GroupComponent>()->GetData(OPEN);
	EXPECT_EQ(Open(sameGroup), Describe(yes));
	EXPECT_EQ(Open(otherGroup), Describe(no)) << "another group keeps its own value";

	HalcEntity* without = Member("A");
	without->GetComponent<GroupComponent>()->GetData(OPEN);
	EXPECT_EQ(Open(without), "missing") << "a member without the variable is given none";
}

TEST_F(GroupValues, ClearForgetsEveryGroupsValues)
{
	const GenericData yes = BoolValue(true);
	const GenericData no = BoolValue(false);
	Member("A", &yes)->GetComponent<GroupComponent>()->SetData(OPEN);
	Member("B", &yes)->GetComponent<GroupComponent>()->SetData(OPEN);
	game.groupManager->Clear();
	// Made after the Clear with false, so a value of true left behind in group A would show when
	// it is read.
	HalcEntity* reader = Member("A", &no);
	reader->GetComponent<GroupComponent>()->GetData(OPEN);
	EXPECT_EQ(Open(reader), Describe(no));
	// The manager keeps the values of all groups in one data component of its own, so a count of 0
	// covers A and B together.
	EXPECT_EQ(game.groupManager->GetComponent<NDataComponent>()->variables.count, 0u);
}

TEST_F(GroupValues, AMemberWithoutTheVariableSharesAnEmptyValue)
{
	const GenericData yes = BoolValue(true);
	HalcEntity* holder = Member("A", &yes);
	Member("A")->GetComponent<GroupComponent>()->SetData(OPEN);
	holder->GetComponent<GroupComponent>()->GetData(OPEN);
	EXPECT_EQ(Open(holder), Describe(GenericData())) << "the empty value is written over true";

	// No definition and no data component here: where the member above stored an empty value, this
	// one must store nothing.
	HalcEntity* unnamed = new HalcEntity();
	members.push_back(unnamed);
	GroupComponent* group = unnamed->AddComponent<GroupComponent>();
	group->SetData(OPEN);
	GenericData stored;
	EXPECT_FALSE(game.groupManager->GetData(NHashedString(), OPEN, stored))
	    << "no data component: nothing stored";
}

// Interned names keep 255 bytes: compositions that differ only beyond them must still differ.
TEST_F(GroupValues, LongNamesNeverMergeTwoGroupsOrTwoValues)
{
	EXPECT_EQ(GroupManager::HashNames(NHashedString("A"), OPEN), NHashedString("GROUP_A_open"));
	// With "GROUP_" and the second underscore, 245 letters fill 252 bytes, so the last character
	// of "switch1" is byte 259. 249 letters put the "x" or "y" at byte 256, the first one past the
	// limit. In the third row the difference is at byte 408. Each name alone is under 255 bytes,
	// so the parts stay distinct when interned.
	const std::string longGroup(245, 'g');
	const std::string almost(249, 'h');
	const struct
	{
		std::string group1, name1, group2, name2;
	} cases[] = {
	    {longGroup, "switch1", longGroup, "switch2"},
	    {almost + "x", "open", almost + "y", "open"},
	    {std::string(200, 'a'), std::string(200, 'b') + "1", std::string(200, 'a'),
	     std::string(200, 'b') + "2"},
	};
	for (const auto& c : cases)
	{
		const NHashedString group1(c.group1.c_str()), name1(c.name1.c_str());
		const NHashedString group2(c.group2.c_str()), name2(c.name2.c_str());
		ASSERT_NE(GroupManager::HashNames(group1, name1), GroupManager::HashNames(group2, name2)) << c.name1;
		EXPECT_EQ(GroupManager::HashNames(group1, name1), GroupManager::HashNames(group1, name1))
		    << "found again";
		game.groupManager->SetData(group1, name1, IntValue(1));
		// If the two names merged, this write would replace the 1 and the read below would find 2.
		game.groupManager->SetData(group2, name2, IntValue(2));
		GenericData value;
		ASSERT_TRUE(game.groupManager->GetData(group1, name1, value));
		EXPECT_EQ(Describe(value), "int 1") << c.name1;
	}
}

using GroupManagerGL = HalcyraGameFixture;

// The autosave a checkpoint of an earlier run left: the group values as it saved them.
void WriteAutosaveWithGroupValue()
{
	HalcyraGame earlierRun;
	NCore::Instance = &earlierRun;
	GroupManager manager;
	manager.SetData(NHashedString("Gate"), OPEN, BoolValue(true));
	NEntityFactory::SaveEntity(&manager);
	NString path;
	ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
	ASSERT_TRUE(NSerialResource::GetInstance()->SaveToDisk(path.GetText()));
	// The resource is shared by the whole process. Emptied here, it leaves the file on disk as the
	// only place the started game can get the value from.
	NSerialResource::GetInstance()->Clear();
	// earlierRun ends with this function, so the instance must not go on pointing at it.
	NCore::Instance = nullptr;
}

TEST_F(GroupManagerGL, ComesBackFromTheAutosaveAtStartUpAndIsSavedWhenTheAssetsGo)
{
	// Has to come before StartGame, since the autosave is read during start-up.
	WriteAutosaveWithGroupValue();
	StartGame();
	ASSERT_NE(halcyra->groupManager, nullptr);
	GenericData value;
	ASSERT_TRUE(halcyra->groupManager->GetData(NHashedString("Gate"), OPEN, value));
	EXPECT_EQ(Describe(value), Describe(BoolValue(true)));

	halcyra->groupManager->SetData(NHashedString("Gate"), NHashedString("count"), IntValue(3));
	halcyra->DeleteAssets();
	EXPECT_EQ(halcyra->groupManager, nullptr);
	// The manager is gone, but what it saved stays in the serial resource under its GUID. The two
	// children are the restored "open" and the new "count"; a restored value saved twice would
	// make three.
	const NDefFileNode& saved = NSerialResource::GetInstance()->GetSerialData(GroupManager::GUID);
	EXPECT_EQ(saved.GetChildByName(NHashedString("Data")).Children.count, 2u)
	    << "both values, saved once more";
}
} // namespace
