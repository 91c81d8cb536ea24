/*
 * Checks that handles, integer keys looked up in one shared table, resolve to their live object
 * and to null once it is deleted. An NEntity takes its key when it is constructed, by copy too,
 * and its record goes when it is deleted. The expected keys are exact numbers, so each test relies
 * on the fixture for a table that starts counting at 1. Some tests write NextKey, Instance or
 * bShutDown directly to reach wrap-around and shut-down states.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FreshHandleTable.h"
#include "NEntity.h"

using NHandleTest = FreshHandleTable;

TEST_F(NHandleTest, KeysCountUpFromOneAndAreNeverReused)
{
	NEntity* first = new NEntity();
	NEntity* second = new NEntity();
	EXPECT_EQ(first->GetHandle().GetKey(), 1u);
	EXPECT_EQ(second->GetHandle().GetKey(), 2u);
	delete first;
	NEntity third;
	EXPECT_EQ(third.GetHandle().GetKey(), 3u);
	// Key 1 belonged to the deleted object; since the third entity got 3 instead, an old handle
	// cannot reach a newer object.
	EXPECT_EQ((NRTTIBase*)NHandle(1), nullptr);
	EXPECT_EQ((NRTTIBase*)NHandle(2), second);
	EXPECT_EQ((NRTTIBase*)NHandle(3), &third);
	delete second;
}

TEST_F(NHandleTest, CopiedHandleResolvesToNullOnceTheObjectIsGone)
{
	NEntity* entity = new NEntity();
	NHandle copy = entity->GetHandle();
	EXPECT_EQ(copy.operator->(), entity);
	delete entity;
	EXPECT_EQ((NRTTIBase*)copy, nullptr);
	EXPECT_EQ(copy.operator->(), nullptr);
}

TEST_F(NHandleTest, NullAndUnissuedKeysResolveToNull)
{
	NEntity entity;
	const unsigned int keys[] = {0u, 2u, 1000u, UINT_MAX};
	for (unsigned int key : keys)
	{
		EXPECT_EQ(NHandleTable::GetInstance()->GetResource(key), nullptr) << key;
	}
	EXPECT_EQ((NRTTIBase*)NHandle(), nullptr);
}

TEST_F(NHandleTest, ResolvingMissingKeysAddsNoRecords)
{
	NEntity entity;
	// The result is dropped on purpose: if the look-up inserted a record or moved the counter, the
	// next entity would not get key 2.
	NHandle(77).operator->();
	NEntity next;
	EXPECT_EQ(next.GetHandle().GetKey(), 2u);
	EXPECT_EQ(NHandleTable::GetInstance()->GetResource(77), nullptr);
}

TEST_F(NHandleTest, CopiedObjectGetsItsOwnHandleAndAssignmentKeepsIt)
{
	NEntity source;
	NEntity copy(source);
	EXPECT_NE(copy.GetHandle().GetKey(), source.GetHandle().GetKey());
	EXPECT_EQ((NRTTIBase*)copy.GetHandle(), &copy);
	NEntity target;
	unsigned int targetKey = target.GetHandle().GetKey();
	target = source;
	EXPECT_EQ(target.GetHandle().GetKey(), targetKey);
	EXPECT_EQ((NRTTIBase*)source.GetHandle(), &source);
}

TEST_F(NHandleTest, WrappedCounterSkipsTheNullKeyAndLiveKeys)
{
	NEntity keyOne;
	NEntity keyTwo;
	// The last entity takes UINT_MAX and the counter wraps to 0, the null key; 1 and 2 are still
	// live, so the next free key is 3.
	NHandleTable::NextKey = UINT_MAX;
	NEntity last;
	NEntity wrapped;
	EXPECT_EQ(last.GetHandle().GetKey(), UINT_MAX);
	EXPECT_EQ(wrapped.GetHandle().GetKey(), 3u);
	const NEntity* expected[] = {&keyOne, &keyTwo, &wrapped, &last};
	for (const NEntity* entity : expected)
	{
		EXPECT_EQ((NRTTIBase*)entity->GetHandle(), entity);
	}
}

TEST_F(NHandleTest, TableDeletedAtShutDownLeavesOldKeysResolvingToNull)
{
	NEntity* survivor = new NEntity();
	NHandle handle = survivor->GetHandle();
	NHandleTable::bShutDown = true;
	delete NHandleTable::Instance;
	EXPECT_EQ(NHandleTable::Instance, nullptr);
	NHandleTable::bShutDown = false;
	EXPECT_EQ((NRTTIBase*)handle, nullptr);
	// The survivor's key has no record in a table made since, so its deletion must cope with
	// finding nothing to remove.
	delete survivor;
	EXPECT_EQ((NRTTIBase*)handle, nullptr);
}

TEST_F(NHandleTest, ObjectsOutlivingTheTableAtShutDownDoNotBringItBack)
{
	NEntity* survivor = new NEntity();
	NHandleTable::bShutDown = true;
	delete NHandleTable::Instance;
	delete survivor;
	EXPECT_EQ(NHandleTable::Instance, nullptr);
	NHandleTable::bShutDown = false;
}

TEST_F(NHandleTest, AnObjectMadeAfterTheTableWentLeavesTheNextTableAsItGoes)
{
	NHandleTable::bShutDown = true;
	delete NHandleTable::Instance;
	NEntity* later = new NEntity();
	const NHandle handle = later->GetHandle();
	ASSERT_EQ((NRTTIBase*)handle, later);
	// bShutDown is still true here, yet the record must go: skipping the removal on the flag alone
	// would leave the handle resolving to freed memory.
	delete later;
	EXPECT_EQ((NRTTIBase*)handle, nullptr) << "never the freed object";
}

// Keys a slot count apart share one slot of the recent look-ups: each still resolves to its own
// object while it lives, whichever came last, and to null once gone; the null key stays null when
// the first slot holds a live key.
TEST_F(NHandleTest, KeysSharingARecentSlotResolveToTheirOwnObjects)
{
	const unsigned int apart = NHandleSlots::SlotCount;
	const unsigned int keys[] = {1u, 1u + apart, 1u + 2u * apart, apart};
	NEntity* entities[4] = {};
	for (int i = 0; i < 4; ++i)
	{
		NHandleTable::NextKey = keys[i];
		entities[i] = new NEntity();
		ASSERT_EQ(entities[i]->GetHandle().GetKey(), keys[i]);
	}
	EXPECT_EQ(NHandleTable::GetInstance()->GetResource(0), nullptr);
	// Index 1 goes first, though index 2 was made after it; the look-ups then visit index 2 last
	// of the three sharing keys, just before it is deleted itself.
	const int deletionOrder[] = {1, 2, 0, 3};
	for (int deleted : deletionOrder)
	{
		delete entities[deleted];
		// Null doubles as the expected result for this key in the checks below.
		entities[deleted] = nullptr;
		for (int i = 0; i < 4; ++i)
		{
			EXPECT_EQ((NRTTIBase*)NHandle(keys[i]), entities[i]) << "key " << keys[i] << " after deleting " << deleted;
		}
	}
}
