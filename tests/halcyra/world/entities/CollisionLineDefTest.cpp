/*
 * Builds one collision line at a time and meets it with boxes and points, first by asking the line
 * directly and then through sweeps of the collision world. The direct checks cover where the
 * constructor puts the two ends, what geometry the line offers a mover, and what it answers when
 * asked whether it blocks or pings a shape. The sweep checks then show those answers in effect as
 * the position where a body comes to rest. Lines take their controller from the fixture's placer
 * entity, which therefore has to outlive them. Moving bodies come from BoxBody, which registers
 * the box that MainShape looks up. Coordinates grow downwards, so a smaller y is higher.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoxBody.h"
#include "CollisionLineDef.h"
#include "HalcyraLineDef.h"
#include "HalcyraTileType.h"
#include "NAABB.h"
#include "NCollisionBox.h"
#include "NCollisionComponent.h"
#include "NCollisionPoint.h"
#include "NCollisionResult.h"
#include "NCollisionSphere.h"
#include "NEntity.h"
#include "NExpandedCollision.h"
#include "NGameOctree.h"
#include "NSpatialComponent.h"
#include "NUtilVector.h"
#include "Player.h"

// Lines in the real collision world, placed by a spatial component at the origin as the static
// world entity places them, met by real boxes and points.

namespace
{
// Used only in failure messages, where std::to_string's six decimals show how far an exact
// comparison was off.
std::string Describe(const NVec3& v)
{
	return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The type is a plain int so that a test can also pass a bare number such as 9.
HalcyraLineDef Segment(int x1, int y1, int x2, int y2, int type)
{
	return HalcyraLineDef{x1, y1, x2, y2, type};
}

class CollisionLines : public ::testing::Test
{
protected:
	// Runs after the test body, when the lines held there by unique_ptr are already destroyed, so
	// no line is left pointing at a removed spatial component.
	void TearDown() override { placer.RemoveAllComponents(); }

	std::unique_ptr<CollisionLineDef> Line(const HalcyraLineDef& segment)
	{
		// The component keeps its default position, so the segment's numbers are world coordinates
		// before any inset.
		return std::make_unique<CollisionLineDef>(segment, placer.AddComponent<NSpatialComponent>());
	}

	// A body's main box where the definition puts it, half size (5, 8, 1).
	static void Body(NEntity& entity, const NVec3& at) { BoxBody(entity, at, NVec3(5.0f, 8.0f, 1.0f)); }

	// Finds the box by the same default name BoxBody adds it under. Call it only after BoxBody,
	// since an entity without a collision component has nothing to look in.
	static NCollisionInterface* MainShape(NEntity& entity)
	{
		return entity.GetComponent<NCollisionComponent>()->GetPrimitiveByName(NHashedString());
	}

	// A fixture member rather than a local, so that it outlives every line a test body creates.
	NEntity placer;
};
} // namespace

// The inset is 2 on an 8 unit segment and works both along and across it. From (0, 0)-(8, 0) the
// ends move in to x 2 and 6, and the line moves to y 2. From (0, 8)-(0, 0) they move in to y 6 and
// 2, and the line moves to x 2. The back therefore depends on the order of the end points.
TEST_F(CollisionLines, WaterAndDeadlyLinesAreInsetAQuarterTileTowardsTheirBack)
{
	struct Case
	{
		HalcyraLineDef segment;
		NVec3 first;
		NVec3 second;
	};
	// Solid, one-way and water surface lines stay as given. The last row has no length and so no
	// direction to inset along, and its ends stay at (3, 4).
	const Case cases[] = {
	    {Segment(0, 0, 8, 0, TILE_WATER), NVec3(2, 2, 0), NVec3(6, 2, 0)},
	    {Segment(0, 0, 8, 0, TILE_TOXIC_WATER), NVec3(2, 2, 0), NVec3(6, 2, 0)},
	    {Segment(0, 0, 8, 0, TILE_DEADLY), NVec3(2, 2, 0), NVec3(6, 2, 0)},
	    {Segment(0, 8, 0, 0, TILE_DEADLY), NVec3(2, 6, 0), NVec3(2, 2, 0)},
	    {Segment(0, 0, 8, 0, TILE_SOLID), NVec3(0, 0, 0), NVec3(8, 0, 0)},
	    {Segment(0, 0, 8, 0, TILE_ONE_WAY), NVec3(0, 0, 0), NVec3(8, 0, 0)},
	    {Segment(0, 0, 8, 0, TILE_WATER_SURFACE), NVec3(0, 0, 0), NVec3(8, 0, 0)},
	    {Segment(3, 4, 3, 4, TILE_WATER), NVec3(3, 4, 0), NVec3(3, 4, 0)},
	};
	for (const Case& c : cases)
	{
		const std::unique_ptr<CollisionLineDef> line = Line(c.segment);
		EXPECT_EQ(line->first, c.first) << "type " << c.segment.lineType << ": " << Describe(line->first);
		EXPECT_EQ(line->second, c.second) << "type " << c.segment.lineType << ": " << Describe(line->second);
		EXPECT_EQ(line->lineType, c.segment.lineType);
	}
}

TEST_F(CollisionLines, AreWorldLinesOfTheStaticEntityThatEveryQueryConsiders)
{
	const std::unique_ptr<CollisionLineDef> line = Line(Segment(0, 0, 8, 0, TILE_SOLID));
	EXPECT_EQ(line->GetClassName(), NHashedString("CollisionLineDef"));
	for (const char* name : {"CollisionLineDef", "NCollisionInstance", "NCollisionInterface", "NRTTIBase"})
		EXPECT_TRUE(line->IsA(NHashedString(name))) << name;
	EXPECT_FALSE(line->IsA(NHashedString("NCollisionBox")));
	EXPECT_EQ(line->GetController(), placer.GetComponent<NSpatialComponent>());
	EXPECT_FALSE(line->IsTracePrimitive());
	EXPECT_EQ(line->GetCollisionResponseType(), CollisionResponse_Slide);
	EXPECT_EQ(line->GetCollisionFilterType(), 2u);
	// The only callback a line supplies; the other four getters must give null.
	EXPECT_EQ(line->GetOtherHitMeCallback(), &CollisionLineDef::OnHitByOther);
	EXPECT_EQ(line->GetIHitOtherCallback(), nullptr);
	EXPECT_EQ(line->GetBlocksCallback(), nullptr);
	EXPECT_EQ(line->GetBlocksResultCallback(), nullptr);
	EXPECT_EQ(line->GetRespondsCallback(), nullptr);
	// The handler has to accept a null second shape, and its answer is false.
	EXPECT_FALSE(CollisionLineDef::OnHitByOther(line.get(), nullptr, NCollisionResult()));
	// The bounds are the same huge cube whatever the segment or the traversal's ends, so a box
	// test does not rule the line out near the play area.
	for (const NAABB& box : {line->GetBoundingAABB(), line->GetTraversalAABB(NVec3(), NVec3(1, 1, 0))})
	{
		EXPECT_EQ(box.min, NVec3(-10000, -10000, -10000));
		EXPECT_EQ(box.max, NVec3(10000, 10000, 10000));
	}
	// (4, 0, 0) lies on the segment and the answer is still false: contacts come from the expanded
	// geometry, not from this call.
	EXPECT_FALSE(line->Intersects(line.get(), NVec3(4, 0, 0), line.get()));
	EXPECT_TRUE(line->PassesFilters(0u)) << "the single-mask test passes everything";
	EXPECT_TRUE(line->PassesFilters(0u, 2u));
	EXPECT_FALSE(line->PassesFilters(0u, 1u)) << "the two-mask test is the shapes' own";
	// Switching collision off overrides a mask that matched just before.
	line->SetCollision(false);
	EXPECT_FALSE(line->PassesFilters(0u, 2u));
}

// With half size (5, 8), the solid line (0, 0)-(8, 0) grows by 5 at each end and moves 8 to its
// front, giving (-5, -8)-(13, -8). The water surface goes the other way: its ends come in by 5 and
// it moves 8 to its back, giving (5, 8)-(3, 8), with the ends crossed because the box is wider
// than the line. A box centre at y 8 has its top edge at 0, just under the surface.
TEST_F(CollisionLines, ABoxMeetsTheLineExpandedByItsExtentAndAPointTheLineItself)
{
	NEntity body;
	Body(body, NVec3());
	NCollisionInterface* box = MainShape(body);
	ASSERT_NE(Cast<NCollisionBox>(box), nullptr);
	NCollisionPoint point;
	NCollisionSphere sphere;
	struct Case
	{
		HalcyraLineDef segment;
		NCollisionInterface* mover;
		NVec3 first;
		NVec3 second;
	};
	const Case cases[] = {
	    {Segment(0, 0, 8, 0, TILE_SOLID), box, NVec3(-5, -8, 0), NVec3(13, -8, 0)},
	    {Segment(0, 0, 8, 0, TILE_WATER_SURFACE), box, NVec3(5, 8, 0), NVec3(3, 8, 0)},
	    {Segment(0, 0, 0, 8, TILE_SOLID), box, NVec3(5, -8, 0), NVec3(5, 16, 0)},
	    {Segment(3, 4, 3, 4, TILE_SOLID), box, NVec3(3, 4, 0), NVec3(3, 4, 0)},
	    {Segment(0, 0, 8, 0, TILE_WATER_SURFACE), &point, NVec3(0, 0, 0), NVec3(8, 0, 0)},
	    {Segment(0, 0, 8, 0, TILE_WATER), &point, NVec3(2, 2, 0), NVec3(6, 2, 0)},
	};
	for (const Case& c : cases)
	{
		// The inset is done in the constructor, before expansion, which is why a point meets the
		// water line at (2, 2)-(6, 2).
		const std::unique_ptr<CollisionLineDef> line = Line(c.segment);
		NUtilVector<NExpandedCollision> out;
		EXPECT_TRUE(line->GatherExpandedGeometry(out, nullptr, c.mover));
		ASSERT_EQ(out.count, 1u);
		EXPECT_EQ(out[0].kind, NExpandedCollision::KIND_LINE);
		EXPECT_EQ(out[0].data.line.p0, c.first)
		    << "type " << c.segment.lineType << ": " << Describe(out[0].data.line.p0);
		EXPECT_EQ(out[0].data.line.p1, c.second)
		    << "type " << c.segment.lineType << ": " << Describe(out[0].data.line.p1);
	}
	const std::unique_ptr<CollisionLineDef> line = Line(Segment(0, 0, 8, 0, TILE_SOLID));
	// For a sphere or no mover the return value says nothing; only the empty output tells that
	// there is no geometry.
	for (NCollisionInterface* other :
	     {static_cast<NCollisionInterface*>(&sphere), static_cast<NCollisionInterface*>(nullptr)})
	{
		NUtilVector<NExpandedCollision> out;
		EXPECT_TRUE(line->GatherExpandedGeometry(out, nullptr, other)) << "true in every case";
		EXPECT_EQ(out.count, 0u);
	}
}

TEST_F(CollisionLines, WhomALineBlocksAndPingsGoesByItsTypeAndThePlayersDropThrough)
{
	Player player;
	BoxBody(player, NVec3(), NVec3(5, 8, 1));
	NEntity other;
	Body(other, NVec3());
	// Never given a controller, so no entity can be reached from it.
	NCollisionBox unresolved;
	enum Who
	{
		DROPPING_PLAYER,
		STANDING_PLAYER,
		OTHER_ENTITY,
		UNRESOLVED,
		WHO_COUNT
	};
	const char* names[WHO_COUNT] = {"dropping player", "standing player", "other entity", "unresolved"};
	struct Answers
	{
		bool blocks;
		bool pings;
		bool blocksResult;
	};
	const Answers YES{true, true, true};
	const Answers NO{false, false, false};
	const Answers PING{false, true, false};
	// Lets the shape through when asked about the shape alone, but blocks once there is a contact
	// result.
	const Answers DEADLY_PASS{false, false, true};
	struct Case
	{
		int type;
		Answers answers[WHO_COUNT];
	};
	// The drop-through state matters to the one-way row alone. For a deadly line, a shape without
	// an entity is answered like the player, not like another entity.
	const Case cases[] = {
	    {TILE_SOLID, {YES, YES, YES, YES}},
	    {TILE_ICY, {YES, YES, YES, YES}},
	    {TILE_NO_WALL_HUG, {YES, YES, YES, YES}},
	    {TILE_SILENT_WALL_HUG, {YES, YES, YES, YES}},
	    {TILE_DEADLY, {DEADLY_PASS, DEADLY_PASS, YES, DEADLY_PASS}},
	    {TILE_ONE_WAY, {NO, YES, YES, YES}},
	    {TILE_WATER, {PING, PING, PING, PING}},
	    {TILE_TOXIC_WATER, {PING, PING, PING, PING}},
	    {TILE_WATER_SURFACE, {PING, PING, PING, PING}},
	    {TILE_EMPTY, {NO, NO, NO, NO}},
	    {9, {NO, NO, NO, NO}},
	};
	// The two player entries are the same box; the timer set in the loop tells them apart.
	NCollisionInterface* shapes[WHO_COUNT] = {MainShape(player), MainShape(player), MainShape(other),
	                                          &unresolved};
	for (const Case& c : cases)
	{
		const std::unique_ptr<CollisionLineDef> line = Line(Segment(0, 0, 8, 0, c.type));
		for (int who = 0; who < WHO_COUNT; ++who)
		{
			// Set again before each question, because the line reads the player's state when asked
			// and not when built.
			player.dropThroughTimer = who == DROPPING_PLAYER ? 0.0625f : 0.0f;
			const Answers& expected = c.answers[who];
			EXPECT_EQ(line->BlocksOther(shapes[who]), expected.blocks)
			    << "type " << c.type << ", " << names[who];
			EXPECT_EQ(line->PingsOther(shapes[who]), expected.pings)
			    << "type " << c.type << ", " << names[who];
			EXPECT_EQ(line->BlocksOtherResult(shapes[who], NCollisionResult()), expected.blocksResult)
			    << "type " << c.type << ", " << names[who];
		}
	}
}

TEST_F(CollisionLines, SweptBodiesStopOnLinesThatBlockThemAndPassTheRest)
{
	enum Outcome
	{
		PASSES,
		// Passes, the contact reported.
		TOUCHES,
		STOPS
	};
	struct Case
	{
		int type;
		bool player;
		float dropThrough;
		Outcome outcome;
		// Where the line lies after its inset.
		float lineY;
	};
	// The deadly and water rows lie at y 2 because of the quarter tile inset. In the third one-way
	// row the timer value has no player to go to, so the body stops.
	const Case cases[] = {
	    {TILE_SOLID, true, 0.0f, STOPS, 0},
	    {TILE_SOLID, false, 0.0f, STOPS, 0},
	    {TILE_ICY, true, 0.0f, STOPS, 0},
	    {TILE_NO_WALL_HUG, false, 0.0f, STOPS, 0},
	    {TILE_SILENT_WALL_HUG, true, 0.0f, STOPS, 0},
	    {TILE_DEADLY, true, 0.0f, STOPS, 2},
	    {TILE_DEADLY, false, 0.0f, STOPS, 2},
	    {TILE_ONE_WAY, true, 0.0625f, PASSES, 0},
	    {TILE_ONE_WAY, true, 0.0f, STOPS, 0},
	    {TILE_ONE_WAY, false, 0.0625f, STOPS, 0},
	    {TILE_WATER, true, 0.0f, TOUCHES, 2},
	    {TILE_TOXIC_WATER, false, 0.0f, TOUCHES, 2},
	    {TILE_WATER_SURFACE, true, 0.0f, TOUCHES, 0},
	    {TILE_EMPTY, false, 0.0f, PASSES, 0},
	};
	// A deadly line does not block the player, but the contact's own answer does: the player stops
	// where it touches, and its reaction to the touch is its death.
	const NVec3 from(4, -20, 0);
	// The path crosses the middle of the line, x 4 between -16 and 24. The box's bottom edge
	// starts at -12 and its top edge ends at 12, so a body that passes clears the line completely.
	const NVec3 to(4, 20, 0);
	for (const Case& c : cases)
	{
		// A body falling onto the line's front, which faces up the screen.
		const std::unique_ptr<CollisionLineDef> line = Line(Segment(-16, 0, 24, 0, c.type));
		std::unique_ptr<NEntity> body(c.player ? new Player() : new NEntity());
		if (Player* player = Cast<Player>(body.get()))
			player->dropThroughTimer = c.dropThrough;
		Body(*body, from);
		const std::string label = "type " + std::to_string(c.type) + (c.player ? ", player" : ", other") +
		                          ", drop-through " + std::to_string(c.dropThrough);

		NUtilVector<NCollisionResult> results;
		const bool free =
		    NGameOctree::GetInstance()->Sweep(results, MainShape(*body), from, to, 0, 0xFFFFFFFFu);
		// Sweep returns true only when nothing was reported, so a mere touch gives false just as a
		// stop does.
		EXPECT_EQ(free, c.outcome == PASSES) << label;

		NSpatialComponent* spatial = body->GetComponent<NSpatialComponent>();
		spatial->DoSweptMove(from, to);
		const NVec3 at = spatial->currentState.position;
		if (c.outcome == STOPS)
		{
			// The skin width keeps the box a little above the line.
			EXPECT_NEAR(at.y, c.lineY - 8.0f, 0.05f) << label << ": " << Describe(at);
			// Strictly less, since y grows downwards: on a line at 2 the box centre rests just
			// above 2 - 8 = -6, never on or past it.
			EXPECT_LT(at.y, c.lineY - 8.0f) << label;
		}
		else
		{
			// An exact comparison: a reported touch must not shorten the move at all.
			EXPECT_EQ(at, to) << label << ": " << Describe(at);
		}
	}
}

// The body's path runs straight through the point (4, 0), so a miss is due to the missing length
// and not to the position.
TEST_F(CollisionLines, ALineOfNoLengthIsNeverHit)
{
	for (int type : {TILE_SOLID, TILE_WATER})
	{
		const std::unique_ptr<CollisionLineDef> line = Line(Segment(4, 0, 4, 0, type));
		NEntity body;
		Body(body, NVec3(4, -20, 0));
		NUtilVector<NCollisionResult> results;
		EXPECT_TRUE(NGameOctree::GetInstance()->Sweep(results, MainShape(body), NVec3(4, -20, 0),
		                                              NVec3(4, 20, 0), 0, 0xFFFFFFFFu))
		    << "type " << type;
	}
}

// Sweeps keep a line's expanded geometry for the size of mover they last met it with; movers of
// other sizes, in turn, must each stop where their own expansion lies.
TEST_F(CollisionLines, MoversOfDifferentSizesInTurnEachStopAtTheirOwnDistance)
{
	const std::unique_ptr<CollisionLineDef> line = Line(Segment(-16, 0, 24, 0, TILE_SOLID));
	NEntity tall;
	NEntity flat;
	BoxBody(tall, NVec3(), NVec3(5.0f, 8.0f, 1.0f));
	BoxBody(flat, NVec3(), NVec3(5.0f, 2.0f, 1.0f));
	NEntity pointOwner;
	NCollisionPoint point;
	// Set by hand, as this point is not added to a collision component that belongs to its owner.
	point.controller = pointOwner.AddComponent<NSpatialComponent>();
	struct Mover
	{
		NCollisionInterface* shape;
		float halfHeight;
	};
	const Mover movers[] = {{MainShape(tall), 8.0f}, {MainShape(flat), 2.0f}, {&point, 0.0f}};
	// One round would meet each size only once. Later rounds bring a mover back after the others
	// have swept, when geometry kept from them would give the wrong distance.
	for (int round = 0; round < 3; ++round)
	{
		for (const Mover& mover : movers)
		{
			NUtilVector<NCollisionResult> results;
			NGameOctree::GetInstance()->Sweep(results, mover.shape, NVec3(4, -20, 0), NVec3(4, 20, 0), 0,
			                                  0xFFFFFFFFu);
			// A blocked sweep reports more than one entry, and the last one holds the position
			// where the mover stops.
			ASSERT_GE(results.count, 2u);
			const float stop = results[results.count - 1].position.y;
			// The expected stops are just above -8, -2 and 0.
			EXPECT_NEAR(stop, -mover.halfHeight, 0.05f) << "round " << round << ", half height " << mover.halfHeight;
			EXPECT_LT(stop, -mover.halfHeight) << "round " << round << ", half height " << mover.halfHeight;
		}
	}
}
