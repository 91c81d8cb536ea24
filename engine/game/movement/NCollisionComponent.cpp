/*
 * Owns the collision shapes of an entity, filed by name in primitives, and turns their contacts
 * into OnTouch events. ApplyDefinitionData builds the box and wires its callbacks to static
 * functions, which find the component again from the shape. SetCollision switches the shapes and,
 * on enabling, has ReportOverlaps find what they already touch and call the callbacks of both
 * sides. Those callbacks may delete components and shapes, so handles are kept across them and
 * looked up anew.
 */
#include "NCollisionComponent.h"

#include "NCollisionBox.h"
#include "NCollisionInterfaceController.h"
#include "NCollisionResult.h"
#include "NEntity.h"
#include "NGameOctree.h"
#include "NMath.h"
#include "NNestedScratch.h"
#include "NSpatialComponent.h"
#include "NUtilMapIter.h"

NUtilVector<NCollisionResult> NCollisionComponent::Overlaps;

namespace
{
CollisionResponse ReadResponse(const NString& text)
{
	// Text other than bounce, misspelt or not, reads as slide.
	return text ^ "bounce" ? CollisionResponse_Bounce : CollisionResponse_Slide;
}

NCollisionInterface* ShapeOf(NHandle handle)
{
	// Gives null once the shape is gone, which is how the loops below notice a deletion.
	return Cast<NCollisionInterface>(handle);
}
} // namespace

NCollisionComponent::~NCollisionComponent()
{
	DeletePrimitives();
}

void NCollisionComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	static const NHashedString SweepKey("Sweep");
	static const NHashedString BlockerKey("Blocker");
	static const NHashedString PrimitiveName("Primitive");
	static const NHashedString TypeKey("Type");
	static const NHashedString FilterKey("Filter");
	static const NHashedString ResponseKey("Response");
	NSerialComponent::ApplyDefinitionData(node);
	const NDefFileNode& primitive = node.GetChildByName(PrimitiveName);
	if (node.Pairs.exists(SweepKey))
	{
		sweepMask = static_cast<unsigned int>(atox(node.GetKeyValue(SweepKey).GetText()));
	}
	if (node.Pairs.exists(BlockerKey))
	{
		blocker = node.GetKeyValue(BlockerKey) ^ "true";
	}
	// Sweep and Blocker are read above this return, so a definition without a Primitive can still
	// change them on their own.
	if (primitive.isDummy)
	{
		return;
	}
	if (primitive.GetKeyValue(TypeKey) ^ "Box")
	{
		BuildBox(primitive);
	}
	// Need not be a box built just now: a Primitive whose type is not Box adjusts the filter and
	// response of the shape already filed under gNullStr.
	NCollisionInterface* main = GetPrimitiveByName(gNullStr);
	if (main == nullptr)
	{
		return;
	}
	if (primitive.Pairs.exists(FilterKey))
	{
		main->SetCollisionFilterType(static_cast<unsigned int>(atox(primitive.GetKeyValue(FilterKey).GetText())));
	}
	if (primitive.Pairs.exists(ResponseKey))
	{
		main->SetCollisionResponseType(ReadResponse(primitive.GetKeyValue(ResponseKey)));
	}
}

// A flat box has the depth of one unit.
void NCollisionComponent::BuildBox(const NDefFileNode& primitive)
{
	static const NHashedString ExtentsName("Extents");
	static const NHashedString VectorName("Vector");
	NVec3 extents = GetVector(primitive.GetChildByName(ExtentsName).GetChildByName(VectorName));
	if (extents.z <= 0.0f)
	{
		extents.z = 1.0f;
	}
	NCollisionBox* box = new NCollisionBox();
	box->halfExtents = extents;
	// ReportOverlaps takes the position from this controller and reports nothing for a shape
	// without one.
	box->controller = Resolve<NSpatialComponent>(owner);
	AddPrimitive(box, gNullStr);
	// The same function serves both directions, so OnTouch runs whether this shape hit or was hit.
	box->iHitOtherCallback = OnHitByOther;
	box->otherHitMeCallback = OnHitByOther;
	box->blocksCallback = BlocksOther;
	box->respondsCallback = PingsOther;
}

NHashedString NCollisionComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Collision");
	return Tag;
}

void NCollisionComponent::CollateSerialData(NDefFileNode&) {}

void NCollisionComponent::SetCollision(bool enable)
{
	// Callbacks may delete this component, its shapes or the map's nodes: the walk runs over
	// handles taken first.
	const NHandle self = GetHandle();
	NNestedScratch<NHandle> shapes;
	for (NUtilMapIter<NCollisionInterface*, NHashedString> it(primitives); it.isValid(); it.next())
	{
		if (it.value() != nullptr)
		{
			shapes.list.push(it.value()->GetHandle());
		}
	}
	for (const NHandle& handle : shapes.list)
	{
		// The shape switched before may have run a handler that deleted this component, and
		// reportingOverlaps below is a member.
		if (Cast<NCollisionComponent>(self) == nullptr)
		{
			return;
		}
		if (NCollisionInterface* primitive = ShapeOf(handle))
		{
			primitive->SetCollision(enable);
			if (enable && !reportingOverlaps)
			{
				// An event of the report that switches this component on again finds its shapes on
				// and reports nothing anew: each report would start another without end.
				reportingOverlaps = true;
				ReportOverlaps(handle);
				if (NCollisionComponent* alive = Cast<NCollisionComponent>(self))
				{
					alive->reportingOverlaps = false;
				}
			}
		}
	}
}

