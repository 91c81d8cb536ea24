/*
 * Follows the depth backdrop from the entity the game creates, through its quad and material, to
 * the pixels of a drawn frame. The first test uses the game as it is; the other two start games
 * whose factory methods return null, to show what remains when the renderable or the material is
 * absent. Where nothing should be drawn, the default pass is cleared to blue, so a missing
 * backdrop can be told from a grey one.
 */
#include <gtest/gtest.h>

#include "CountedMaterial.h"
#include "EngineFrameFixture.h"
#include "NDepthBackdrop.h"
#include "NDepthBackdropMaterial.h"
#include "NDepthBackdropQuad.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"

// The engine's depth backdrop: the quad at the far plane of the default pass that fills, in mid grey,
// what nothing else of that pass drew.

namespace
{
using DepthBackdropGL = EngineFrameFixture;

const NColor8 GREY(128, 128, 128, 255);
const NColor8 BLUE(0, 0, 255, 255);
const NColor8 GREEN(0, 255, 0, 255);

// Gives null if the game keeps no entity of that name, so callers assert on the result before
// using it.
NDepthBackdrop* Backdrop(NBaseGame* game)
{
	const auto* entry = game->persistentEntities.find(NHashedString("Depth Backdrop"));
	return entry ? Cast<NDepthBackdrop>(entry->entry.value) : nullptr;
}

const NRenderGroup* BackdropGroup(NBaseGame* game)
{
	return NRenderer::Instance->GetRenderGroup(game->GetDefaultBackdropGroupName());
}

// Whatever the default pass leaves undrawn shows blue.
void ClearDefaultPassToBlue(NBaseGame* game)
{
	NRenderPass* pass = NRenderer::Instance->GetRenderPass(game->GetDefaultPassName());
	pass->clearColorFlag = true;
	pass->clearColorValue = BLUE;
}

// Overrides the factory that supplies the quad, so startup has to cope with a null renderable.
class NoRenderableGame : public StartupGame
{
public:
	NRenderable* GetNewDepthBackdropRenderable() override { return nullptr; }
};

// Here the quad is made as usual and only its material is null.
class NoMaterialGame : public StartupGame
{
public:
	NMaterialInterface* GetNewDepthBackdropMaterial() override { return nullptr; }
};
} // namespace

TEST_F(DepthBackdropGL, TheEmptyPictureShowsTheEnginesGreyAndWhatTheDefaultPassDrawsStaysInFront)
{
	StartWindow(160, 120);
	NDepthBackdrop* backdrop = Backdrop(game);
	ASSERT_NE(backdrop, nullptr);
	EXPECT_TRUE(backdrop->IsA(NHashedString("NEntity")));
	EXPECT_TRUE(backdrop->IsA(NHashedString("NRTTIBase")));
	EXPECT_EQ(backdrop->GetClassName(), NHashedString("NDepthBackdrop"));
	auto* quad = dynamic_cast<NDepthBackdropQuad*>(game->GetDepthBackdropRenderable());
	ASSERT_NE(quad, nullptr);
	EXPECT_NE(dynamic_cast<NDepthBackdropMaterial*>(quad->material), nullptr);
	ASSERT_EQ(BackdropGroup(game)->renderables.count, 1u);
	EXPECT_EQ(BackdropGroup(game)->renderables[0], quad);
	EXPECT_EQ(EffectUses("__Depth_Backdrop Shader"), 1);

	Picture frame = DrawFrame();
	for (const auto& at : {std::pair<int, int>{0, 0}, {80, 60}, {159, 119}})
		EXPECT_EQ(frame.At(at.first, at.second), GREY) << at.first << ", " << at.second;
	// The default group is drawn first; the backdrop lies behind it at the far plane.
	AddQuad(game->GetDefaultGroupName(), -1, 1, 0, -1, GREEN);
	// The quad spans clip x from -1 to 0, the left 80 of 160 columns, so column 20 lies on it and
	// column 140 beside it.
	frame = DrawFrame();
	EXPECT_EQ(frame.At(20, 60), GREEN);
	EXPECT_EQ(frame.At(140, 60), GREY);
}

TEST_F(DepthBackdropGL, WithoutItsRenderableTheEntityHoldsNoneAndTheMaterialHandedOverIsDeleted)
{
	StartWindow(160, 120, "", new NoRenderableGame());
	NDepthBackdrop* backdrop = Backdrop(game);
	ASSERT_NE(backdrop, nullptr) << "the entity is made all the same";
	NRenderableComponent* renderables = backdrop->GetComponent<NRenderableComponent>();
	ASSERT_NE(renderables, nullptr);
	EXPECT_EQ(renderables->renderables.count, 0u) << "nothing null is kept";
	EXPECT_EQ(BackdropGroup(game)->renderables.count, 0u) << "nothing null is drawn";
	EXPECT_EQ(game->GetDepthBackdropRenderable(), nullptr);
	// Handing over a material passes its ownership to the game. With no quad to hold it, it has to
	// be deleted at once, which the count of living instances shows.
	game->AssignDepthBackdropMaterial(new CountedMaterial());
	EXPECT_EQ(CountedMaterial::alive, 0);
	ClearDefaultPassToBlue(game);
	EXPECT_EQ(DrawFrame().At(80, 60), BLUE);
}

TEST_F(DepthBackdropGL, WithoutItsMaterialTheQuadIsUndrawnUntilOneIsAssigned)
{
	StartWindow(160, 120, "", new NoMaterialGame());
	NRenderableInterface* quad = game->GetDepthBackdropRenderable();
	ASSERT_NE(quad, nullptr);
	EXPECT_EQ(quad->material, nullptr);
	// The clear colour stays in force for both frames, so the change from blue to grey comes from
	// the assigned material alone.
	ClearDefaultPassToBlue(game);
	EXPECT_EQ(DrawFrame().At(80, 60), BLUE);
	game->AssignDepthBackdropMaterial(new NDepthBackdropMaterial());
	EXPECT_EQ(DrawFrame().At(80, 60), GREY);
}
