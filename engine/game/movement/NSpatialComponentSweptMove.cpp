#include <cmath>

#include "NBaseGame.h"
#include "NBasingComponent.h"
#include "NCollisionComponent.h"
#include "NCollisionInterface.h"
#include "NEntity.h"
#include "NGameOctree.h"
#include "NHandleTable.h"
#include "NLogger.h"
#include "NPhysicsComponent.h"
#include "NPhysicsGlobals.h"
#include "NPusherComponent.h"
#include "NSpatialComponent.h"

// The swept move. Hit callbacks run events, and events may delete shapes, components or whole
// entities: after every callback the move looks its shapes up again through handles, and stops
// at once when this component is gone.

NUtilVector<NCollisionResult> NSpatialComponent::Results;
NUtilVector<NHandle> NSpatialComponent::PrimitiveFixupHandles;
unsigned int NSpatialComponent::SettledRemovals = 0;
bool NSpatialComponent::Sweeping = false;

namespace
{
// Within 15 degrees of vertical: the cosine of 75 degrees.
const float WallLimit = 0.258819f;
// A sweep's contacts as they come in a room: up to five blocking ones, a few pings and the closing
// entry. The shared lists have room for them from the first move on, so that game steps allocate
// nothing from the start.
const unsigned int ContactsReserved = 16;

// Marks a swept move running for as long as it lives.
class SweepingScope
{
public:
	explicit SweepingScope(bool& flag) : flag(flag) { flag = true; }
	~SweepingScope() { flag = false; }
	SweepingScope(const SweepingScope&) = delete;
	SweepingScope& operator=(const SweepingScope&) = delete;

private:
	bool& flag;
};
} // namespace

void NSpatialComponent::DoSweptMove(const NVec3& from, const NVec3& to)
{
	if (Sweeping)
	{
		NLogger::Log("NSpatialComponent::DoSweptMove: refused, started from inside another swept move");
		return;
	}
	// Either point may be this body's own position, which the move changes.
	const NVec3 start = from;
	const NVec3 end = to;
	Results.noShrink = true;
	Results.reserve(ContactsReserved);
	Results.count = 0;
	NCollisionComponent* collision = Resolve<NCollisionComponent>(owner);
	NCollisionInterface* main = collision != nullptr ? collision->GetPrimitiveByName(gNullStr) : nullptr;
	if (main == nullptr)
	{
		return;
	}
	SweepingScope scope(Sweeping);
	placedAnew = false;
	if (NGameOctree::GetInstance()->Sweep(Results, main, start, end, 0, collision->sweepMask))
	{
		currentState.position = end;
		return;
	}
	PrimitiveFixupHandles.noShrink = true;
	PrimitiveFixupHandles.reserve(ContactsReserved);
	PrimitiveFixupHandles.count = 0;
	for (const NCollisionResult& result : Results)
	{
		PrimitiveFixupHandles.push(result.other != nullptr ? result.other->GetHandle() : NHandle());
	}
	SettledRemovals = NHandleTable::Removals;
	const NHandle self = GetHandle();
	const NHandle mainHandle = main->GetHandle();
	if (SweptMove_NotifyHits(self, mainHandle))
	{
		if (moveToContact)
		{
			currentState.position = Results[Results.count - 1].position;
		}
		SweptMove_Respond(mainHandle);
		// Pushes go by the speed the response left, whatever the landings make of it.
		const float speed = Length(currentState.velocity);
		if (SweptMove_FloorsAndWalls(self, mainHandle))
		{
			SweptMove_NotifyAndPush(self, mainHandle, speed);
		}
	}
	PrimitiveFixupHandles.count = 0;
}

