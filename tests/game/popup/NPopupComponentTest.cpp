/*
 * Checks the pop-up message queue without drawing anything: how opacity follows the time the head
 * message has left, how ticks age and remove messages, and that the component works without a
 * usable backdrop. A queued message starts with five seconds, and the tests read or overwrite
 * timeLeft directly instead of waiting.
 */
#include <gtest/gtest.h>

#include "DefinitionWorld.h"
#include "NPopupBackdrop.h"
#include "NPopupComponent.h"

namespace
{
using NPopupComponentTest = DefinitionWorld;

TEST_F(NPopupComponentTest, TheHeadFadesInOverItsFirstHalfSecondAndOutOverItsLast)
{
	NPopupComponent* popup = Entity()->AddComponent<NPopupComponent>();
	EXPECT_EQ(popup->GetOpacity(), 0.0f) << "nothing queued";
	popup->QueueMessage(NString("Found the lamp"));
	// Both ramps last 0.5 s: at 4.75 the message is 0.25 s old, so 0.25 / 0.5 = 0.5, and 0.25 s
	// before the end gives 0.5 again. Times outside 0 to 5 must give 0, not a negative opacity.
	const struct
	{
		float timeLeft;
		float opacity;
	} cases[] = {
	    {5.0f, 0.0f},  {4.75f, 0.5f}, {4.5f, 1.0f},  {2.0f, 1.0f}, {0.5f, 1.0f},
	    {0.25f, 0.5f}, {0.0f, 0.0f},  {-0.5f, 0.0f}, {6.0f, 0.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.timeLeft);
		popup->messages[0].timeLeft = c.timeLeft;
		EXPECT_EQ(popup->GetOpacity(), c.opacity);
	}
}

TEST_F(NPopupComponentTest, OnlyTheHeadAgesAndOneTickRemovesOneMessageAtMost)
{
	NPopupComponent* popup = Entity()->AddComponent<NPopupComponent>();
	popup->Tick(1.0f);
	EXPECT_EQ(popup->messages.count, 0u) << "a tick of an empty queue does nothing";
	popup->QueueMessage(NString("first"));
	popup->QueueMessage(NString("second"));
	popup->QueueMessage(NString("third"));
	EXPECT_EQ(popup->messages[0].timeLeft, 5.0f);
	popup->Tick(0.5f);
	EXPECT_EQ(popup->messages[0].timeLeft, 4.5f);
	EXPECT_EQ(popup->messages[1].timeLeft, 5.0f) << "the second waits";
	popup->Tick(4.5f);
	ASSERT_EQ(popup->messages.count, 3u) << "at exactly 0 the head stays";
	EXPECT_EQ(popup->GetOpacity(), 0.0f);
	// The head goes only once its time is below 0, here 0 - 0.25. The overshoot is not taken from
	// the next message.
	popup->Tick(0.25f);
	ASSERT_EQ(popup->messages.count, 2u);
	EXPECT_STREQ(popup->messages[0].text.GetText(), "second");
	EXPECT_EQ(popup->messages[0].timeLeft, 5.0f) << "the next starts with its full time";
	popup->Tick(100.0f);
	ASSERT_EQ(popup->messages.count, 1u) << "a long tick removes the head alone";
	EXPECT_STREQ(popup->messages[0].text.GetText(), "third");
	EXPECT_EQ(popup->messages[0].timeLeft, 5.0f);
}

// Without a backdrop, or with an entity of another class under its name, the component lives and
// dies without touching anything.
TEST_F(NPopupComponentTest, WithoutABackdropTheComponentStillWorks)
{
	NEntity stranger;
	for (NEntity* filed : {static_cast<NEntity*>(nullptr), &stranger})
	{
		if (filed != nullptr)
		{
			game.persistentEntities.insert(filed, NPopupBackdrop::Name());
		}
		NEntity* entity = Entity();
		NPopupComponent* popup = entity->AddComponent<NPopupComponent>();
		popup->QueueMessage(NString("no band"));
		popup->Tick(1.0f);
		EXPECT_EQ(popup->GetOpacity(), 1.0f);
		Delete(entity);
		if (filed == nullptr)
		{
			EXPECT_EQ(game.persistentEntities.find(NPopupBackdrop::Name()), nullptr)
			    << "looking for the band files nothing under its name";
		}
		// The map would otherwise still refer to the local stranger after the test has returned.
		game.persistentEntities.remove(NPopupBackdrop::Name());
	}
}
} // namespace
