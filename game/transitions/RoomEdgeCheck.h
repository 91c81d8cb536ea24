#pragma once

#include "EdgeCrossing.h"
#include "SpatialState.h"

class HalcyraWorld;

// Whether one game step, from the previous state to the current one, carried a body over an edge of
// the world's current region, and where it enters the room beyond. Vertical edges are tried first;
// a side edge crossed earlier along the same step wins over them, and the other edge is left to a
// later step. Leaving over the top without a room above and without an exit destination is no
// crossing: the body goes on above the region, and a side edge crossed up there keeps the
// region's row and the body's height.
class RoomEdgeCheck
{
public:
	// Positions farther out than this lie beyond every room a map can hold.
	static constexpr float FARTHEST = 2.0f * 32768.0f * 256.0f;

	RoomEdgeCheck(const HalcyraWorld& world, const SpatialState& previous, const SpatialState& current);

	// Both positions are finite and no farther out than FARTHEST.
	bool Usable() const;
	// False when the step moved nowhere, stayed inside the region or only rose above its top, and
	// before any room was entered.
	bool Find(EdgeCrossing& out) const;

private:
	// An edge of the region the step went over: its exit number (-1: none), the room being left,
	// the share of the step at which the edge is met and the coordinate the body takes beyond it.
	struct Edge
	{
		int exit = -1;
		POINT leaving;
		float t = 0.0f;
		float entry = 0.0f;
		// False for the top edge with nowhere to go above.
		bool crosses = false;
	};

	Edge VerticalEdge(int roomsDown) const;
	// x is where the body stands along the step (past a vertical crossing, that crossing). The
	// room being left is only known by its column: its row is that of the crossing.
	Edge SideEdge(float x, int roomsAcross) const;
	NVec3 PositionAt(float t) const;
	NVec3 VelocityAt(float t) const;
	const EdgeTransition& ExitOf(const Edge& edge) const;

	const HalcyraWorld& world;
	// Copies: a check may outlive the states it was given.
	const SpatialState previous;
	const SpatialState current;
};
