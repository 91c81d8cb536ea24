/*
 * Tests the registry of a render frame and the order in which a group sorts its members. Stages
 * list passes, passes list groups and groups list renderables, all linked by name through the
 * frame, so the tests build such chains and check that adding, removing and destroying keep the
 * lists consistent. Viewport comparison is covered as well. The sorting tests run on the picture
 * fixture because their keys come from real effects and materials.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "NRenderFrame.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderStage.h"
#include "NRenderViewport.h"
#include "NShader.h"
#include "PictureFixture.h"

namespace
{
NHashedString Name(const char* text)
{
	return NHashedString(text);
}

// Copies the engine's list into a std::vector, so that members and their order can be compared in
// one assertion.
template <typename T> std::vector<T*> Members(const NUtilVector<T*>& list)
{
	return std::vector<T*>(list.begin(), list.end());
}

TEST(RenderRegistry, CreatingANameTwiceGivesTheSameObject)
{
	NRenderFrame frame;
	NRenderPass* pass = frame.CreateRenderPass(Name("World"));
	// Names compare without regard to case, so "WORLD" finds the pass made as "World" and the
	// count stays at 1.
	EXPECT_EQ(frame.CreateRenderPass(Name("WORLD")), pass);
	EXPECT_EQ(frame.renderPasses.count, 1u);
	EXPECT_EQ(frame.CreateRenderStage(Name("S")), frame.CreateRenderStage(Name("S")));
	EXPECT_EQ(frame.CreateRenderGroup(Name("G")), frame.CreateRenderGroup(Name("G")));
	EXPECT_EQ(frame.GetRenderPass(Name("World")), pass);
	// Looking up an unknown name returns null and does not create anything.
	EXPECT_EQ(frame.GetRenderPass(Name("Hud")), nullptr);
	EXPECT_EQ(frame.GetRenderGroup(Name("Hud")), nullptr);
	EXPECT_EQ(frame.GetRenderStage(Name("Hud")), nullptr);
	EXPECT_EQ(pass->name, Name("World"));
	EXPECT_FALSE(pass->clearColorFlag);
	EXPECT_TRUE(pass->clearDepthFlag);
	EXPECT_EQ(pass->clearDepthValue, 1.0f);
	EXPECT_TRUE(pass->enabled);
	EXPECT_FALSE(pass->setsDefaultTarget);
	EXPECT_EQ(pass->viewport, NRenderViewport(0, 0, 1, 1, 0, 1));
}

TEST(RenderRegistry, LinksNeedBothEndsAndListEachMemberOnce)
{
	NRenderFrame frame;
	NRenderPass* pass = frame.CreateRenderPass(Name("P"));
	// Group "A" does not exist yet, so the call has no effect. The same goes for an unknown pass,
	// stage or group in the calls below.
	frame.AddGroupToRenderPass(Name("A"), Name("P"));
	EXPECT_EQ(pass->groups.count, 0u);
	NRenderGroup* group = frame.CreateRenderGroup(Name("A"));
	frame.AddGroupToRenderPass(Name("A"), Name("P"));
	frame.AddGroupToRenderPass(Name("A"), Name("P"));
	frame.AddGroupToRenderPass(Name("A"), Name("Missing"));
	EXPECT_EQ(Members(pass->groups), std::vector<NRenderGroup*>{group});
	frame.RemoveGroupFromRenderPass(Name("A"), Name("P"));
	EXPECT_EQ(pass->groups.count, 0u);

	NRenderStage* stage = frame.CreateRenderStage(Name("S"));
	frame.AddPassToRenderStage(Name("P"), Name("S"));
	frame.AddPassToRenderStage(Name("P"), Name("S"));
	frame.AddPassToRenderStage(Name("Missing"), Name("S"));
	EXPECT_EQ(Members(stage->passes), std::vector<NRenderPass*>{pass});
	frame.RemovePassFromRenderStage(Name("P"), Name("S"));
	EXPECT_EQ(stage->passes.count, 0u);

	// Groups list the address they are given, so the renderable is taken out by that same address.
	NRenderableInterface renderable;
	frame.AddRenderableToRenderGroup(&renderable, Name("Missing"));
	frame.AddRenderableToRenderGroup(&renderable, Name("A"));
	frame.AddRenderableToRenderGroup(&renderable, Name("A"));
	EXPECT_EQ(Members(group->renderables), std::vector<NRenderableInterface*>{&renderable});
	frame.RemoveRenderableFromRenderGroup(&renderable, Name("A"));
	EXPECT_EQ(group->renderables.count, 0u);
}

TEST(RenderRegistry, RemovingFromAllGroupsKeepsTheOrderOfTheRest)
{
	NRenderFrame frame;
	NRenderableInterface members[4];
	const char* groups[] = {"One", "Two", "Three"};
	for (const char* group : groups)
	{
		frame.CreateRenderGroup(Name(group));
		for (NRenderableInterface& member : members)
			frame.AddRenderableToRenderGroup(&member, Name(group));
	}
	// Removing from the middle must close the gap. Moving the last member into it would leave 0,
	// 3, 2 instead of 0, 2, 3, and that would change the order equal members are drawn in.
	frame.RemoveRenderableFromAll(&members[1]);
	for (const char* group : groups)
	{
		EXPECT_EQ(Members(frame.GetRenderGroup(Name(group))->renderables),
		          (std::vector<NRenderableInterface*>{&members[0], &members[2], &members[3]}));
	}
}

TEST(RenderRegistry, DestroyedPassesAndGroupsLeaveWhatListedThem)
{
	NRenderFrame frame;
	NRenderStage* stage = frame.CreateRenderStage(Name("S"));
	NRenderPass* first = frame.CreateRenderPass(Name("First"));
	frame.CreateRenderPass(Name("Doomed"));
	NRenderPass* last = frame.CreateRenderPass(Name("Last"));
	NRenderGroup* kept = frame.CreateRenderGroup(Name("Kept"));
	frame.CreateRenderGroup(Name("DoomedGroup"));
	// The doomed pass sits between two others and the doomed group comes first in each pass, so a
	// removal that disturbs the neighbours shows up.
	for (const char* pass : {"First", "Doomed", "Last"})
	{
		frame.AddPassToRenderStage(Name(pass), Name("S"));
		frame.AddGroupToRenderPass(Name("DoomedGroup"), Name(pass));
		frame.AddGroupToRenderPass(Name("Kept"), Name(pass));
	}
	// Destroying a pass also takes it off the stage, and destroying a group takes it off each pass
	// that listed it. Without that, the lists would hold pointers to deleted objects. Destroying
	// an unknown name does nothing.
	frame.DestroyRenderPass(Name("Doomed"));
	frame.DestroyRenderGroup(Name("DoomedGroup"));
	frame.DestroyRenderPass(Name("Missing"));
	EXPECT_EQ(Members(frame.renderPasses), (std::vector<NRenderPass*>{first, last}));
	EXPECT_EQ(Members(stage->passes), (std::vector<NRenderPass*>{first, last}));
	EXPECT_EQ(Members(frame.renderGroups), std::vector<NRenderGroup*>{kept});
	EXPECT_EQ(Members(first->groups), std::vector<NRenderGroup*>{kept});
	EXPECT_EQ(Members(last->groups), std::vector<NRenderGroup*>{kept});

	// The passes outlive this call, so first can still be read to see that its list was emptied.
	// After the next call first and last are gone, and only the stage and the frame may be
	// examined.
	frame.DestroyAllRenderGroups();
	EXPECT_EQ(first->groups.count, 0u);
	frame.DestroyAllRenderPasses();
	EXPECT_EQ(stage->passes.count, 0u);
	EXPECT_EQ(frame.renderPasses.count, 0u);
	frame.DestroyRenderStage(Name("S"));
	EXPECT_EQ(frame.renderStages.count, 0u);
}

TEST(RenderViewport, ComponentsCompareWithARelativeTolerance)
{
	struct Case
	{
		NRenderViewport a;
		NRenderViewport b;
		bool equal;
	};
	// The allowed difference grows with the values: 0.1 against 0.1000001 and 1000 against
	// 1000.001 both differ by about one part in a million and are equal, while 1000.1 is too far
	// off. Against 0 there is nothing to scale by, so even 0.000001 counts as different. The third
	// row shows that a default viewport covers the full target and depth range.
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
		// Swapping the operands must not change the answer, whichever side the tolerance is scaled
		// by.
		EXPECT_EQ(c.b == c.a, c.equal);
	}
}

// Stands for a template it does not own, without an instance of its own: every
// such member of one template and material has the same sort keys.
class Proxy : public NRenderableInterface
{
public:
	explicit Proxy(NRenderable* shown) : shown(shown) {}
	NRenderable* GetTemplate() override { return shown; }
	// Not owned, so the shown object must outlive the proxy.
	NRenderable* shown;
};

// Adds a helper that sorts a group for a given pass and returns the new order. The sort changes
// the group itself, so a second call starts from what the first one left.
class GroupSort : public PictureFixture
{
protected:
	static std::vector<NRenderableInterface*> Sorted(NRenderGroup& group, NHashedString pass)
	{
		group.SortRenderableList(pass);
		return Members(group.renderables);
	}
};

TEST_F(GroupSort, MembersWithEqualKeysKeepTheirInsertionOrder)
{
	PictureMaterial* material = Material(Load("PictureFlat.fxo"), "Flat");
	// Declared before the proxies and the group, so it is destroyed after everything that points
	// to it.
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
	// Ties must not be broken by chance: if the sort draws on rand(), twenty seeds give it twenty
	// chances to swap equal members. Each round sorts the list left by the one before, and all are
	// compared with the original insertion order.
	for (unsigned seed = 1; seed <= 20; ++seed)
	{
		srand(seed);
		EXPECT_EQ(Sorted(group, Name("World")), inserted) << seed;
	}
}

TEST_F(GroupSort, InstancesOfOneTemplateGoInAddressOrder)
{
	NShader* effect = Load("PictureScopes.fxo");
	PictureMaterial* material = Material(effect, "Two");
	PictureMaterial* other = Material(effect, "One");
	NMesh mesh;
	// Six instances share three material instances: i % 3 gives number 0 to instances 0 and 3,
	// number 1 to 1 and 4, and number 2 to 2 and 5. The shuffled insertion order keeps an unsorted
	// list from passing by accident.
	NMaterialInst materialInstances[3];
	NRenderableInst instances[6];
	NRenderGroup group(Name("Actors"));
	const int order[] = {4, 1, 5, 0, 3, 2};
	for (int i : order)
	{
		materialInstances[i % 3].SetTemplate(material);
		instances[i].SetTemplate(&mesh);
		instances[i].material = &materialInstances[i % 3];
		group.AddRenderable(&instances[i]);
	}
	// Gives the template a material of its own, from the other technique, and adds it to the same
	// group as a seventh member.
	mesh.material = other;
	group.AddRenderable(&mesh);
	srand(7);
	const std::vector<NRenderableInterface*> sorted = Sorted(group, Name("World"));
	std::vector<NRenderableInterface*> expected;
	for (int i = 0; i < 6; ++i)
		expected.push_back(&instances[i]);
	std::sort(expected.begin(), expected.end(),
	          [](NRenderableInterface* a, NRenderableInterface* b)
	          {
		          auto key = [](NRenderableInterface* r)
		          {
			          // Members that share a material instance stand together, and within such a
			          // run the member's own address decides. The addresses are compared as
			          // integers because < on pointers to unrelated objects has no specified
			          // result. Since they can vary between runs, the expected order is computed
			          // rather than written out.
			          return std::make_pair(reinterpret_cast<uintptr_t>(r->GetMaterial()->GetInstance()),
			                                reinterpret_cast<uintptr_t>(r));
		          };
		          return key(a) < key(b);
	          });
	// The template itself draws with another technique: before or after the run, never inside.
	const size_t shownAt = std::find(sorted.begin(), sorted.end(), &mesh) - sorted.begin();
	// Seven members give positions 0 to 6. This must stop the test on failure, because a missing
	// mesh would give 7 and the erase below would then be handed the end iterator.
	ASSERT_TRUE(shownAt == 0 || shownAt == 6);
	std::vector<NRenderableInterface*> run = sorted;
	run.erase(run.begin() + static_cast<long>(shownAt));
	EXPECT_EQ(run, expected);
}
} // namespace
