#include <gtest/gtest.h>

#include "NDeleteComponent.h"
#include "NEntity.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"

TEST(NDeleteComponentTest, ARequestRecordsItsModeAndHidesTheEntityUnlessItIsRefused)
{
	struct Case
	{
		const char* what;
		bool deletable;
		EDeletionMode requested;
		EDeletionMode recorded;
		bool hidden;
	};
	const Case cases[] = {
	    {"plain deletion", true, EDeletionMode_Delete, EDeletionMode_Delete, true},
	    {"dead for good", true, EDeletionMode_Dead, EDeletionMode_Dead, true},
	    {"no request", true, EDeletionMode_None, EDeletionMode_None, false},
	    {"not deletable", false, EDeletionMode_Dead, EDeletionMode_None, false},
	};
	for (const Case& c : cases)
	{
		NEntity entity;
		NRenderableInterface body;
		entity.AddComponent<NRenderableComponent>()->AddRenderable(&body, NHashedString("Body"));
		NDeleteComponent* deletion = entity.AddComponent<NDeleteComponent>();
		deletion->deletable = c.deletable;
		deletion->TryDelete(c.requested, NDefFileNode::GetDummyNode());
		EXPECT_EQ(deletion->mode, c.recorded) << c.what;
		EXPECT_EQ(body.visible, !c.hidden) << c.what;
	}
}

TEST(NDeleteComponentTest, AHalfDeadRequestKeepsACopyOfItsNodeAndALaterRequestReplacesTheMode)
{
	NEntity entity;
	NDeleteComponent* deletion = entity.AddComponent<NDeleteComponent>();
	NDefFileNode session;
	session.Name = NHashedString("SessionGUID");
	session.Pairs[NHashedString("SessionGUID")] = "0000beef";
	deletion->TryDelete(EDeletionMode_HalfDead, session);
	session.Pairs[NHashedString("SessionGUID")] = "changed";
	EXPECT_EQ(deletion->mode, EDeletionMode_HalfDead);
	EXPECT_EQ(deletion->halfDeadNode.Name, NHashedString("SessionGUID"));
	EXPECT_STREQ(deletion->halfDeadNode.GetKeyValue(NHashedString("SessionGUID")).GetText(), "0000beef");
	deletion->TryDelete(EDeletionMode_Delete, NDefFileNode::GetDummyNode());
	EXPECT_EQ(deletion->mode, EDeletionMode_Delete);
}
