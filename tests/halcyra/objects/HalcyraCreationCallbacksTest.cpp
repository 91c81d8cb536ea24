/*
 * Asks the engine's and the game's creation tables about the same entity, then feeds the component
 * that comes back three definition nodes to see which of them change its depth.
 */
#include <gtest/gtest.h>

#include "AnaglyphComponent.h"
#include "NDefFileNode.h"
#include "HalcyraCreationCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NEntity.h"

namespace
{
NDefFileNode Depth(const char* depth)
{
	NDefFileNode node;
	node.Name = NHashedString("Anaglyph");
	// A null depth leaves the pair out altogether. The value goes in first and its key second.
	if (depth)
		node.Pairs.insert(NString(depth), NHashedString("Depth"));
	return node;
}
} // namespace

// Stereo depth is the game's tag: the engine's table leaves it to the game's, which reuses the
// entity's component for every node.
TEST(HalcyraCreationCallbacks, TheAnaglyphTagGivesTheEntitysOneDepthComponent)
{
	NEntity entity;
	const NHashedString tag("anaglyph");
	EXPECT_EQ(NDefaultCreationCallbacks::DefaultCreation(&entity, tag), nullptr);
	NDefinedComponent* first = HalcyraCreationCallbacks::ExtendedCreation(&entity, tag);
	ASSERT_NE(first, nullptr);
	first->ApplyDefinitionData(Depth("2"));
	// The tag was in lower case before and has a capital here; both spellings must lead to the
	// same component.
	NDefinedComponent* second = HalcyraCreationCallbacks::ExtendedCreation(&entity, NHashedString("Anaglyph"));
	EXPECT_EQ(second, first);
	second->ApplyDefinitionData(Depth(nullptr));
	EXPECT_EQ(entity.GetComponent<AnaglyphComponent>()->depth, 2.0f) << "no \"Depth\" keeps the depth";
	second->ApplyDefinitionData(Depth("1.5"));
	EXPECT_EQ(entity.GetComponent<AnaglyphComponent>()->depth, 1.5f);
	// A tag that the game's table does not know gives null.
	EXPECT_EQ(HalcyraCreationCallbacks::ExtendedCreation(&entity, NHashedString("Sprite")), nullptr);
}
