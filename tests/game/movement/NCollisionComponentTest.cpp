#include <string>
#include <vector>

#include "DefinitionXml.h"
#include "MovementWorld.h"
#include "NCollisionBox.h"
#include "NLogicCore.h"
#include "TestActions.h"

namespace
{
using CollisionComponent = MovementWorld;

NCollisionBox* BoxOf(NCollisionInterface* shape)
{
	return Cast<NCollisionBox>(shape);
}

// What a definition makes of the component and its main box.
struct DefinitionCase
{
	const char* collision;
	unsigned int sweepMask;
	bool blocker;
	NVec3 halfExtents;
	unsigned int filter;
	CollisionResponse response;
};

const DefinitionCase DefinitionCases[] = {
    {R"(<Collision><Primitive Type="Box"/></Collision>)", 0xFFFFFFFF, false, NVec3(0, 0, 1), 1,
     CollisionResponse_Slide},
    // Masks and filters are hexadecimal text, with or without "0x"; an empty mask meets nothing.
    {R"(<Collision Sweep="0x10"><Primitive Type="box" Filter="0x80"/></Collision>)", 0x10, false, NVec3(0, 0, 1),
     0x80, CollisionResponse_Slide},
    {R"(<Collision Sweep="ff3ff7ff"><Primitive Type="Box"/></Collision>)", 0xFF3FF7FF, false, NVec3(0, 0, 1), 1,
     CollisionResponse_Slide},
    {R"(<Collision Sweep=""><Primitive Type="BOX"/></Collision>)", 0, false, NVec3(0, 0, 1), 1,
     CollisionResponse_Slide},
    // Only "true", in any case, makes a blocker.
    {R"(<Collision Blocker="true"><Primitive Type="Box"/></Collision>)", 0xFFFFFFFF, true, NVec3(0, 0, 1), 1,
     CollisionResponse_Slide},
    {R"(<Collision Blocker="TRUE"><Primitive Type="Box"/></Collision>)", 0xFFFFFFFF, true, NVec3(0, 0, 1), 1,
     CollisionResponse_Slide},
    {R"(<Collision Blocker="yes"><Primitive Type="Box"/></Collision>)", 0xFFFFFFFF, false, NVec3(0, 0, 1), 1,
     CollisionResponse_Slide},
    {R"(<Collision Blocker="1"><Primitive Type="Box"/></Collision>)", 0xFFFFFFFF, false, NVec3(0, 0, 1), 1,
     CollisionResponse_Slide},
    // "Bounce" is the one response besides the slide.
    {R"(<Collision><Primitive Type="Box" Response="Bounce"/></Collision>)", 0xFFFFFFFF, false, NVec3(0, 0, 1), 1,
     CollisionResponse_Bounce},
    {R"(<Collision><Primitive Type="Box" Response="stop"/></Collision>)", 0xFFFFFFFF, false, NVec3(0, 0, 1), 1,
     CollisionResponse_Slide},
    {R"(<Collision><Primitive Type="Box" Response=""/></Collision>)", 0xFFFFFFFF, false, NVec3(0, 0, 1), 1,
     CollisionResponse_Slide},
    // A flat box is one unit deep.
    {R"(<Collision><Primitive Type="Box"><Extents><Vector X="8" Y="4" Z="0"/></Extents></Primitive></Collision>)",
     0xFFFFFFFF, false, NVec3(8, 4, 1), 1, CollisionResponse_Slide},
    {R"(<Collision><Primitive Type="Box"><Extents><Vector X="8" Z="-3"/></Extents></Primitive></Collision>)",
     0xFFFFFFFF, false, NVec3(8, 0, 1), 1, CollisionResponse_Slide},
    {R"(<Collision><Primitive Type="Box"><Extents><Vector X="8" Y="4" Z="2.5"/></Extents></Primitive></Collision>)",
     0xFFFFFFFF, false, NVec3(8, 4, 2.5f), 1, CollisionResponse_Slide},
    {R"(<Collision><Primitive Type="Box"><Extents X="8" Y="4"/></Primitive></Collision>)", 0xFFFFFFFF, false,
     NVec3(0, 0, 1), 1, CollisionResponse_Slide},
};

// A collision node with a box of half size 1 and the filter type given.
std::string FilteredBox(int filter, const std::string& children)
{
	return "<Collision><Primitive Type=\"Box\" Filter=\"" + std::to_string(filter) + "\">" +
	       MovementWorld::Vector("Extents", NVec3(1, 1, 0)) + "</Primitive>" + children + "</Collision>";
}

// Hit callbacks the tests install in place of the component's own.
NCollisionComponent* Rearmed = nullptr;
DrivenBody* Victim = nullptr;
std::vector<NCollisionInterface*> Struck;

// On its first call strips the victim of its shapes, then switches the component on again from
// inside its own walk.
bool StripVictimAndRearm(NCollisionInterface*, NCollisionInterface* other, const NCollisionResult&)
{
	Struck.push_back(other);
	if (Struck.size() == 1)
	{
		Victim->RemoveAllComponents();
		Rearmed->SetCollision(true);
	}
	return true;
}
} // namespace

