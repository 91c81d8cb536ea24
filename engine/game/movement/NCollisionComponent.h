#pragma once

#include "CollisionResponse.h"
#include "NSerialComponent.h"
#include "NUtilMap.h"
#include "NUtilVector.h"

class NCollisionInterface;
class NCollisionResult;

// An entity's collision shapes by name. The shape under the null name is the main one, which the
// spatial component's swept move moves. From a definition the component builds a box as its main
// shape, placed by the entity's spatial component, that runs the "OnTouch" event on every hit and
// blocks other shapes only when "Blocker" is set. The component owns its shapes: a shape it drops
// or still holds when it goes is deleted, so none stays in the world list after its entity.
class NCollisionComponent : public NSerialComponent
{
	NRTTI_DECLARE(NCollisionComponent, NSerialComponent)

public:
	~NCollisionComponent() override;

	// Events; "Sweep" (hexadecimal mask) and "Blocker"; then the child "Primitive": "Type" "Box"
	// builds a new main box, and "Filter" and "Response" apply to whatever main shape there is.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// Switches every shape on or off. Switching on reports the overlaps each placed shape already
	// has, to both sides' hit callbacks; what those callbacks delete or switch meanwhile is
	// passed over, never touched. Switched on again from inside its own report, the component
	// reports nothing more.
	void SetCollision(bool enable);
	void SetCollisionResponse(CollisionResponse response);
	// Stores the shape under the name without configuring it. A shape it replaces there is
	// deleted, unless it is the same one or is still held under another name.
	void AddPrimitive(NCollisionInterface* primitive, NHashedString name);
	// Null for a name with no shape; never adds an entry.
	NCollisionInterface* GetPrimitiveByName(NHashedString name);
	// Drops the name; its shape is deleted unless it is still held under another name.
	void DeletePrimitive(NHashedString name);
	// Deletes every shape, each once, and empties the map.
	void DeletePrimitives();

	// Callbacks of the shapes built from definitions, for any owner to install. Each takes the
	// shape it is installed on first.
	// Runs "OnTouch" on the collision component behind self, with the other shape as other.
	static bool OnHitByOther(NCollisionInterface* self, NCollisionInterface* other, const NCollisionResult& result);
	// The blocker flag of the component behind self.
	static bool BlocksOther(NCollisionInterface* self, NCollisionInterface* other);
	// True for every pair.
	static bool PingsOther(NCollisionInterface* self, NCollisionInterface* other);

	// The filter bits this component's shapes meet.
	unsigned int sweepMask = 0xFFFFFFFF;
	bool blocker = false;
	NUtilMap<NCollisionInterface*, NHashedString> primitives;

private:
	bool reportingOverlaps = false;

	void BuildBox(const NDefFileNode& primitive);
	bool Holds(NCollisionInterface* primitive);
	// Reports the shapes overlapping the primitive where its controller places it.
	void ReportOverlaps(NHandle primitive);

	// The overlap query's results; the callbacks work from handles copied out of it.
	static NUtilVector<NCollisionResult> Overlaps;
};
