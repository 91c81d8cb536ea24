#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderStage.h"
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

template <typename T> std::vector<T*> Members(const NUtilVector<T*>& list)
{
	return std::vector<T*>(list.begin(), list.end());
}

TEST(RenderRegistry, CreatingANameTwiceGivesTheSameObject)
{
	NRenderer renderer;
	NRenderPass* pass = renderer.CreateRenderPass(Name("World"));
	EXPECT_EQ(renderer.CreateRenderPass(Name("WORLD")), pass);
	EXPECT_EQ(renderer.renderPasses.count, 1u);
	EXPECT_EQ(renderer.CreateRenderStage(Name("S")), renderer.CreateRenderStage(Name("S")));
	EXPECT_EQ(renderer.CreateRenderGroup(Name("G")), renderer.CreateRenderGroup(Name("G")));
	EXPECT_EQ(renderer.GetRenderPass(Name("World")), pass);
	EXPECT_EQ(renderer.GetRenderPass(Name("Hud")), nullptr);
	EXPECT_EQ(renderer.GetRenderGroup(Name("Hud")), nullptr);
	EXPECT_EQ(renderer.GetRenderStage(Name("Hud")), nullptr);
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
	NRenderer renderer;
	NRenderPass* pass = renderer.CreateRenderPass(Name("P"));
	renderer.AddGroupToRenderPass(Name("A"), Name("P"));
	EXPECT_EQ(pass->groups.count, 0u);
	NRenderGroup* group = renderer.CreateRenderGroup(Name("A"));
	renderer.AddGroupToRenderPass(Name("A"), Name("P"));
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
	for (const char* pass : {"First", "Doomed", "Last"})
	{
		renderer.AddPassToRenderStage(Name(pass), Name("S"));
		renderer.AddGroupToRenderPass(Name("DoomedGroup"), Name(pass));
		renderer.AddGroupToRenderPass(Name("Kept"), Name(pass));
	}
	renderer.DestroyRenderPass(Name("Doomed"));
	renderer.DestroyRenderGroup(Name("DoomedGroup"));
	renderer.DestroyRenderPass(Name("Missing"));
	EXPECT_EQ(Members(renderer.renderPasses), (std::vector<NRenderPass*>{first, last}));
	EXPECT_EQ(Members(stage->passes), (std::vector<NRenderPass*>{first, last}));
	EXPECT_EQ(Members(renderer.renderGroups), std::vector<NRenderGroup*>{kept});
	EXPECT_EQ(Members(first->groups), std::vector<NRenderGroup*>{kept});
	EXPECT_EQ(Members(last->groups), std::vector<NRenderGroup*>{kept});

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
	NRenderable* shown;
};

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
			          return std::make_pair(reinterpret_cast<uintptr_t>(r->GetMaterial()->GetInstance()),
			                                reinterpret_cast<uintptr_t>(r));
		          };
		          return key(a) < key(b);
	          });
	// The template itself draws with another technique: before or after the run, never inside.
	const size_t shownAt = std::find(sorted.begin(), sorted.end(), &mesh) - sorted.begin();
	ASSERT_TRUE(shownAt == 0 || shownAt == 6);
	std::vector<NRenderableInterface*> run = sorted;
	run.erase(run.begin() + static_cast<long>(shownAt));
	EXPECT_EQ(run, expected);
}
} // namespace