TEST_F(CollisionComponent, DefinitionsBuildTheMainBoxAndSetTheMaskBlockerFilterAndResponse)
{
	for (const DefinitionCase& c : DefinitionCases)
	{
		DrivenBody* body = Body(std::string("<Spatial/>") + c.collision);
		NCollisionComponent* collision = body->Collision();
		EXPECT_EQ(collision->sweepMask, c.sweepMask) << c.collision;
		EXPECT_EQ(collision->blocker, c.blocker) << c.collision;
		NCollisionBox* box = BoxOf(body->Main());
		ASSERT_NE(box, nullptr) << c.collision;
		EXPECT_EQ(box->halfExtents, c.halfExtents) << c.collision;
		EXPECT_EQ(box->GetCollisionFilterType(), c.filter) << c.collision;
		EXPECT_EQ(box->GetCollisionResponseType(), c.response) << c.collision;
		// Placed by the entity's spatial component, switched on, wired to the component.
		EXPECT_EQ(box->GetController(), static_cast<NCollisionInterfaceController*>(body->Spatial())) << c.collision;
		EXPECT_TRUE(box->PassesFilters(0, c.filter)) << c.collision;
		EXPECT_EQ(box->GetIHitOtherCallback(), NCollisionComponent::OnHitByOther);
		EXPECT_EQ(box->GetOtherHitMeCallback(), NCollisionComponent::OnHitByOther);
		EXPECT_EQ(box->GetBlocksCallback(), NCollisionComponent::BlocksOther);
		EXPECT_EQ(box->GetRespondsCallback(), NCollisionComponent::PingsOther);
		EXPECT_EQ(box->GetBlocksResultCallback(), nullptr);
		DeleteBody(body);
	}
	EXPECT_EQ(list->collisions.count, 0u);
}

TEST_F(CollisionComponent, APrimitiveWithoutABoxOnlyAdjustsAMainShapeThatIsThere)
{
	// No spatial component yet: a box that nothing places, which other shapes' sweeps skip.
	DrivenBody* unplaced = Body(Box(NVec3(1, 1, 0)) + "<Spatial/>");
	EXPECT_EQ(unplaced->Main()->GetController(), nullptr);
	EXPECT_TRUE(unplaced->Main()->IsTracePrimitive());

	for (const char* type : {"", "Type=\"Sphere\""})
	{
		DrivenBody* body = Body(std::string("<Collision><Primitive ") + type + " Filter=\"4\" Response=\"bounce\"/></Collision>");
		EXPECT_EQ(body->Main(), nullptr) << type;
		EXPECT_EQ(body->Collision()->primitives.count, 0u) << type;
	}

	DrivenBody* owned = Body("<Spatial/>");
	NCollisionComponent* collision = owned->AddComponent<NCollisionComponent>();
	NCollisionBox* main = new NCollisionBox();
	collision->AddPrimitive(main, gNullStr);
	collision->ApplyDefinitionData(DefinitionXml(R"(<Collision><Primitive Filter="4" Response="bounce"/></Collision>)"));
	EXPECT_EQ(owned->Main(), main);
	EXPECT_EQ(main->GetCollisionFilterType(), 4u);
	EXPECT_EQ(main->GetCollisionResponseType(), CollisionResponse_Bounce);
	// The code-made shape keeps its own (lack of) callbacks and controller.
	EXPECT_EQ(main->GetIHitOtherCallback(), nullptr);
	EXPECT_EQ(main->GetController(), nullptr);
}