void NCollisionComponent::ReportOverlaps(NHandle primitiveHandle)
{
	NCollisionInterface* primitive = ShapeOf(primitiveHandle);
	NCollisionInterfaceController* controller = primitive->GetController();
	if (controller == nullptr)
	{
		return;
	}
	Overlaps.noShrink = true;
	Overlaps.count = 0;
	NGameOctree::GetInstance()->Intersects(Overlaps, primitive, controller->GetPosition(), 0, sweepMask);
	// Overlaps is shared by all components, and a callback that enables another one refills it.
	// The hits are therefore copied to a local list of handles before the first callback.
	NNestedScratch<NHandle> others;
	for (const NCollisionResult& overlap : Overlaps)
	{
		if (overlap.other != nullptr)
		{
			others.list.push(overlap.other->GetHandle());
		}
	}
	Overlaps.count = 0;
	for (const NHandle& otherHandle : others.list)
	{
		NCollisionResult result;
		result.other = ShapeOf(otherHandle);
		primitive = ShapeOf(primitiveHandle);
		if (result.other == nullptr || primitive == nullptr)
		{
			continue;
		}
		if (NCollisionInterface::ResultCallback hit = primitive->GetIHitOtherCallback())
		{
			hit(primitive, result.other, result);
		}
		// The first callback may have deleted either shape, so both are looked up again before the
		// second.
		result.other = ShapeOf(otherHandle);
		primitive = ShapeOf(primitiveHandle);
		if (result.other == nullptr || primitive == nullptr)
		{
			continue;
		}
		if (NCollisionInterface::ResultCallback hitBy = result.other->GetOtherHitMeCallback())
		{
			hitBy(result.other, primitive, result);
		}
	}
}

void NCollisionComponent::SetCollisionResponse(CollisionResponse response)
{
	// Touches the shapes held now; one added later keeps its own response.
	for (NUtilMapIter<NCollisionInterface*, NHashedString> it(primitives); it.isValid(); it.next())
	{
		if (it.value() != nullptr)
		{
			it.value()->SetCollisionResponseType(response);
		}
	}
}

void NCollisionComponent::AddPrimitive(NCollisionInterface* primitive, NHashedString name)
{
	// Found before the insert takes over the name. With one shape under names a and b, replacing a
	// keeps it, since Holds finds it under b; replacing b as well deletes it.
	NCollisionInterface* replaced = GetPrimitiveByName(name);
	primitives.insert(primitive, name);
	if (replaced != nullptr && replaced != primitive && !Holds(replaced))
	{
		delete replaced;
	}
}

NCollisionInterface* NCollisionComponent::GetPrimitiveByName(NHashedString name)
{
	const auto* found = primitives.find(name);
	return found != nullptr ? found->entry.value : nullptr;
}

bool NCollisionComponent::Holds(NCollisionInterface* primitive)
{
	for (NUtilMapIter<NCollisionInterface*, NHashedString> it(primitives); it.isValid(); it.next())
	{
		if (it.value() == primitive)
		{
			return true;
		}
	}
	return false;
}

void NCollisionComponent::DeletePrimitive(NHashedString name)
{
	NCollisionInterface* primitive = GetPrimitiveByName(name);
	// Removed first, or Holds would find the shape under this very name and it would not be
	// deleted.
	primitives.remove(name);
	if (primitive != nullptr && !Holds(primitive))
	{
		delete primitive;
	}
}

// A shape held under several names is forgotten under all of them before it is deleted once.
void NCollisionComponent::DeletePrimitives()
{
	for (NUtilMapIter<NCollisionInterface*, NHashedString> it(primitives); it.isValid(); it.next())
	{
		NCollisionInterface* primitive = it.value();
		if (primitive == nullptr)
		{
			continue;
		}
		for (NUtilMapIter<NCollisionInterface*, NHashedString> same(primitives); same.isValid(); same.next())
		{
			if (same.value() == primitive)
			{
				// Set to null instead of removed, which keeps the map's entries in place while two
				// iterators walk it; the outer loop skips the nulls.
				same.value() = nullptr;
			}
		}
		delete primitive;
	}
	primitives.clear();
}

bool NCollisionComponent::OnHitByOther(NCollisionInterface* self, NCollisionInterface* other,
                                       const NCollisionResult&)
{
	static const NHashedString OnTouch("OnTouch");
	if (NCollisionComponent* component = Resolve<NCollisionComponent>(self))
	{
		// The handler may delete the component, so nothing of it is used after the event.
		component->RunEvent(OnTouch, component->GetHandle(), other != nullptr ? other->GetHandle() : NHandle());
	}
	return true;
}

bool NCollisionComponent::BlocksOther(NCollisionInterface* self, NCollisionInterface*)
{
	const NCollisionComponent* component = Resolve<NCollisionComponent>(self);
	return component != nullptr && component->blocker;
}

bool NCollisionComponent::PingsOther(NCollisionInterface*, NCollisionInterface*)
{
	return true;
}
