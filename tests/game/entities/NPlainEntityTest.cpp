/*
 * Checks plain entities from their spatial state to the pixels drawn, and the bookkeeping of the
 * renderables they are given. The fixture owns both the entities and the quad instances, and an
 * entity only refers to the instances added to it. Tests therefore can destroy an entity and still
 * inspect its former quads. Start comes first in each test, before anything is created.
 */
#include <memory>
#include <string>
#include <vector>

#include "NGLObjectTechnique.h"
#include "NPlainEntity.h"
#include "NRenderableInst.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "NTechnique.h"
#include "SpriteScene.h"

namespace
{
// Plain entities drawing the scene's 16 x 16 quads through the application's camera.
class PlainEntityGL : public SpriteScene
{
protected:
	void TearDown() override
	{
		// Entities first: they take their quads out of the groups.
		plainEntities.clear();
		// The instances go next, while the scene's quad that serves as their template still
		// exists.
		quads.clear();
		SpriteScene::TearDown();
	}

	NPlainEntity* Plain()
	{
		// Held by pointer, so the address handed out stays valid when the vector grows.
		plainEntities.push_back(std::make_unique<NPlainEntity>());
		return plainEntities.back().get();
	}

	// An instance of the scene's quad, to be drawn with a material of its own.
	NRenderableInst* Quad()
	{
		quads.push_back(std::make_unique<NRenderableInst>());
		quads.back()->SetTemplate(quad);
		return quads.back().get();
	}

	std::vector<std::unique_ptr<NPlainEntity>> plainEntities;
	std::vector<std::unique_ptr<NRenderableInst>> quads;
};

TEST_F(PlainEntityGL, ItsQuadIsDrawnWhereItsSpatialStateIs)
{
	Start();
	NPlainEntity* entity = Plain();
	NRenderableInst* drawn = Quad();
	entity->AddRenderable(drawn, &plain, game->GetDefaultGroupName());
	NSpatialComponent* spatial = entity->GetComponent<NSpatialComponent>();
	spatial->currentState.position = NVec3(64, 32, 0);
	spatial->Init();
	const NColor8 magenta(255, 0, 255, 255);
	Picture window = DrawFrame();
	// World y grows upwards while picture rows count down from the top of 224. A quad at y 32 with
	// a height of 16 thus fills rows 224 - 48 = 176 to 191, and columns 64 to 79. Column 80 is the
	// first one outside.
	EXPECT_EQ(window.At(64, 224 - 32 - 16), magenta);
	EXPECT_EQ(window.At(79, 224 - 32 - 1), magenta);
	EXPECT_NE(window.At(80, 224 - 32 - 8), magenta);
	EXPECT_NE(window.At(128, 112), magenta);

	const NMat4 world = spatial->GetWorldMatrix();
	EXPECT_EQ(Uniform(readback, *drawn, "worldMat", 16), std::vector<float>(world.m, world.m + 16));
	// The world matrix comes first in the product; the comparison is exact, so the order and the
	// factors must match those used for drawing.
	const NMat4 wvp = world * spriteGame->ortho.getViewProjMatrix();
	EXPECT_EQ(Uniform(plain, *drawn, "wvpMat", 16), std::vector<float>(wvp.m, wvp.m + 16));
}

// Steps integrate, render ticks interpolate at the application's fraction; both, in that order.
TEST_F(PlainEntityGL, TicksIntegrateThenInterpolate)
{
	Start();
	NPlainEntity* entity = Plain();
	NSpatialComponent* spatial = entity->GetComponent<NSpatialComponent>();
	spatial->currentState.velocity = NVec3(64, 0, 0);
	spatial->Init();
	game->interpolationAlpha = 0.5f;
	// Both group bits in one call: the step moves 64 * 0.25 = 16, then the fraction 0.5 between 0
	// and 16 gives 8. Interpolating first would have left the render state at 0.
	entity->Tick_CommitUpdate(0.25f, NTickGroup_Game | NTickGroup_Render);
	EXPECT_EQ(spatial->currentState.position.x, 16.0f);
	EXPECT_EQ(spatial->renderState.position.x, 8.0f) << "half way through the step just taken";
	entity->Tick_CommitUpdate(0.25f, NTickGroup_Render);
	EXPECT_EQ(spatial->currentState.position.x, 16.0f);
	// The calc phase does not integrate, even for the game group; only the commit phase moves the
	// entity.
	entity->Tick_CalcUpdate(0.25f, NTickGroup_Game);
	EXPECT_EQ(spatial->currentState.position.x, 16.0f);
}

TEST_F(PlainEntityGL, RenderablesAreNumberedAcrossEntitiesAndLeaveTheirGroupsWithTheEntity)
{
	Start();
	// The counter is static and runs on from test to test, so names are worked out from its value
	// at this point.
	const int first = NPlainEntity::PlainEntityRenderableNum;
	auto name = [first](int n) { return NHashedString(("__PLAIN_" + std::to_string(first + n)).c_str()); };
	NPlainEntity* a = Plain();
	NPlainEntity* b = Plain();
	NRenderableInst* kept = Quad();
	kept->material = &draw;
	const NHashedString group = game->GetDefaultGroupName();
	const NHashedString alpha = game->GetDefaultAlphaGroupName();
	a->AddRenderable(kept, nullptr, group);
	NRenderableInst* second = Quad();
	// A group that does not exist still uses up a number, and the renderable can be found by its
	// name.
	b->AddRenderable(second, &plain, NHashedString("No Such Group"));
	NRenderableInst* third = Quad();
	a->AddRenderable(third, &plain, alpha);

	EXPECT_EQ(a->GetComponent<NRenderableComponent>()->GetRenderableByName(name(0)), kept);
	EXPECT_EQ(b->GetComponent<NRenderableComponent>()->GetRenderableByName(name(1)), second);
	EXPECT_EQ(a->GetComponent<NRenderableComponent>()->GetRenderableByName(name(2)), third);
	EXPECT_EQ(kept->material, &draw) << "a null material keeps the renderable's own";
	EXPECT_EQ(InGroup(group, kept), 1) << "an earlier renderable stays in its group";
	EXPECT_EQ(InGroup(alpha, third), 1);
	// The entity remembers only the group of its latest addition, yet its destruction must also
	// take the first quad out of the default group.
	EXPECT_EQ(a->renderGroup, alpha);
	EXPECT_EQ(second->deferredSPI, b);

	// Destroys the first entity but leaves its empty slot in the vector; the second one stays
	// alive to show that its quad is unaffected.
	plainEntities.front().reset();
	EXPECT_EQ(InGroup(group, kept), 0);
	EXPECT_EQ(InGroup(alpha, third), 0);
	EXPECT_EQ(kept->deferredSPI, nullptr) << "nothing left asking a freed entity";
	EXPECT_EQ(third->deferredSPI, nullptr);
	EXPECT_EQ(second->deferredSPI, b);
}
} // namespace
