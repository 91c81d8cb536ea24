#include <gtest/gtest.h>

#include "MinimapComponent.h"
#include "NEntity.h"
#include "NTexMgr.h"

// Without a renderer the minimap has no texture: its records and selection still work, and
// nothing is painted or given back.

namespace
{
TEST(MinimapWithoutRenderer, KeepsItsRecordsAndPaintsNothing)
{
	const NHashedString name(MinimapComponent::TEXTURE_NAME);
	{
		NEntity player;
		MinimapComponent* minimap = player.AddComponent<MinimapComponent>();
		EXPECT_EQ(minimap->minimapTexture, nullptr);
		minimap->discoveredRooms[NHashedString("Caves")][1][2] = MinimapCellDeets{0, 1};
		minimap->OnChange(NHashedString("Caves"));
		EXPECT_EQ(minimap->currentMinimap, NHashedString("Caves"));
		NLockRect<NColor8> none;
		minimap->FillRoom(minimap->currentMinimap, 1, 2, 0, 1, &none);
		minimap->FillRoom(minimap->currentMinimap, 1, 2, 0, 1, nullptr);
		minimap->Reveal();
		NDefFileNode node;
		minimap->CollateSerialData(node);
		EXPECT_EQ(node.Children.count, 1u);
	}
	EXPECT_FALSE(NTexMgr::Instance && NTexMgr::Instance->isLoaded(name)) << "nothing made, nothing released";
}
} // namespace