TEST_F(CollisionComponent, AReplacedShapeLeavesTheWorldListAndOnlyShapesHeldNowhereElseAreDeleted)
{
	DrivenBody* body = Body("<Spatial/>" + Box(NVec3(1, 1, 0)));
	NCollisionComponent* collision = body->Collision();
	NCollisionInterface* first = body->Main();

	// A second box from a definition replaces the first; the first is gone from the world.
	collision->ApplyDefinitionData(DefinitionXml(R"(<Collision><Primitive Type="Box"/></Collision>)"));
	NCollisionInterface* second = body->Main();
	EXPECT_NE(second, first);
	EXPECT_EQ(list->collisions.count, 1u);
	EXPECT_EQ(list->collisions[0], second);

	// Stored again under its own name, the shape stays.
	collision->AddPrimitive(second, gNullStr);
	EXPECT_EQ(list->collisions.count, 1u);
	EXPECT_EQ(body->Main(), second);

	// Held under a second name too, it survives being replaced under the first.
	const NHashedString spare("Spare");
	collision->AddPrimitive(second, spare);
	NCollisionBox* third = new NCollisionBox();
	collision->AddPrimitive(third, gNullStr);
	EXPECT_EQ(list->collisions.count, 2u);
	EXPECT_EQ(collision->GetPrimitiveByName(spare), second);
	EXPECT_EQ(collision->primitives.count, 2u);

	// Absent names answer null and add nothing; after deleting, every name answers null.
	EXPECT_EQ(collision->GetPrimitiveByName(NHashedString("Absent")), nullptr);
	EXPECT_EQ(collision->primitives.count, 2u);
	collision->DeletePrimitives();
	EXPECT_EQ(list->collisions.count, 0u);
	EXPECT_EQ(collision->primitives.count, 0u);
	for (const NHashedString& name : {gNullStr, spare})
	{
		EXPECT_EQ(collision->GetPrimitiveByName(name), nullptr);
	}
}

TEST_F(CollisionComponent, AnEntityDeletedWithItsShapesTakesThemOutOfTheWorld)
{
	DrivenBody* body = Body("<Spatial/>" + Box(NVec3(1, 1, 0)));
	body->Collision()->AddPrimitive(new NCollisionBox(), NHashedString("Extra"));
	DrivenBody* other = Wall(NVec3(4, 0, 0), NVec3(1, 1, 0));
	ASSERT_EQ(list->collisions.count, 3u);

	DeleteBody(body);
	ASSERT_EQ(list->collisions.count, 1u);
	EXPECT_EQ(list->collisions[0], other->Main());
	// Sweeping where the deleted shapes were touches nothing of them (a sanitizer build would see).
	other->Velocity() = NVec3(-256, 0, 0);
	Step();
	EXPECT_EQ(other->Position(), NVec3(0, 0, 0));
}

TEST_F(CollisionComponent, SwitchingOnReportsTheOverlapsTheMaskMeetsToBothSides)
{
	DrivenBody* body = Body("<Spatial/>" + Box(NVec3(1, 1, 0), "Sweep=\"3\"", Recording("OnTouch", "mine Other")));
	DrivenBody* first = Wall(NVec3(1, 0, 0), NVec3(1, 1, 0));
	Body("<Spatial/>" + FilteredBox(4, Recording("OnTouch", "unmatched")));
	DrivenBody* second = Body("<Spatial/>" + FilteredBox(2, Recording("OnTouch", "theirs Other")));
	Body(At(NVec3(5, 0, 0)) + Box(NVec3(1, 1, 0), "", Recording("OnTouch", "far")));

	body->Collision()->SetCollision(false);
	EXPECT_TRUE(TestActions::Calls.empty());
	EXPECT_FALSE(body->Main()->PassesFilters(0, 0xFFFFFFFF));

	body->Collision()->SetCollision(true);
	EXPECT_TRUE(body->Main()->PassesFilters(0, 0xFFFFFFFF));
	// Each overlap in world-list order: this body's event, then the other shape's hit-by.
	EXPECT_EQ(TestActions::Lines(), (std::vector<std::string>{"record|mine|Other", "record|mine|Other",
	                                                          "record|theirs|Other"}));
	ASSERT_EQ(TestActions::Calls.size(), 3u);
	EXPECT_EQ(TestActions::Calls[0].self, body);
	EXPECT_EQ(TestActions::Calls[0].other, first);
	EXPECT_EQ(TestActions::Calls[1].other, second);
	EXPECT_EQ(TestActions::Calls[2].self, second);
	EXPECT_EQ(TestActions::Calls[2].other, body);
}