// Both shapes' hit callbacks, then basing, for every contact while the main shape lasts.
bool NSpatialComponent::SweptMove_NotifyHits(NHandle self, NHandle mainHandle)
{
	for (unsigned int i = 0; i + 1 < Results.count; ++i)
	{
		const NCollisionResult& hit = Results[i];
		NCollisionInterface* main = ShapeOf(mainHandle);
		if (main == nullptr || hit.other == nullptr)
		{
			continue;
		}
		if (NCollisionInterface::ResultCallback callback = main->GetIHitOtherCallback())
		{
			callback(main, hit.other, hit);
			if (!Settle(self) || placedAnew)
			{
				return false;
			}
			main = ShapeOf(mainHandle);
			if (main == nullptr || hit.other == nullptr)
			{
				continue;
			}
		}
		if (NCollisionInterface::ResultCallback callback = hit.other->GetOtherHitMeCallback())
		{
			callback(hit.other, main, hit);
			if (!Settle(self) || placedAnew)
			{
				return false;
			}
			main = ShapeOf(mainHandle);
		}
		if (!SweptMove_Base(self, main, hit))
		{
			return false;
		}
	}
	return true;
}

// A contact between two bodies that can ride each other, unless the struck body's physics vetoes it.
bool NSpatialComponent::SweptMove_Base(NHandle self, NCollisionInterface* main, const NCollisionResult& hit)
{
	NBasingComponent* moverBasing = Resolve<NBasingComponent>(main);
	NBasingComponent* struckBasing = moverBasing != nullptr ? Resolve<NBasingComponent>(hit.other) : nullptr;
	if (struckBasing == nullptr)
	{
		return true;
	}
	NPhysicsComponent* struckPhysics = Resolve<NPhysicsComponent>(hit.other);
	if (struckPhysics != nullptr && !struckPhysics->AllowBasingCollision(moverBasing, struckBasing, hit))
	{
		return true;
	}
	NBasingComponent::ResolveBasingCollision(moverBasing, struckBasing, hit);
	return Settle(self);
}

void NSpatialComponent::SweptMove_Respond(NHandle mainHandle)
{
	NCollisionInterface* main = ShapeOf(mainHandle);
	if (main == nullptr || !respondToHits)
	{
		return;
	}
	for (unsigned int i = 0; i + 1 < Results.count; ++i)
	{
		const NCollisionResult& hit = Results[i];
		if (hit.other != nullptr && hit.other->BlocksOtherResult(main, hit))
		{
			SweptMove_Bend(main, hit.normal);
		}
	}
}

// The velocity after a blocking contact, by the main shape's response.
void NSpatialComponent::SweptMove_Bend(NCollisionInterface* main, const NVec3& normal)
{
	NVec3& velocity = currentState.velocity;
	switch (main->GetCollisionResponseType())
	{
	case CollisionResponse_Stop:
		velocity = NVec3();
		break;
	case CollisionResponse_Slide:
	case CollisionResponse_SlideAlt:
	{
		// The slide along the surface, with the slide factors giving back part of what the
		// surface took, across and along the world's up axis.
		const NVec3 along = velocity - Projection(velocity, normal);
		velocity = NPhysicsGlobals::GiveBackSlide(along, velocity, main->GetController(), true);
		break;
	}
	case CollisionResponse_Bounce:
	{
		velocity -= Projection(velocity, normal) * 2.0f;
		NPhysicsComponent* physics = Resolve<NPhysicsComponent>(owner);
		if (physics != nullptr && physics->bouncesLeft >= 1)
		{
			--physics->bouncesLeft;
			velocity *= 0.5f;
		}
		break;
	}
	default:
		break;
	}
}

// Every landing first, then every wall.
bool NSpatialComponent::SweptMove_FloorsAndWalls(NHandle self, NHandle mainHandle)
{
	return SweptMove_FloorsOrWalls(self, mainHandle, true) && SweptMove_FloorsOrWalls(self, mainHandle, false);
}

