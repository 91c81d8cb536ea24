#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HalcEntity.h"
#include "HalcyraGameFixture.h"
#include "NEntityFactory.h"
#include "NLogicCore.h"
#include "NSerialResource.h"
#include "NStreamMgr.h"
#include "Player.h"
#include "SpeedrunComponent.h"

// The game's speedrun answers: an entity deleted "semiperm" stays away for the rest of the speedrun
// session it went in (the real entity factory asks the game before it builds the crate again), and
// the ghost commands are there but change nothing yet.

namespace
{
const NHashedString CRATE("Crate.ndd");
const unsigned int CRATE_GUID = 0x5001;

class HalfDeadEntitiesGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		StartGame();
		EndSplash();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_FLOW_DEFINITIONS);
		speedrun = halcyra->player->GetComponent<SpeedrunComponent>();
		ASSERT_NE(speedrun, nullptr);
	}

	void TearDown() override
	{
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_FLOW_DEFINITIONS);
		HalcyraGameFixture::TearDown();
	}

	// Builds the crate, deletes it half-dead by script and clears the room, which saves it.
	void DeleteCrateHalfDead()
	{
		HalcEntity* crate = NEntityFactory::BuildEntity<HalcEntity>(CRATE, NHandle());
		ASSERT_NE(crate, nullptr);
		halcyra->dynamicEntities.push(crate);
		NLogicCore::Action("delete self semiperm", crate->GetHandle(), NHandle());
		halcyra->ClearDynamicEntities(false);
	}

	// The session the store holds for the crate.
	static std::string StoredSession()
	{
		const NDefFileNode& deletion =
		    NSerialResource::GetInstance()->GetSerialData(CRATE_GUID).GetChildByName(NHashedString("Delete"));
		return deletion.GetChildByName(NHashedString("SessionGUID"))
		    .GetKeyValue(NHashedString("SessionGUID"))
		    .GetText();
	}

	SpeedrunComponent* speedrun = nullptr;
};

TEST_F(HalfDeadEntitiesGL, AnEntityHalfDeletedInTheRunningSessionComesBackInTheNextOnly)
{
	speedrun->RollGUID();
	ASSERT_NE(speedrun->sessionGUID, 0u);
	EXPECT_EQ(halcyra->HACK_GetSessionGUID(), speedrun->sessionGUID);
	DeleteCrateHalfDead();
	char expected[16];
	snprintf(expected, sizeof(expected), "%08x", speedrun->sessionGUID);
	ASSERT_EQ(StoredSession(), expected);
	EXPECT_FALSE(NEntityFactory::AllowEntityCreation(CRATE)) << "the same session";
	EXPECT_EQ(NEntityFactory::BuildEntity<HalcEntity>(CRATE, NHandle()), nullptr);

	speedrun->RollGUID();
	EXPECT_TRUE(NEntityFactory::AllowEntityCreation(CRATE)) << "a new session";
}

TEST_F(HalfDeadEntitiesGL, WithoutASpeedrunComponentOrAStoredSessionTheEntityComesBack)
{
	speedrun->RollGUID();
	DeleteCrateHalfDead();
	Player* player = halcyra->player;
	halcyra->player = nullptr;
	EXPECT_TRUE(NEntityFactory::AllowEntityCreation(CRATE)) << "no player, no speedrun component";
	EXPECT_EQ(halcyra->HACK_GetSessionGUID(), 0u);
	halcyra->player = player;

	const struct
	{
		const char* what;
		bool sessionChild;
	} cases[] = {
	    {"no session child", false},
	    {"a session child without its key", true},
	};
	for (const auto& c : cases)
	{
		NDefFileNode stored;
		NDefFileNode& deletion = stored.AddChild();
		deletion.Name = NHashedString("Delete");
		deletion.Pairs.insert(NString("true"), NHashedString("HalfDead"));
		if (c.sessionChild)
			deletion.AddChild().Name = NHashedString("SessionGUID");
		NSerialResource::GetInstance()->SetSerialData(CRATE_GUID, stored);
		EXPECT_TRUE(NEntityFactory::AllowEntityCreation(CRATE)) << c.what;
		EXPECT_TRUE(halcyra->HACK_AllowHalfDeadEntityCreation(deletion)) << c.what;
	}
}
} // namespace

namespace
{
class SpeedrunCommandsGL : public HalcyraGameFixture
{
};

// The ghost and course-power commands are known developer commands that change nothing yet.
TEST_F(SpeedrunCommandsGL, TheGhostAndCoursePowerCommandsAreKnownAndInert)
{
	StartGame();
	EndSplash();
	SpeedrunComponent* speedrun = halcyra->player->GetComponent<SpeedrunComponent>();
	speedrun->onCourse = true;
	speedrun->GrantEquipment("20002");
	for (const char* name : {"saveghost", "loadghost", "speedrunclear", "clearspeedrun"})
	{
		const auto* entry = halcyra->consoleCommands.find(NHashedString(name));
		ASSERT_NE(entry, nullptr) << name;
		EXPECT_TRUE(entry->entry.value.devOnly) << name;
		EXPECT_EQ(entry->entry.value.help, NHashedString("")) << name;
		halcyra->consoleCommand(name);
		EXPECT_TRUE(speedrun->onCourse) << name;
		EXPECT_EQ(speedrun->equipment.count, 1u) << name;
	}
}
} // namespace
