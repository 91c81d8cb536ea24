/*
 * Gives a compiled line its collision behaviour. Place, shared by the constructor and Rebuild,
 * sets the ends, the type and the cached direction. Sweeps then get the line expanded by the
 * mover's shape from GatherExpandedGeometry, while the ping and block queries all go through
 * Answers, which decides by line type and, for some types, by who is asking.
 */
#include "CollisionLineDef.h"

#include "HalcyraLineDef.h"
#include "HalcyraTileType.h"
#include "NAABB.h"
#include "NCollisionBox.h"
#include "NCollisionPoint.h"
#include "NExpandedCollision.h"
#include "NSpatialComponent.h"
#include "NUtilVector.h"
#include "Player.h"

namespace
{
const unsigned int LINE_FILTER = 2;

// The normal of a line running along direction: its direction turned a quarter clockwise on screen.
NVec3 NormalOf(const NVec3& direction)
{
	// A direction of (1, 0) gives (0, -1), which is up where y grows downwards.
	return NVec3(direction.y, -direction.x, 0.0f);
}

NVec3 Times(const NVec3& a, const NVec3& b)
{
	return NVec3(a.x * b.x, a.y * b.y, a.z * b.z);
}
} // namespace

CollisionLineDef::CollisionLineDef(const HalcyraLineDef& line, NCollisionInterfaceController* placer)
{
	Place(line, placer);
}

void CollisionLineDef::Rebuild(const HalcyraLineDef& line, NCollisionInterfaceController* placer)
{
	Place(line, placer);
	RenewHandle();
}

void CollisionLineDef::Place(const HalcyraLineDef& line, NCollisionInterfaceController* placer)
{
	// Each of these fields is set anew, so a rebuilt line carries over none of its earlier values.
	controller = placer;
	first = NVec3((float)line.x1, (float)line.y1, 0.0f);
	second = NVec3((float)line.x2, (float)line.y2, 0.0f);
	lineType = line.lineType;
	iHitOtherCallback = nullptr;
	otherHitMeCallback = OnHitByOther;
	blocksCallback = nullptr;
	blocksResultCallback = nullptr;
	respondsCallback = nullptr;
	responseType = CollisionResponse_Slide;
	filterType = LINE_FILTER;
	collisionEnabled = true;
	if (lineType == TILE_DEADLY || lineType == TILE_WATER || lineType == TILE_TOXIC_WATER)
	{
		const NVec3 d = Direction();
		const NVec3 s = NormalOf(d);
		// The ends draw in along the line and move against the normal, into the cell: a water top
		// from (0, 0) to (8, 0) becomes (2, 2) to (6, 2).
		first = first + d * INSET - s * INSET;
		second = second - d * INSET - s * INSET;
	}
	// Taken once the ends are final, as the expansion below relies on it.
	direction = Direction();
}

NVec3 CollisionLineDef::Direction() const
{
	return Normalize(second - first);
}

bool CollisionLineDef::GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out, NCollisionInterface*,
                                              NCollisionInterface* mover)
{
	if (NCollisionBox* box = Cast<NCollisionBox>(mover))
	{
		const NVec3& d = direction;
		const NVec3 n = NormalOf(d);
		const float side = lineType == TILE_WATER_SURFACE ? -1.0f : 1.0f;
		const NVec3& e = box->halfExtents;
		// The box shrinks to its centre and the line grows instead: half extents (3, 4) turn (0,
		// 0)-(8, 0) into (-3, -4)-(11, -4). With side -1 the same line would become (3, 4)-(5, 4).
		out.push(NExpandedCollision::Line(first + Times(e, n - d) * side, second + Times(e, n + d) * side));
	}
	else if (Cast<NCollisionPoint>(mover) != nullptr)
	{
		out.push(NExpandedCollision::Line(first, second));
	}
	return true;
}

bool CollisionLineDef::Intersects(NCollisionInterface*, const NVec3&, NCollisionInterface*)
{
	return false;
}

bool CollisionLineDef::HasFixedGeometry()
{
	return true;
}

NAABB CollisionLineDef::GetBoundingAABB()
{
	return NAABB::Everywhere();
}

NAABB CollisionLineDef::GetTraversalAABB(const NVec3&, const NVec3&)
{
	return NAABB::Everywhere();
}

bool CollisionLineDef::PingsOther(NCollisionInterface* other)
{
	return Answers(other, false, false);
}

bool CollisionLineDef::BlocksOther(NCollisionInterface* other)
{
	return Answers(other, true, false);
}

bool CollisionLineDef::BlocksOtherResult(NCollisionInterface* other, const NCollisionResult&)
{
	return Answers(other, true, true);
}

bool CollisionLineDef::PassesFilters(unsigned int)
{
	return true;
}

bool CollisionLineDef::OnHitByOther(NCollisionInterface*, NCollisionInterface*, const NCollisionResult&)
{
	return false;
}

bool CollisionLineDef::Answers(NCollisionInterface* other, bool blocking, bool resultBased) const
{
	switch (lineType)
	{
	case TILE_SOLID:
	case TILE_ICY:
	case TILE_NO_WALL_HUG:
	case TILE_SILENT_WALL_HUG:
		return true;
	case TILE_DEADLY:
	{
		// A result query is answered yes for anyone. The ping and block queries say yes only for
		// an entity that is not the player, so a shape without an entity gets no.
		if (resultBased)
		{
			return true;
		}
		NEntity* entity = NSpatialComponent::ResolveEntityFromCollisionInterface(other);
		return entity != nullptr && Cast<Player>(entity) == nullptr;
	}
	case TILE_ONE_WAY:
	{
		Player* player = Cast<Player>(NSpatialComponent::ResolveEntityFromCollisionInterface(other));
		// The timer matters only to a player, and applies to pings as well as blocks: above zero
		// the line ignores the player, at zero it holds.
		return player == nullptr || !(player->dropThroughTimer > 0.0f);
	}
	case TILE_WATER:
	case TILE_TOXIC_WATER:
	case TILE_WATER_SURFACE:
		// Water reports contact through the ping query but never blocks.
		return !blocking;
	default:
		return false;
	}
}
