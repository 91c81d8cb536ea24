#include <gtest/gtest.h>

#include "HalcyraGameFixture.h"
#include "ItemLocationTable.h"
#include "NDefMgr.h"
#include "NStreamMgr.h"
#include "Randomization.h"

// The randomizer's rewriting of definitions as the cache loads them, installed by the game's asset
// creation: what the cache held before is never passed to it; every later first load is, once. The
// randomizer counts each file with its marks that it is given.

namespace
{
class DefinitionDelegateGL : public HalcyraGameFixture
{
protected:
	void SetUp() override { NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_RANDOMIZER_DEFINITIONS); }
	void TearDown() override
	{
		NDefMgr::GetInstance()->Clear();
		NDefMgr::GetInstance()->Delegate = nullptr;
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_RANDOMIZER_DEFINITIONS);
		HalcyraGameFixture::TearDown();
	}

	static void Load(const char* digits)
	{
		NDefMgr::GetInstance()->GetDefMapRef(NHashedString(ItemLocationTable::FileName(digits).GetText()));
	}
};
} // namespace

TEST_F(DefinitionDelegateGL, OnlyFirstLoadsAfterTheAssetsPassTheRandomizer)
{
	NDefMgr::GetInstance()->Delegate = nullptr;
	Load("a0000001");
	StartGame();
	EXPECT_EQ(NDefMgr::GetInstance()->Delegate, Randomization::DelegateTarget);
	const int before = Randomization::TotalGrants;
	Load("a0000001");
	EXPECT_EQ(Randomization::TotalGrants, before) << "cached before the delegate was there";
	Load("a0000002");
	EXPECT_EQ(Randomization::TotalGrants, before + 1);
	Load("a0000002");
	EXPECT_EQ(Randomization::TotalGrants, before + 1) << "once";
}