bool NSpatialComponent::SweptMove_FloorsOrWalls(NHandle self, NHandle mainHandle, bool floors)
{
	const NVec3& up = NPhysicsGlobals::WorldUp;
	for (unsigned int i = 0; i < Results.count; ++i)
	{
		// The closing entry, and contacts whose shape is gone, have nothing to settle.
		const NCollisionResult& entry = Results[i];
		if (entry.other == nullptr)
		{
			continue;
		}
		NPhysicsComponent* physics = Resolve<NPhysicsComponent>(owner);
		NCollisionInterface* main = ShapeOf(mainHandle);
		if (physics == nullptr || main == nullptr)
		{
			return true;
		}
		if (!entry.other->BlocksOtherResult(main, entry))
		{
			continue;
		}
		const float facing = Dot(up, entry.geometricNormal);
		if (floors && facing > 0.0f)
		{
			physics->Land(entry);
		}
		else if (!floors && std::fabs(facing) < WallLimit)
		{
			physics->HitWall(entry);
		}
		else
		{
			continue;
		}
		if (!Settle(self))
		{
			return false;
		}
	}
	return true;
}

bool NSpatialComponent::SweptMove_NotifyAndPush(NHandle self, NHandle mainHandle, float speed)
{
	for (unsigned int i = 0; i + 1 < Results.count; ++i)
	{
		if (collisionCallback != nullptr)
		{
			collisionCallback(owner, Results[i]);
			if (!Settle(self))
			{
				return false;
			}
		}
		NCollisionInterface* main = ShapeOf(mainHandle);
		NCollisionInterface* other = Results[i].other;
		if (other != nullptr && main != nullptr && other->PingsOther(main))
		{
			if (NEntity* target = ResolveEntityFromCollisionInterface(other))
			{
				SweptMove_QueuePush(target, Results[i], speed);
			}
		}
		if (!Settle(self))
		{
			return false;
		}
		NEntity* struck = ResolveEntityFromCollisionInterface(Results[i].other);
		if (struck != nullptr && MyGlobalCallback != nullptr)
		{
			MyGlobalCallback(owner, struck);
			if (!Settle(self))
			{
				return false;
			}
		}
	}
	return true;
}

// Against the contact normal, by the part of the pass left after the contact and the distance the
// body covers in one game step at its speed after the response.
void NSpatialComponent::SweptMove_QueuePush(NEntity* target, const NCollisionResult& hit, float speed)
{
	NPusherComponent* pusher = Resolve<NPusherComponent>(owner);
	NPusherComponent* pushed = Resolve<NPusherComponent>(target);
	if (pusher == nullptr || pushed == nullptr || !pusher->canPush || !pushed->canBePushed)
	{
		return;
	}
	const NBaseGame* game = NBaseGame::GetInstance();
	const float step = game != nullptr ? game->stepDelta : 0.0f;
	const NVec3 push = hit.normal * (-(1.0f - hit.time) * step * speed);
	if (!(push == NVec3()))
	{
		pusher->QueuePushAttempt(target->GetHandle(), push);
	}
}

// Most callbacks delete nothing: the look-ups are made again only after a handle went.
bool NSpatialComponent::Settle(NHandle self)
{
	if (SettledRemovals == NHandleTable::Removals)
	{
		return true;
	}
	if (static_cast<NRTTIBase*>(self) == nullptr)
	{
		return false;
	}
	for (unsigned int i = 0; i < Results.count; ++i)
	{
		Results[i].other = ShapeOf(PrimitiveFixupHandles[i]);
	}
	SettledRemovals = NHandleTable::Removals;
	return true;
}

NCollisionInterface* NSpatialComponent::ShapeOf(NHandle handle)
{
	return Cast<NCollisionInterface>(handle);
}

NEntity* NSpatialComponent::ResolveEntityFromCollisionInterface(NCollisionInterface* shape)
{
	NCollisionInterfaceController* controller = shape != nullptr ? shape->GetController() : nullptr;
	NComponent* component = controller != nullptr ? Cast<NComponent>(controller->GetCollisionOwner()) : nullptr;
	return component != nullptr ? Cast<NEntity>(component->owner) : nullptr;
}
