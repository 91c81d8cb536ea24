#include <gtest/gtest.h>

#include <string>

#include "HalcyraGameFixture.h"
#include "NStreamMgr.h"
#include "Player.h"
#include "TestFiles.h"

// The tests' second campaign, "Meadow" (tests/data/testpack), put where the game lists campaigns:
// the per-user "Mods/" folder. Beside the game's own it makes two, and it starts into its one room.

namespace
{
class SecondCampaignGL : public HalcyraGameFixture
{
protected:
	void Start(bool withPack)
	{
		if (withPack)
			for (const char* name : {"Meadow.vdd", "Meadow.map"})
				WriteUserFile("Mods/", name, ReadBytes(std::string(HALCYRA_TEST_PACK) + name), "Quintarra");
		StartGame();
		EndSplash();
	}

	static std::string Campaigns()
	{
		NUtilVector<NString> listed;
		NStreamMgr::GetInstance()->ListFiles(listed, "*.vdd", false);
		std::string names;
		for (const NString& name : listed)
			names += std::string(name.GetText()) + " ";
		return names;
	}
};
} // namespace

TEST_F(SecondCampaignGL, WithoutThePackTheGameListsItsOwnCampaignAlone)
{
	Start(false);
	EXPECT_EQ(Campaigns(), "KRV.vdd ");
}

TEST_F(SecondCampaignGL, ThePackMakesTwoCampaignsAndStartsIntoItsOneRoom)
{
	Start(true);
	const std::string listed = Campaigns();
	EXPECT_NE(listed.find("KRV.vdd"), std::string::npos) << listed;
	EXPECT_NE(listed.find("Meadow.vdd"), std::string::npos) << listed;
	halcyra->OnSelectedCampaign("Meadow.vdd", false, true);
	EXPECT_STREQ(halcyra->campaignPrefix.GetText(), "MDW_");
	EXPECT_STREQ(halcyra->world.loadedMap.GetText(), "Meadow");
	EXPECT_TRUE(halcyra->world.HasRoom(0, 0));
	EXPECT_FALSE(halcyra->world.HasRoom(1, 0)) << "one room";
	EXPECT_TRUE(halcyra->world.overworld);
	ASSERT_NE(halcyra->player, nullptr);
	EXPECT_TRUE(halcyra->player->spawned);
}
