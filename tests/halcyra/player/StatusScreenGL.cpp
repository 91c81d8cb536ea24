#include <gtest/gtest.h>

#include "NDataComponent.h"
#include "NDialogConsumerComponent.h"
#include "Player.h"
#include "PlayerStepGL.h"
#include "TestValues.h"

// The status screen as a player opens it, with Tab, in a shown window: its lines come from the
// main campaign's string file with the player's variables in them.

namespace
{
using StatusScreenGL = PlayerStepGL;

void SetVariable(Player* player, const char* name, const GenericData& value)
{
	NDataComponent* data = player->GetComponent<NDataComponent>();
	data->CreateMappedValue(NHashedString(name));
	data->SetValue(NHashedString(name), value);
}
} // namespace

TEST_F(StatusScreenGL, TabOpensTheStatusScreenWithThePlayersFigures)
{
	halcyra->campaignPrefix = "KRV_";
	StandAt(0, 128, 150);
	SetVariable(player, "smcubes", IntValue(3));
	SetVariable(player, "smcubes_total", IntValue(5));
	SetVariable(player, "PlayTimeSeconds", FloatValue(3725.5f));
	SetVariable(player, "DeathsCount", IntValue(4));
	keys.PressKey(XK_Tab);
	Steps(2);
	keys.ReleaseKey(XK_Tab);
	Steps(1);
	const NDialogConsumerComponent* consumer = player->GetComponent<NDialogConsumerComponent>();
	ASSERT_TRUE(consumer->IsDialogOpen());
	const std::string text = consumer->text.GetText();
	EXPECT_EQ(text, "Gems: 3 of 5\nTime: 1:02:05\nDeaths: 4");
}
