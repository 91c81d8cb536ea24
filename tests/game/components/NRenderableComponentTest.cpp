/*
 * Checks the register of named renderables that an entity carries, and what it does to the objects
 * behind the names. The first tests need no window: they use plain objects on the stack and look
 * at lookup, replacement, flushing and visibility. The others start the engine and add quads to
 * the default render group, because removing or deleting through the component must also take the
 * objects out of the groups that draw them. They draw frames after such changes and, in the last
 * test, read pixels to see what is left.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFrameFixture.h"
#include "NDefFileNode.h"
#include "NDeleteComponent.h"
#include "NEntity.h"
#include "NMaterialInterface.h"
#include "NMesh.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "NRenderer.h"
#include "NSubroutineMgr.h"

namespace
{
// A renderable that counts its own deletions.
class Counted : public NRenderableInterface
{
public:
	~Counted() override { ++deleted; }
	// The count is static and carries over between tests, so a test resets it before it deletes
	// anything.
	static inline int deleted = 0;
};

// A material that counts the requests to send its parameters again.
class Flushed : public NMaterialInterface
{
public:
	void FlushParams() override { ++flushes; }
	int flushes = 0;
};

TEST(RenderableComponent, TheRegisterFindsByNameAndByRenderableAndNeverOwnsWhatItReplaces)
{
	NRenderableInterface first;
	NRenderableInterface second;
	NRenderableComponent component;
	const NHashedString body("Body");
	component.AddRenderable(&first, body);
	// The name now leads to second. The object first lives on the stack, so the component must not
	// delete what it replaces.
	component.AddRenderable(&second, body);
	component.AddRenderable(nullptr, NHashedString("Nothing"));
	EXPECT_EQ(component.renderables.count, 1u);
	EXPECT_EQ(component.GetRenderableByName(body), &second);
	EXPECT_EQ(component.GetRenderableByName(NHashedString("Missing")), nullptr);
	EXPECT_EQ(component.GetRenderableByName(NHashedString("Nothing")), nullptr);
	// The failed lookups above must not have created entries of their own.
	EXPECT_EQ(component.renderables.count, 1u);
	EXPECT_EQ(component.GetNameByRenderable(&first), NHashedString());

	// Under two names, the name with the lower interned id answers, whatever the alphabet says.
	const NHashedString one("Zeta Shadow");
	const NHashedString two("Alpha Shadow");
	component.AddRenderable(&first, one);
	component.AddRenderable(&first, two);
	// The expected name comes from the same comparison, so the test does not depend on which ids
	// the two strings were given.
	EXPECT_EQ(component.GetNameByRenderable(&first), one < two ? one : two);

	Flushed material;
	first.material = &material;
	component.FlushParams();
	// The object first is registered under two names and holds the material, so it is flushed
	// twice.
	EXPECT_EQ(material.flushes, 2) << "once per entry";
}

TEST(RenderableComponent, VisibilityIsSetOnEveryRenderableWhateverItWasOnItsOwn)
{
	NRenderableInterface first;
	NRenderableInterface second;
	NRenderableComponent component;
	component.AddRenderable(&first, NHashedString("First"));
	component.AddRenderable(&second, NHashedString("Second"));
	// Hidden by itself before the component acts. Showing everything later shows it as well, so no
	// earlier state is remembered.
	second.visible = false;
	component.SetVisibility(false);
	EXPECT_FALSE(first.visible || second.visible);
	component.SetVisibility(true);
	EXPECT_TRUE(first.visible && second.visible);
}

// The real renderer of a started application, whose render groups list what they draw.
class RenderableComponentGL : public EngineFrameFixture
{
protected:
	// Call this first in a test: the renderer, the group name and both quads do not exist before
	// it.
	void Start()
	{
		StartWindow(160, 90);
		// The intro splash keeps its logo in the default group while it runs.
		NSubroutineMgr::GetInstance()->FinishAllSubroutines();
		group = game->GetDefaultGroupName();
		// The left quad spans x from -1 to 0, pixels 0 to 79 of the 160, and the right quad the
		// other half.
		left = AddQuad(group, -1, 1, 0, -1, NColor8(255, 0, 0, 255));
		right = AddQuad(group, 0, 1, 1, -1, NColor8(0, 255, 0, 255));
	}

	bool Listed(NRenderableInterface* renderable)
	{
		const NUtilVector<NRenderableInterface*>& members =
		    NRenderer::Instance->GetRenderGroup(group)->renderables;
		return std::find(members.begin(), members.end(), renderable) != members.end();
	}

	// The engine clears only its final pass; the default pass is cleared here so that a frame shows
	// what this frame drew and nothing left from the one before.
	void ClearDefaultPass()
	{
		NRenderPass* pass = NRenderer::Instance->GetRenderPass(game->GetDefaultPassName());
		pass->clearColorFlag = true;
		pass->clearColorValue = CLEAR;
		// The depth backdrop would fill what the quads leave.
		game->GetDepthBackdropRenderable()->visible = false;
	}

	// Blue is the colour of neither quad, so a blue pixel means that nothing was drawn there.
	static inline const NColor8 CLEAR = NColor8(0, 0, 255, 255);
	NHashedString group;
	NMesh* left = nullptr;
	NMesh* right = nullptr;
};

TEST_F(RenderableComponentGL, RemovingTakesTheRenderablesOutOfTheGroupsAndTheComponentsEndLeavesThemThere)
{
	Start();
	NEntity* entity = new NEntity();
	NRenderableComponent* component = entity->AddComponent<NRenderableComponent>();
	component->AddRenderable(left, NHashedString("Left"));
	component->AddRenderable(right, NHashedString("Right"));
	// This empties the register and takes both quads out of the render group, but the objects live
	// on.
	component->RemoveRenderables();
	EXPECT_EQ(component->renderables.count, 0u);
	EXPECT_FALSE(Listed(left) || Listed(right));
	EXPECT_TRUE(left->visible && right->visible) << "removed, not destroyed";
	// A frame drawn after the change would run into any entry left behind in the group.
	DrawFrame();

	// Back in the group and the register: the entity's end leaves them listed.
	NRenderer::Instance->AddRenderableToRenderGroup(left, group);
	component->AddRenderable(left, NHashedString("Left"));
	// Ending the entity does less than RemoveRenderables: the quad stays in its group and goes on
	// being drawn.
	delete entity;
	EXPECT_TRUE(Listed(left));
	DrawFrame();
}

TEST_F(RenderableComponentGL, DeletingTheRenderablesDeletesEachOnceAndTakesThemOutOfTheGroups)
{
	Start();
	Counted::deleted = 0;
	Counted* shared = new Counted();
	Counted* single = new Counted();
	NRenderer::Instance->AddRenderableToRenderGroup(shared, group);
	NRenderer::Instance->AddRenderableToRenderGroup(single, group);
	NRenderableComponent component;
	component.AddRenderable(shared, NHashedString("Body"));
	// The same object under a second name: three entries but two objects, so the count must reach
	// 2 and not 3.
	component.AddRenderable(shared, NHashedString("Shadow"));
	component.AddRenderable(single, NHashedString("Glow"));
	component.DeleteRenderables();
	EXPECT_EQ(Counted::deleted, 2);
	EXPECT_EQ(component.renderables.count, 0u);
	EXPECT_EQ(component.GetRenderableByName(NHashedString("Body")), nullptr);
	EXPECT_EQ(NRenderer::Instance->GetRenderGroup(group)->renderables.count, 2u) << "the fixture's two quads";
	DrawFrame();
}
TEST_F(RenderableComponentGL, AHiddenOrDeletedEntityLeavesTheFrameAndShowingItAgainBringsItBack)
{
	Start();
	ClearDefaultPass();
	NEntity* entity = new NEntity();
	NRenderableComponent* renderable = entity->AddComponent<NRenderableComponent>();
	NDeleteComponent* deletion = entity->AddComponent<NDeleteComponent>();
	renderable->AddRenderable(left, NHashedString("Left"));
	const NColor8 red(255, 0, 0, 255);
	const NColor8 green(0, 255, 0, 255);
	struct Step
	{
		const char* what;
		void (*act)(NRenderableComponent*, NDeleteComponent*);
		NColor8 leftShows;
	};
	// The steps build on each other: the deletion starts from the quad shown by the step before
	// it, so the blue pixel is its own doing.
	const Step steps[] = {
	    {"drawn", [](NRenderableComponent*, NDeleteComponent*) {}, red},
	    {"hidden", [](NRenderableComponent* r, NDeleteComponent*) { r->SetVisibility(false); }, CLEAR},
	    {"shown", [](NRenderableComponent* r, NDeleteComponent*) { r->SetVisibility(true); }, red},
	    {"deleted",
	     [](NRenderableComponent*, NDeleteComponent* d)
	     { d->TryDelete(EDeletionMode_Delete, NDefFileNode::GetDummyNode()); },
	     CLEAR},
	};
	for (const Step& step : steps)
	{
		step.act(renderable, deletion);
		const Picture frame = DrawFrame();
		// Pixel (40, 45) lies in the middle of the left quad and (120, 45) in the middle of the
		// right one, which was not registered with the component.
		EXPECT_EQ(frame.At(40, 45), step.leftShows) << step.what;
		EXPECT_EQ(frame.At(120, 45), green) << step.what << ": the other quad is no part of the entity";
	}
	delete entity;
}
} // namespace
