/*
 * Writes the body's values as definition nodes in memory and lets each component read its own, so
 * the body takes the same route as one from a definition.
 */
#include "BuildBoxBody.h"

#include <cstdio>

#include "NCollisionComponent.h"
#include "NDefFileNode.h"
#include "NEntity.h"
#include "NSpatialComponent.h"

namespace
{
NString Number(float value)
{
	char text[32];
	// Nine significant digits are enough for a float to come back from its text unchanged.
	snprintf(text, sizeof(text), "%.9g", value);
	return NString(text);
}

void SetVector(NDefFileNode& parent, const char* name, const NVec3& v)
{
	NDefFileNode& holder = parent.AddChild();
	holder.Name = NHashedString(name);
	NDefFileNode& vector = holder.AddChild();
	vector.Name = NHashedString("Vector");
	// The value goes first and its key second; an x of 8 gives the pair "8" under X, inside
	// Vector, inside the named holder.
	vector.Pairs.insert(Number(v.x), NHashedString("X"));
	vector.Pairs.insert(Number(v.y), NHashedString("Y"));
	vector.Pairs.insert(Number(v.z), NHashedString("Z"));
}
} // namespace

void BuildBoxBody(NEntity& entity, const NVec3& position, const NVec3& halfExtents, bool blocker)
{
	NDefFileNode spatial;
	SetVector(spatial, "Position", position);
	entity.AddComponent<NSpatialComponent>()->ApplyDefinitionData(spatial);
	NDefFileNode collision;
	collision.Pairs.insert(NString(blocker ? "true" : "false"), NHashedString("Blocker"));
	NDefFileNode& primitive = collision.AddChild();
	primitive.Name = NHashedString("Primitive");
	primitive.Pairs.insert(NString("Box"), NHashedString("Type"));
	SetVector(primitive, "Extents", halfExtents);
	entity.AddComponent<NCollisionComponent>()->ApplyDefinitionData(collision);
}
