#include "NGameOctree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CollisionResponse.h"
#include "NAABB.h"
#include "NBasingComponent.h"
#include "NBoxSweepCull.h"
#include "NCollisionBox.h"
#include "NCollisionInstance.h"
#include "NCollisionInterface.h"
#include "NCollisionInterfaceController.h"
#include "NEntity.h"
#include "NExpandedCollision.h"
#include "NLogger.h"
#include "NMath.h"
#include "NPhysicsGlobals.h"
#include "NSpatialComponent.h"

NGameOctree* NGameOctree::Instance = nullptr;
bool NGameOctree::Querying = false;

namespace
{
bool IsFinite(const NVec3& v)
{
	return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void Complain(const char* query, const char* what)
{
	char line[256];
	snprintf(line, sizeof(line), "NGameOctree::%s: %s", query, what);
	NLogger::Log(line);
}

// The closing entry of a sweep: a default result where the move ends.
void AppendFinal(NUtilVector<NCollisionResult>& results, const NVec3& position)
{
	NCollisionResult last;
	last.position = position;
	results.push(last);
}

bool IsRecorded(const NUtilVector<NCollisionResult>& results, NCollisionInterface* shape)
{
	for (const NCollisionResult& result : results)
	{
		if (result.other == shape)
		{
			return true;
		}
	}
	return false;
}

// The room's lines have no bounds of their own; the pass's cull answers most of them.
bool MissesLine(const NExpandedCollision& primitive, const NBoxSweepCull& cull)
{
	return primitive.kind == NExpandedCollision::KIND_LINE &&
	       !cull.MayMeetLine(NBoxSweepCull::LineBox(primitive.data.line.p0, primitive.data.line.p1));
}

// A contact counts when the candidate only pings the mover, or else when it blocks it there.
bool Accepts(NCollisionInterface* candidate, NCollisionInterface* mover, const NCollisionResult& contact)
{
	if (candidate->PingsOther(mover) && !candidate->BlocksOther(mover))
	{
		return true;
	}
	return candidate->BlocksOtherResult(mover, contact);
}
} // namespace

// The lists keep their room: a room change takes its lines out and lists them again at once.
NGameOctree::NGameOctree()
{
	geometry.noShrink = true;
	collisions.noShrink = true;
	listed.noShrink = true;
	moving.noShrink = true;
}

NGameOctree::~NGameOctree()
{
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

NGameOctree* NGameOctree::GetInstance()
{
	if (Instance == nullptr)
	{
		Instance = new NGameOctree();
	}
	return Instance;
}

void NGameOctree::AddCollision(NCollisionInterface* shape)
{
	for (NCollisionInterface* listed : collisions)
	{
		if (listed == shape)
		{
			return;
		}
	}
	AddNewCollision(shape);
}

void NGameOctree::AddNewCollision(NCollisionInterface* shape)
{
	collisions.push(shape);
	listed.push(ListedShape());
}

// From the end: the shapes that go are mostly the room's entities, listed last.
void NGameOctree::RemoveCollision(NCollisionInterface* shape)
{
	for (unsigned int i = collisions.count; i-- > 0;)
	{
		if (collisions[i] == shape)
		{
			collisions.erase(i);
			listed.erase(i);
			return;
		}
	}
}

void NGameOctree::MoveToEnd(const NUtilVector<NCollisionInterface*>& shapes)
{
	if (shapes.count == 0)
	{
		return;
	}
	moving.setSize(shapes.count);
	for (unsigned int i = 0; i < shapes.count; ++i)
	{
		moving[i] = shapes[i];
	}
	std::sort(moving.begin(), moving.end());
	unsigned int kept = 0;
	for (unsigned int i = 0; i < collisions.count; ++i)
	{
		if (std::binary_search(moving.begin(), moving.end(), collisions[i]))
		{
			continue;
		}
		if (kept != i)
		{
			collisions[kept] = collisions[i];
			listed[kept] = listed[i];
		}
		++kept;
	}
	collisions.count = kept;
	listed.count = kept;
	for (NCollisionInterface* shape : shapes)
	{
		AddNewCollision(shape);
	}
	moving.count = 0;
}

bool NGameOctree::BeginQuery(const char* query, NCollisionInterface* mover)
{
	if (Querying)
	{
		Complain(query, "refused: started from inside another collision query");
		return false;
	}
	Querying = true;
	queryMover.spatial = SpatialOf(mover);
	queryMover.entity = queryMover.spatial != nullptr ? queryMover.spatial->owner : nullptr;
	queryMover.carries =
	    queryMover.entity != nullptr && queryMover.entity->GetComponent<NBasingComponent>() != nullptr;
	return true;
}

// Passing over such a box changes nothing: its lines would meet nothing. Asked for every listed
// shape in every pass, so it stays small enough to inline.
inline bool NGameOctree::SweepInner_0_OutOfTheWay(unsigned int index, const NBoxSweepCull* cull)
{
	const ListedShape& shape = listed[index].classified ? listed[index] : Classify(index);
	NCollisionBox* box = shape.box;
	if (box == nullptr || box->controller == nullptr)
	{
		return false;
	}
	return cull == nullptr || !cull->MayMeet(box->controller->Position(), box->halfExtents);
}

const NGameOctree::ListedShape& NGameOctree::Classify(unsigned int index)
{
	NCollisionInterface* shape = collisions[index];
	ListedShape& listedShape = listed[index];
	listedShape.box = shape->GetClassName() == NCollisionBox::StaticGetClassName()
	                      ? static_cast<NCollisionBox*>(shape)
	                      : nullptr;
	listedShape.fixedGeometry = shape->HasFixedGeometry();
	listedShape.classified = true;
	return listedShape;
}

// Asked for every shape of every pass that is not a box out of the way: the kept lines are answered
// here, without a call.
inline bool NGameOctree::GatherMeetable(unsigned int index, NCollisionInterface* mover, const NVec3* reach,
                                        const NBoxSweepCull& cull, unsigned int flags, unsigned int mask)
{
	ListedShape& shape = listed[index];
	if (shape.fixedGeometry && reach != nullptr && shape.kept && shape.keptReach == *reach)
	{
		if (shape.keptPrimitive.kind == NExpandedCollision::KIND_LINE && !cull.MayMeetLine(shape.keptLine))
		{
			return false;
		}
		geometry.push(shape.keptPrimitive);
		return true;
	}
	return GatherAfresh(index, mover, reach, cull, flags, mask);
}

bool NGameOctree::GatherAfresh(unsigned int index, NCollisionInterface* mover, const NVec3* reach,
                               const NBoxSweepCull& cull, unsigned int flags, unsigned int mask)
{
	// The cheap refusals come before a gather, which can cost far more. A box's outline needs only
	// the mover's reach, which the sweep has in hand.
	NCollisionInterface* candidate = collisions[index];
	ListedShape& shape = listed[index];
	if (Refuses(mover, candidate, flags, mask))
	{
		return false;
	}
	if (shape.box != nullptr && reach != nullptr)
	{
		shape.box->ExpandOutline(geometry, *reach);
	}
	else if (!candidate->GatherExpandedGeometry(geometry, mover, mover))
	{
		return false;
	}
	if (shape.fixedGeometry && reach != nullptr)
	{
		Keep(shape, *reach);
	}
	// What the pass cannot meet is dropped here, in order, so the sweep tests only the rest.
	unsigned int meetable = 0;
	for (unsigned int i = 0; i < geometry.count; ++i)
	{
		if (!MissesLine(geometry[i], cull))
		{
			if (meetable != i)
			{
				geometry[meetable] = geometry[i];
			}
			++meetable;
		}
	}
	geometry.count = meetable;
	return meetable > 0;
}

bool NGameOctree::Sweep(NUtilVector<NCollisionResult>& results, NCollisionInterface* mover,
                        const NVec3& start, const NVec3& end, unsigned int flags, unsigned int mask)
{
	if (!IsFinite(start) || !IsFinite(end))
	{
		Complain("Sweep", "a start or end that is not finite; the move ends where it starts");
		AppendFinal(results, start);
		return true;
	}
	if (!BeginQuery("Sweep", mover))
	{
		AppendFinal(results, start);
		return true;
	}
	const unsigned int countBefore = results.count;
	SweepState state;
	state.start = start;
	state.end = end;
	state.passLimit = BLOCKING_CONTACTS_LIMIT + collisions.count + 1;
	const NAABB query = mover->GetTraversalAABB(start, end).Grown(skinWidth);
	NVec3 moverReach;
	const bool meetsBoxes = NCollisionBox::MoverReach(mover, moverReach);
	// A pass without travel meets nothing, since every expanded primitive needs motion to be met:
	// a move that came to rest at its last contact is not swept again.
	while (!state.done && !(state.start == state.end))
	{
		NCollisionResult best;
		const NBoxSweepCull cull(state.start, state.end, skinWidth, moverReach);
		for (unsigned int i = 0; i < collisions.count; ++i)
		{
			NCollisionInterface* candidate = collisions[i];
			if (candidate == mover)
			{
				continue;
			}
			// The geometry is gathered before the early-out questions are asked: the pass's cull
			// answers most shapes (the room's lines above all) for less than those questions cost.
			if (!SweepInner_0_OutOfTheWay(i, meetsBoxes ? &cull : nullptr) &&
			    GatherMeetable(i, mover, meetsBoxes ? &moverReach : nullptr, cull, flags, mask) &&
			    !SweepInner_1_CanEarlyOut(mover, candidate, results, query, flags, mask))
			{
				SweepInner_2_TestPrimitive(mover, candidate, state, best, flags);
			}
			geometry.count = 0;
		}
		if (best.time <= 1.0f)
		{
			SweepInner_3_ResolveResults(results, mover, state, best, flags);
		}
		else
		{
			state.done = true;
		}
	}
	AppendFinal(results, state.end);
	Querying = false;
	return results.count == countBefore + 1;
}

bool NGameOctree::Intersects(NUtilVector<NCollisionResult>& results, NCollisionInterface* mover,
                             const NVec3& position, unsigned int flags, unsigned int mask)
{
	if (!BeginQuery("Intersects", mover))
	{
		return results.count > 0;
	}
	const NAABB query = mover->GetTraversalAABB(position, position).Grown(skinWidth);
	for (unsigned int i = 0; i < collisions.count; ++i)
	{
		NCollisionInterface* candidate = collisions[i];
		if (!SweepInner_1_CanEarlyOut(mover, candidate, results, query, flags, mask))
		{
			IntersectionInner_2_TestPrimitive(results, mover, candidate, position);
		}
	}
	Querying = false;
	return results.count > 0;
}

bool NGameOctree::SweepInner_1_CanEarlyOut(NCollisionInterface* mover, NCollisionInterface* candidate,
                                           const NUtilVector<NCollisionResult>& results, const NAABB& query,
                                           unsigned int flags, unsigned int mask)
{
	if (Refuses(mover, candidate, flags, mask) || SharesEntityOrRides(candidate))
	{
		return true;
	}
	// A shape that does not block is reported at most once per results list. The short list is
	// asked first: it seldom holds the candidate, and the block answer costs more.
	if (IsRecorded(results, candidate) && !candidate->BlocksOther(mover))
	{
		return true;
	}
	const NVec3 placed = candidate->GetController()->Position();
	return candidate->GetBoundingAABB().Moved(placed).Grown(skinWidth).IsSeparatedFrom(query);
}

// Shapes of one entity never meet, nor a base and what rides on it. Only shapes placed by the
// spatial components of living entities are told apart.
bool NGameOctree::SharesEntityOrRides(NCollisionInterface* candidate) const
{
	if (queryMover.entity == nullptr)
	{
		return false;
	}
	NSpatialComponent* candidateSpace = SpatialOf(candidate);
	NEntity* candidateEntity = candidateSpace != nullptr ? candidateSpace->owner : nullptr;
	if (candidateEntity == nullptr)
	{
		return false;
	}
	if (candidateSpace == queryMover.spatial || candidateEntity == queryMover.entity)
	{
		return true;
	}
	if (!queryMover.carries)
	{
		return false;
	}
	NBasingComponent* candidateBasing = candidateEntity->GetComponent<NBasingComponent>();
	return candidateBasing != nullptr && candidateBasing->parent == queryMover.entity;
}

NSpatialComponent* NGameOctree::SpatialOf(NCollisionInterface* shape)
{
	NCollisionInterfaceController* controller =
	    Cast<NCollisionInstance>(shape) != nullptr ? shape->GetController() : nullptr;
	return controller != nullptr ? Cast<NSpatialComponent>(controller->GetCollisionOwner()) : nullptr;
}

bool NGameOctree::Refuses(NCollisionInterface* mover, NCollisionInterface* candidate, unsigned int flags,
                          unsigned int mask)
{
	return candidate == mover || candidate->IsTracePrimitive() || !candidate->PassesFilters(flags, mask);
}

// Only a single primitive is kept; a fixed shape that expands into more is gathered every time.
void NGameOctree::Keep(ListedShape& shape, const NVec3& reach)
{
	if (geometry.count != 1)
	{
		shape.fixedGeometry = false;
		return;
	}
	shape.keptPrimitive = geometry[0];
	if (geometry[0].kind == NExpandedCollision::KIND_LINE)
	{
		shape.keptLine = NBoxSweepCull::LineBox(geometry[0].data.line.p0, geometry[0].data.line.p1);
	}
	shape.keptReach = reach;
	shape.kept = true;
}

void NGameOctree::SweepInner_2_TestPrimitive(NCollisionInterface* mover, NCollisionInterface* candidate,
                                             const SweepState& state, NCollisionResult& best,
                                             unsigned int flags)
{
	NCollisionResult contact;
	for (const NExpandedCollision& primitive : geometry)
	{
		if (primitive.Sweep(contact, state.start, state.end, flags))
		{
			continue;
		}
		contact.geometricNormal = contact.normal;
		// Equal times keep the contact found first.
		if (!(best.time > contact.time))
		{
			continue;
		}
		contact.other = candidate;
		if (!Accepts(candidate, mover, contact))
		{
			continue;
		}
		best = contact;
		if (NCollisionInterfaceController* controller = mover->GetController())
		{
			controller->OverrideCollisionResult(best);
		}
	}
}

void NGameOctree::SweepInner_3_ResolveResults(NUtilVector<NCollisionResult>& results,
                                              NCollisionInterface* mover, SweepState& state,
                                              const NCollisionResult& best, unsigned int flags)
{
	results.push(best);
	const bool blocks = best.other->BlocksOtherResult(mover, best);
	if (blocks)
	{
		++state.blockingCount;
	}
	++state.passes;
	const NVec3 contact = state.start + (state.end - state.start) * best.time;
	const bool outOfPasses = state.passes >= state.passLimit;
	if (outOfPasses)
	{
		Complain("Sweep", "a shape's block answers keep changing; the move ends at its contact");
	}
	if (state.blockingCount >= BLOCKING_CONTACTS_LIMIT || outOfPasses)
	{
		state.done = true;
		state.end = contact;
		return;
	}
	// A ping: the next pass runs the same segment without that shape.
	if (!blocks)
	{
		return;
	}
	NVec3 newStart = contact;
	NVec3 remainder = Respond(mover, state, best, newStart);
	if ((flags & SWEEP_STOP_AT_FIRST_BLOCK) != 0)
	{
		remainder = NVec3();
	}
	state.start = newStart;
	state.end = newStart + remainder;
}

// The motion left after the contact as the mover's response turns it; a mover passing through also
// moves its new start just beyond the contact.
NVec3 NGameOctree::Respond(NCollisionInterface* mover, const SweepState& state, const NCollisionResult& best,
                           NVec3& newStart)
{
	const NVec3 travel = state.end - state.start;
	const NVec3 remainder = travel - travel * best.time;
	switch (mover->GetCollisionResponseType())
	{
	case CollisionResponse_Bounce:
		return remainder - Projection(remainder, best.geometricNormal) * 2.0f;
	case CollisionResponse_Slide:
	case CollisionResponse_SlideAlt:
		return Slide(mover, remainder, best.geometricNormal);
	case CollisionResponse_PassThrough:
		newStart += Normalize(travel) * (2.0f * skinWidth);
		return state.end - newStart;
	default:
		return NVec3();
	}
}

// The remainder along the surface. Its length lost to the surface is given back by the slide factors:
// the horizontal one for the part across the world's up axis, the vertical one for the part along it.
NVec3 NGameOctree::Slide(NCollisionInterface* mover, const NVec3& remainder, const NVec3& normal)
{
	const NVec3 along = remainder - Projection(remainder, normal);
	const NVec3 fullLength = along * (Length(remainder) * NormalizeFactor(Length(along)));
	const NVec3 blended = NPhysicsGlobals::GiveBackSlide(along, fullLength, mover->GetController(), false);
	return blended - Projection(blended, normal);
}

void NGameOctree::IntersectionInner_2_TestPrimitive(NUtilVector<NCollisionResult>& results,
                                                    NCollisionInterface* mover,
                                                    NCollisionInterface* candidate, const NVec3& position)
{
	if (candidate->Intersects(mover, position, mover))
	{
		NCollisionResult overlap;
		overlap.other = candidate;
		results.push(overlap);
	}
}
