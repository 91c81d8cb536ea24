/*
 * Checks how a renderer keeps its named passes, groups and stages: creation by name, linking,
 * unlinking and destruction, then how viewports compare and how a group orders its members. The
 * registry tests work on a bare NRenderer; the sorting tests use the picture fixture, because they
 * need loaded effects and, in the last one, a drawn target. Where members are expected, lists are
 * compared as whole vectors, so a wrong order fails as much as a wrong member. Two of the sorting
 * tests put the same objects at different addresses and expect the same order each time.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "NColor8.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderStage.h"
#include "NRenderTarget.h"
#include "NRenderViewport.h"
#include "NRenderer.h"
#include "NShader.h"
#include "PictureFixture.h"

namespace
{
NHashedString Name(const char* text)
{
	return NHashedString(text);
}

// Copies the pointers out, so that one EXPECT_EQ covers size, content and order. The copy doesn't
// follow later changes of the list, which the sorting test needs for its record of the insertion
// order.
template <typename T> std::vector<T*> Members(const NUtilVector<T*>& list)
{
	return std::vector<T*>(list.begin(), list.end());
}

TEST(RenderRegistry, CreatingANameTwiceGivesTheSameObject)
{
	NRenderer renderer;
	NRenderPass* pass = renderer.CreateRenderPass(Name("World"));
	// Names that differ only in case are one name, so this finds the existing pass and the count
	// stays at 1.
	EXPECT_EQ(renderer.CreateRenderPass(Name("WORLD")), pass);
	EXPECT_EQ(renderer.renderPasses.count, 1u);
	EXPECT_EQ(renderer.CreateRenderStage(Name("S")), renderer.CreateRenderStage(Name("S")));
	EXPECT_EQ(renderer.CreateRenderGroup(Name("G")), renderer.CreateRenderGroup(Name("G")));
	EXPECT_EQ(renderer.GetRenderPass(Name("World")), pass);
	EXPECT_EQ(renderer.GetRenderPass(Name("Hud")), nullptr);
	EXPECT_EQ(renderer.GetRenderGroup(Name("Hud")), nullptr);
	EXPECT_EQ(renderer.GetRenderStage(Name("Hud")), nullptr);
	EXPECT_EQ(pass->name, Name("World"));
	// The defaults of a pass that nobody has configured. Colour isn't cleared unless asked for,
	// which is why the blending test at the end switches it on itself.
	EXPECT_FALSE(pass->clearColorFlag);
	EXPECT_TRUE(pass->clearDepthFlag);
	EXPECT_EQ(pass->clearDepthValue, 1.0f);
	EXPECT_TRUE(pass->enabled);
	EXPECT_FALSE(pass->setsDefaultTarget);
	EXPECT_EQ(pass->viewport, NRenderViewport(0, 0, 1, 1, 0, 1));
}

TEST(RenderRegistry, LinksNeedBothEndsAndListEachMemberOnce)
{
	NRenderer renderer;
	NRenderPass* pass = renderer.CreateRenderPass(Name("P"));
	// Group A doesn't exist yet, so the call must leave the pass's list empty.
	renderer.AddGroupToRenderPass(Name("A"), Name("P"));
	EXPECT_EQ(pass->groups.count, 0u);
	NRenderGroup* group = renderer.CreateRenderGroup(Name("A"));
	renderer.AddGroupToRenderPass(Name("A"), Name("P"));
	// Repeating the link is harmless and the unknown pass is skipped, so the group is listed once
	// and a single removal empties the list.
	renderer.AddGroupToRenderPass(Name("A"), Name("P"));
	renderer.AddGroupToRenderPass(Name("A"), Name("Missing"));
	EXPECT_EQ(Members(pass->groups), std::vector<NRenderGroup*>{group});
	renderer.RemoveGroupFromRenderPass(Name("A"), Name("P"));
	EXPECT_EQ(pass->groups.count, 0u);

	NRenderStage* stage = renderer.CreateRenderStage(Name("S"));
	renderer.AddPassToRenderStage(Name("P"), Name("S"));
	renderer.AddPassToRenderStage(Name("P"), Name("S"));
	renderer.AddPassToRenderStage(Name("Missing"), Name("S"));
	EXPECT_EQ(Members(stage->passes), std::vector<NRenderPass*>{pass});
	renderer.RemovePassFromRenderStage(Name("P"), Name("S"));
	EXPECT_EQ(stage->passes.count, 0u);

	// A renderable is handed over by pointer and not by name, so here only the group can be
	// missing.
	NRenderableInterface renderable;
	renderer.AddRenderableToRenderGroup(&renderable, Name("Missing"));
	renderer.AddRenderableToRenderGroup(&renderable, Name("A"));
	renderer.AddRenderableToRenderGroup(&renderable, Name("A"));
	EXPECT_EQ(Members(group->renderables), std::vector<NRenderableInterface*>{&renderable});
	renderer.RemoveRenderableFromRenderGroup(&renderable, Name("A"));
	EXPECT_EQ(group->renderables.count, 0u);
}

TEST(RenderRegistry, RemovingFromAllGroupsKeepsTheOrderOfTheRest)
{
	NRenderer renderer;
	NRenderableInterface members[4];
	const char* groups[] = {"One", "Two", "Three"};
	for (const char* group : groups)
	{
		renderer.CreateRenderGroup(Name(group));
		for (NRenderableInterface& member : members)
			renderer.AddRenderableToRenderGroup(&member, Name(group));
	}
	// Each group holds members 0, 1, 2, 3 and must end as 0, 2, 3. Filling the gap with the last
	// member would give 0, 3, 2 and fail.
	renderer.RemoveRenderableFromAll(&members[1]);
	for (const char* group : groups)
	{
		EXPECT_EQ(Members(renderer.GetRenderGroup(Name(group))->renderables),
		          (std::vector<NRenderableInterface*>{&members[0], &members[2], &members[3]}));
	}
}

TEST(RenderRegistry, DestroyedPassesAndGroupsLeaveWhatListedThem)
{
	NRenderer renderer;
	NRenderStage* stage = renderer.CreateRenderStage(Name("S"));
	NRenderPass* first = renderer.CreateRenderPass(Name("First"));
	renderer.CreateRenderPass(Name("Doomed"));
	NRenderPass* last = renderer.CreateRenderPass(Name("Last"));
	NRenderGroup* kept = renderer.CreateRenderGroup(Name("Kept"));
	renderer.CreateRenderGroup(Name("DoomedGroup"));
	// The doomed pass sits between two others and the doomed group stands before the kept one, so
	// each list has to close a gap and not just drop its last entry.
	for (const char* pass : {"First", "Doomed", "Last"})
	{
		renderer.AddPassToRenderStage(Name(pass), Name("S"));
		renderer.AddGroupToRenderPass(Name("DoomedGroup"), Name(pass));
		renderer.AddGroupToRenderPass(Name("Kept"), Name(pass));
	}
	renderer.DestroyRenderPass(Name("Doomed"));
	renderer.DestroyRenderGroup(Name("DoomedGroup"));
	// Destroying an unknown name is allowed and changes nothing, as the lists below show.
	renderer.DestroyRenderPass(Name("Missing"));
	EXPECT_EQ(Members(renderer.renderPasses), (std::vector<NRenderPass*>{first, last}));
	EXPECT_EQ(Members(stage->passes), (std::vector<NRenderPass*>{first, last}));
	EXPECT_EQ(Members(renderer.renderGroups), std::vector<NRenderGroup*>{kept});
	EXPECT_EQ(Members(first->groups), std::vector<NRenderGroup*>{kept});
	EXPECT_EQ(Members(last->groups), std::vector<NRenderGroup*>{kept});

	// The groups go first because the pass is still read to see its list empty. Once the passes
	// are destroyed, only the stage and the registry are looked at.
	renderer.DestroyAllRenderGroups();
	EXPECT_EQ(first->groups.count, 0u);
	renderer.DestroyAllRenderPasses();
	EXPECT_EQ(stage->passes.count, 0u);
	EXPECT_EQ(renderer.renderPasses.count, 0u);
	renderer.DestroyRenderStage(Name("S"));
	EXPECT_EQ(renderer.renderStages.count, 0u);
}

TEST(RenderRegistry, DeinitDestroysPassesAndGroupsButKeepsStages)
{
	NRenderer renderer;
	NRenderStage* stage = renderer.CreateRenderStage(Name("S"));
	renderer.CreateRenderPass(Name("P"));
	renderer.CreateRenderGroup(Name("G"));
	renderer.AddGroupToRenderPass(Name("G"), Name("P"));
	renderer.AddPassToRenderStage(Name("P"), Name("S"));
	renderer.deinit();
	EXPECT_EQ(renderer.renderPasses.count, 0u);
	EXPECT_EQ(renderer.renderGroups.count, 0u);
	EXPECT_EQ(renderer.GetRenderPass(Name("P")), nullptr);
	EXPECT_EQ(Members(renderer.renderStages), std::vector<NRenderStage*>{stage});
	// The stage must not keep a pass that is gone.
	EXPECT_EQ(stage->passes.count, 0u);
	// The renderer can be used again after deinit, and a pass made under the old name doesn't
	// inherit the old link to G.
	EXPECT_EQ(renderer.CreateRenderPass(Name("P"))->groups.count, 0u);
}

TEST(RenderViewport, ComponentsCompareWithARelativeTolerance)
{
	struct Case
	{
		NRenderViewport a;
		NRenderViewport b;
		bool equal;
	};
	// The slack grows with the size of the component. 0.1 against 0.1000001 and 1000 against
	// 1000.001 both differ by about one part in a million and count as equal; 1000 against 1000.1
	// is one part in ten thousand and doesn't. Next to zero there is no slack, so even 0.000001 is
	// a difference. Equal sizes with opposite signs differ too.
	const Case cases[] = {
	    {NRenderViewport(0, 0.1f, 1, 0.8f, 0, 1), NRenderViewport(0, 0.1000001f, 1, 0.8f, 0, 1), true},
	    {NRenderViewport(0, 0, 1, 1, 0, 1), NRenderViewport(0.000001f, 0, 1, 1, 0, 1), false},
	    {NRenderViewport(0, 0, 1, 1, 0, 1), NRenderViewport(), true},
	    {NRenderViewport(0, 0, 1, 1, 0, 1), NRenderViewport(0, 0, 1, 1, 0, 0.99f), false},
	    {NRenderViewport(-0.5f, 0, 1, 1, 0, 1), NRenderViewport(0.5f, 0, 1, 1, 0, 1), false},
	    {NRenderViewport(0, 0, 1000, 1, 0, 1), NRenderViewport(0, 0, 1000.001f, 1, 0, 1), true},
	    {NRenderViewport(0, 0, 1000, 1, 0, 1), NRenderViewport(0, 0, 1000.1f, 1, 0, 1), false},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(c.a == c.b, c.equal) << c.a.x << " " << c.b.x;
		EXPECT_EQ(c.a != c.b, !c.equal);
		// The result must not depend on which side the tolerance is measured from, so each pair is
		// also compared swapped.
		EXPECT_EQ(c.b == c.a, c.equal);
	}
}

// Stands for a template it does not own, without an instance of its own: every
// such member of one template and material has the same sort keys.
class Proxy : public NRenderableInterface
{
public:
	// Only the pointer is stored, so the shown renderable has to outlive the proxy.
	explicit Proxy(NRenderable* shown) : shown(shown) {}
	NRenderable* GetTemplate() override { return shown; }
	NRenderable* shown;
};

class GroupSort : public PictureFixture
{
protected:
	// Sorts in place and returns the resulting order. The group stays sorted, so another call
	// starts from the previous result.
	static std::vector<NRenderableInterface*> Sorted(NRenderGroup& group, NHashedString pass)
	{
		group.SortRenderableList(pass);
		return Members(group.renderables);
	}
};

TEST_F(GroupSort, MembersWithEqualKeysKeepTheirInsertionOrder)
{
	PictureMaterial* material = Material(Load("PictureFlat.fxo"), "Flat");
	NMesh shown;
	shown.material = material;
	std::vector<std::unique_ptr<Proxy>> proxies;
	NRenderGroup group(Name("Sprites"));
	for (int i = 0; i < 12; ++i)
	{
		proxies.push_back(std::make_unique<Proxy>(&shown));
		proxies.back()->material = material;
		group.AddRenderable(proxies.back().get());
	}
	const std::vector<NRenderableInterface*> inserted = Members(group.renderables);
	// If the sort draws on rand(), each seed sends it down another path, and an order that holds
	// only by luck breaks under one of them. The group isn't refilled between rounds: each one
	// begins with the order it has to keep.
	for (unsigned seed = 1; seed <= 20; ++seed)
	{
		srand(seed);
		EXPECT_EQ(Sorted(group, Name("World")), inserted) << seed;
	}
}

// Where the objects lie in memory, by the order of their slots: made first in slot 0, 1, ...
typedef std::array<int, 3> Layout;
// {1, 2, 0} puts the object made first in slot 1, the second in slot 2 and the third in slot 0.
// Together the three layouts give rising, falling and mixed addresses.
const Layout LAYOUTS[] = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}};

TEST_F(GroupSort, InstancesGoInTheOrderTheyAndTheirMaterialsWereMadeWhereverTheyLie)
{
	NShader* effect = Load("PictureScopes.fxo");
	PictureMaterial* material = Material(effect, "Two");
	PictureMaterial* other = Material(effect, "One");
	NMesh mesh;
	mesh.material = other;
	for (const Layout& layout : LAYOUTS)
	{
		// An array of optionals separates address from age: the slot fixes where an object lies,
		// emplace decides when it is made. Locals die in reverse order, so the group goes before
		// the instances and the instances before their materials.
		std::optional<NMaterialInst> materialSlots[3];
		std::optional<NRenderableInst> instanceSlots[6];
		NMaterialInst* materialInstances[3];
		NRenderableInst* instances[6];
		for (int made = 0; made < 3; ++made)
		{
			materialInstances[made] = &materialSlots[layout[made]].emplace();
			materialInstances[made]->SetTemplate(material);
		}
		for (int made = 0; made < 6; ++made)
		{
			// Instances that share a material lie side by side. With layout {2, 1, 0}, instance 0
			// goes to slot 2 * 2 + 0 = 4, instance 3 to slot 2 * 2 + 1 = 5 and instance 1 to slot
			// 1 * 2 + 0 = 2.
			instances[made] = &instanceSlots[layout[made % 3] * 2 + made / 3].emplace();
			instances[made]->SetTemplate(&mesh);
			instances[made]->material = materialInstances[made % 3];
		}
		NRenderGroup group(Name("Actors"));
		// This is neither the order of making nor the expected one, so a group left unsorted
		// fails.
		for (int i : {4, 1, 5, 0, 3, 2})
			group.AddRenderable(instances[i]);
		group.AddRenderable(&mesh);
		srand(7);
		std::vector<NRenderableInterface*> sorted = Sorted(group, Name("World"));
		// The template itself draws with another technique: before or after the run, never inside.
		const size_t shownAt = std::find(sorted.begin(), sorted.end(), &mesh) - sorted.begin();
		// Seven members are listed, six of them instances, so 0 is before the run and 6 is behind
		// it. A mesh that wasn't found would give 7 and stop here, before the erase.
		ASSERT_TRUE(shownAt == 0 || shownAt == 6) << layout[0] << layout[1] << layout[2];
		sorted.erase(sorted.begin() + static_cast<long>(shownAt));
		// The material decides first: instances 0 and 3 share the first material instance, 1 and 4
		// the second, 2 and 5 the third. Within a pair the one made earlier leads.
		const std::vector<NRenderableInterface*> byMaterialThenInstance{instances[0], instances[3], instances[1],
		                                                                 instances[4], instances[2], instances[5]};
		EXPECT_EQ(sorted, byMaterialThenInstance) << layout[0] << layout[1] << layout[2];
	}
}

// Three translucent quads over one another, added in one order, made in another and lying in
// memory in a third: they blend in the order they were made, so every layout gives one picture.
TEST_F(GroupSort, TranslucentMembersBlendInTheOrderTheyWereMadeWhereverTheyLie)
{
	NRenderTarget* target = Target("PictureOverTarget", 8, 8);
	NRenderPass* pass = renderer->CreateRenderPass(Name("Over"));
	pass->targets.push(target);
	pass->clearColorFlag = true;
	pass->clearColorValue = NColor8(0, 0, 0, 255);
	renderer->CreateRenderGroup(Name("Over"));
	renderer->AddGroupToRenderPass(Name("Over"), Name("Over"));
	PictureMesh* quad = Quad();
	quad->material = Material(Load("PictureOver.fxo"), "Over");
	const NVec4 colours[3] = {NVec4(1, 0, 0, 0.5f), NVec4(0, 1, 0, 0.5f), NVec4(0, 0, 1, 0.5f)};
	std::vector<std::array<uint8_t, 4>> pictures;
	for (const Layout& layout : LAYOUTS)
	{
		// The instances last for one round. They have to leave the group when they are destroyed,
		// or the next round would list more than three members.
		std::optional<PictureRenderableInst> slots[3];
		PictureRenderableInst* made[3];
		for (int m = 0; m < 3; ++m)
		{
			made[m] = &slots[layout[m]].emplace();
			made[m]->SetTemplate(quad);
			made[m]->values["OverColour"] = colours[m];
		}
		for (int m : {2, 0, 1})
			renderer->AddRenderableToRenderGroup(made[m], Name("Over"));
		// Nothing here sorts the group by hand. The members went in as 2, 0, 1, so finding them in
		// the order of making afterwards shows that drawing the frame sorted them.
		renderer->RenderAll(NHashedString());
		EXPECT_EQ(Members(renderer->GetRenderGroup(Name("Over"))->renderables),
		          (std::vector<NRenderableInterface*>{made[0], made[1], made[2]}))
		    << layout[0] << layout[1] << layout[2];
		pictures.push_back(TargetPixel(target, 4, 4));
	}
	// Blue blended last covers most, red first least.
	EXPECT_GT(pictures[0][2], pictures[0][1]);
	// If each quad covers half of what lies beneath it, blue ends at 1/2, green at 1/4 and red at
	// 1/8. Only the ranking is checked, not the exact values.
	EXPECT_GT(pictures[0][1], pictures[0][0]);
	EXPECT_GT(pictures[0][0], 0);
	// The first picture has passed the checks above, so equality carries them over to the other
	// layouts.
	for (const std::array<uint8_t, 4>& picture : pictures)
		EXPECT_EQ(picture, pictures[0]);
}
} // namespace
