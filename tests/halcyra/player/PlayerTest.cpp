#include <gtest/gtest.h>

#include "HalcyraGame.h"
#include "NBasingComponent.h"
#include "NLogicCore.h"
#include "NSpatialComponent.h"
#include "Player.h"

TEST(Player, IsTheActorThatScriptsAndItsOwnComponentsFindAsThePlayer)
{
	HalcyraGame game;
	NCore::Instance = &game;
	Player* player = new Player();
	EXPECT_EQ(player->GetClassName(), NHashedString("Player"));
	EXPECT_TRUE(player->IsA(NActorEntity::StaticGetClassName()));
	NSpatialComponent* spatial = player->GetComponent<NSpatialComponent>();
	NBasingComponent* basing = player->GetComponent<NBasingComponent>();
	ASSERT_NE(spatial, nullptr);
	ASSERT_NE(basing, nullptr);
	EXPECT_EQ(Resolve<Player>(spatial), player) << "a hit on its shapes leads to the player";
	EXPECT_EQ(Resolve<Player>(basing), player);

	const NHashedString token("Player");
	EXPECT_EQ(NLogicCore::ResolveEntityFromToken(token, NHandle(), NHandle()), nullptr) << "no player yet";
	game.player = player;
	EXPECT_EQ(NLogicCore::ResolveEntityFromToken(token, NHandle(), NHandle()), player);
	game.player = nullptr;
	delete player;
	NCore::Instance = nullptr;
}