TEST_F(CollisionComponent, SwitchingOnPassesOverShapesItsCallbacksDeleteAndSurvivesBeingSwitchedAgain)
{
	DrivenBody* body = Body("<Spatial/>" + Box(NVec3(1, 1, 0)));
	DrivenBody* kept = Wall(NVec3(1, 0, 0), NVec3(1, 1, 0));
	Victim = Wall(NVec3(-1, 0, 0), NVec3(1, 1, 0));
	NCollisionBox* spare = new NCollisionBox();
	spare->halfExtents = NVec3(1, 1, 0);
	spare->controller = Victim->Spatial();
	Victim->Collision()->AddPrimitive(spare, NHashedString("Spare"));
	Rearmed = body->Collision();
	Struck.clear();
	body->Main()->SetIHitOtherCallback(StripVictimAndRearm);

	Rearmed->SetCollision(true);
	// The first report strips the victim's two shapes and switches the component on again from
	// inside the walk, which reports nothing anew; the outer walk passes over what is gone.
	EXPECT_EQ(Struck, (std::vector<NCollisionInterface*>{kept->Main()}));
	EXPECT_EQ(list->collisions.count, 2u);

	// A component whose event strips its own entity stops its walk there.
	DrivenBody* selfish = Body("<Spatial/>" + Box(NVec3(1, 1, 0), "", "<Event Name=\"OnTouch\"><Action Text=\"strip\"/></Event>"));
	TestActions::Reset();
	selfish->Collision()->SetCollision(true);
	EXPECT_EQ(selfish->Collision(), nullptr);
	EXPECT_EQ(list->collisions.count, 2u);
}

// Bodies whose touch switches their own collision on again: every report would start another
// from inside itself, each hearing of the same overlaps, without end.
TEST_F(CollisionComponent, SwitchingOnFromInsideItsOwnReportReportsNothingMore)
{
	const std::string rearming = "<Event Name=\"OnTouch\"><Action Text=\"collision Self enable\"/><Action "
	                             "Text=\"record touched Other\"/></Event>";
	DrivenBody* bodies[3];
	for (DrivenBody*& body : bodies)
		body = Body("<Spatial/>" + Box(NVec3(1, 1, 0), "", rearming));
	TestActions::Reset();
	bodies[0]->Collision()->SetCollision(true);
	// Each event switches its own body on; a body whose report is not under way reports its two
	// overlaps to both sides, so the work ends with every report nested at most three deep.
	EXPECT_EQ(TestActions::Calls.size(), 20u);
	for (DrivenBody* body : bodies)
		EXPECT_TRUE(body->Main()->PassesFilters(0, 1));
}

TEST_F(CollisionComponent, TheCollisionActionSwitchesTheNamedEntitysShapesOnTheWholeWordOnly)
{
	const struct
	{
		const char* line;
		bool on;
	} cases[] = {
	    {"collision Self disable", false}, {"Collision Self DISABLE", false}, {"collision Self disabled", true},
	    {"collision Self off", true},      {"collision Other disable", true}, {"collision Nobody disable", true},
	    {"collision Self", true},
	};
	DrivenBody* other = Body("<Spatial/>");
	for (const auto& c : cases)
	{
		DrivenBody* body = Body("<Spatial/>" + Box(NVec3(1, 1, 0)));
		NLogicCore::Action(c.line, body->Collision()->GetHandle(), other->GetHandle());
		EXPECT_EQ(body->Main()->PassesFilters(0, 1), c.on) << c.line;
		DeleteBody(body);
	}

	// Switched back on, the shapes report what they overlap.
	DrivenBody* body = Body("<Spatial/>" + Box(NVec3(1, 1, 0), "", Recording("OnTouch", "touched Other")));
	DrivenBody* wall = Wall(NVec3(1, 0, 0), NVec3(1, 1, 0));
	NLogicCore::Action("collision Self disable", body->Collision()->GetHandle(), NHandle());
	NLogicCore::Action("collision Self Enable", body->Collision()->GetHandle(), NHandle());
	EXPECT_TRUE(body->Main()->PassesFilters(0, 1));
	ASSERT_EQ(TestActions::Calls.size(), 1u);
	EXPECT_EQ(TestActions::Calls[0].other, wall);
}

TEST_F(CollisionComponent, AnEventThatSwitchesItsShapesOffStillHearsOfEveryOverlapFoundBefore)
{
	DrivenBody* body = Body("<Spatial/>" + Box(NVec3(1, 1, 0), "",
	                                           "<Event Name=\"OnTouch\"><Action Text=\"collision Self disable\"/>"
	                                           "<Action Text=\"record touched Other\"/></Event>"));
	DrivenBody* first = Wall(NVec3(1, 0, 0), NVec3(1, 1, 0));
	DrivenBody* second = Wall(NVec3(-1, 0, 0), NVec3(1, 1, 0));
	body->Collision()->SetCollision(true);
	EXPECT_FALSE(body->Main()->PassesFilters(0, 1));
	ASSERT_EQ(TestActions::Calls.size(), 2u);
	EXPECT_EQ(TestActions::Calls[0].other, first);
	EXPECT_EQ(TestActions::Calls[1].other, second);
}
