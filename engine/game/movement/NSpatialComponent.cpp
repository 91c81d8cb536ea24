/*
 * Advances a body by one game step and blends its simulated states into the one it is drawn from.
 * Integrate steps the current state, sweeps the body through the world between the physics hooks,
 * then shoves the bodies it ran into and carries its riders. Interpolate afterwards mixes the
 * previous and current states into the render state, which the world matrices read. Sweeps run
 * callbacks that may delete components, so code that follows one looks its objects up again from
 * handles before touching them.
 */
#include "NSpatialComponent.h"

#include <algorithm>
#include <cmath>

#include "NBasingComponent.h"
#include "NEntity.h"
#include "NNestedScratch.h"
#include "NPhysicsComponent.h"
#include "NPusherComponent.h"

NSpatialComponent::GlobalCallback NSpatialComponent::MyGlobalCallback = nullptr;

namespace
{
NVec3 Lerp(const NVec3& from, const NVec3& to, float alpha)
{
	return from + (to - from) * alpha;
}

bool Exists(NHandle handle)
{
	return static_cast<NRTTIBase*>(handle) != nullptr;
}

// One axis of a snapped position.
float Snap(float position, float reference, bool quantize)
{
	// With position 10.9 and reference 3.1 the fractions 0.9 and 0.1 lie more than half a unit
	// apart, so the whole part goes up to 11 and the position becomes 11.1. Without that carry it
	// would be 10.1, nearly a unit off.
	if (quantize)
	{
		float whole = 0.0f;
		const float fraction = std::modf(position, &whole);
		float referenceWhole = 0.0f;
		const float referenceFraction = std::modf(reference, &referenceWhole);
		if (std::fabs(fraction - referenceFraction) > 0.5f)
		{
			whole += referenceFraction > fraction ? -1.0f : 1.0f;
		}
		position = whole + referenceFraction;
	}
	// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, so the grid has no
	// irregular spot at the origin.
	return std::floor(position + 0.5f);
}
} // namespace

void NSpatialComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	static const NHashedString VectorName("Vector");
	static const NHashedString PositionName("Position");
	static const NHashedString VelocityName("Velocity");
	static const NHashedString AccelerationName("Acceleration");
	static const NHashedString ScaleName("Scale");
	static const NHashedString RotationName("Rotation");
	NSerialComponent::ApplyDefinitionData(node);
	AppendVector(node.GetChildByName(PositionName).GetChildByName(VectorName), currentState.position);
	AppendVector(node.GetChildByName(VelocityName).GetChildByName(VectorName), currentState.velocity);
	AppendVector(node.GetChildByName(AccelerationName).GetChildByName(VectorName), currentState.acceleration);
	AppendVector(node.GetChildByName(ScaleName).GetChildByName(VectorName), currentState.scale);
	// GetQuaternion yields a complete rotation, so it is called just when the node is there;
	// otherwise the present rotation stays.
	const NDefFileNode& rotation = node.GetChildByName(RotationName);
	if (!rotation.isDummy)
	{
		currentState.rotation = GetQuaternion(rotation.GetChildByName(VectorName));
	}
	Init();
}

NHashedString NSpatialComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Spatial");
	return Tag;
}

void NSpatialComponent::CollateSerialData(NDefFileNode&) {}

void NSpatialComponent::SetCollisionCallback(CollisionCallback callback)
{
	collisionCallback = callback;
}

NSpatialComponent::CollisionCallback NSpatialComponent::GetCollisionCallback()
{
	return collisionCallback;
}

NSpatialComponent::NSpatialComponent()
{
	// The address is that of a member, so assigning a whole state to currentState changes what the
	// pointer reads without invalidating it.
	heldPosition = &currentState.position;
}

NVec3 NSpatialComponent::GetPosition()
{
	return currentState.position;
}

NQuat NSpatialComponent::GetRotation()
{
	return currentState.rotation;
}

NVec3 NSpatialComponent::GetScale()
{
	return currentState.scale;
}

NRTTIBase* NSpatialComponent::GetCollisionOwner()
{
	return this;
}

void NSpatialComponent::OverrideCollisionResult(NCollisionResult& result)
{
	if (NPhysicsComponent* physics = Resolve<NPhysicsComponent>(owner))
	{
		physics->OverrideCollisionResult(result);
	}
}

void NSpatialComponent::OverrideSlideAlphas(float& horizontal, float& vertical, bool fromSweptMove)
{
	if (NPhysicsComponent* physics = Resolve<NPhysicsComponent>(owner))
	{
		physics->OverrideSlideAlphas(horizontal, vertical, fromSweptMove);
	}
}

void NSpatialComponent::Init()
{
	previousState = currentState;
	previousRenderState = currentState;
	renderState = currentState;
	// A swept move that finds this set after a hit callback stops before it writes its contact
	// position over the new place.
	placedAnew = true;
}

void NSpatialComponent::Integrate(float dt)
{
	// Read before the next line overwrites previousState. With velocity 10, both accelerations 20
	// and dt 0.5, the displacement is 5 + 2.5 = 7.5 and the velocity becomes 20.
	const NVec3 previousAcceleration = previousState.acceleration;
	previousState = currentState;
	const NVec3 displacement =
	    currentState.velocity * dt + previousAcceleration * (0.5f * dt * dt);
	currentState.position += displacement;
	currentState.velocity += (previousAcceleration + currentState.acceleration) * (0.5f * dt);
	// A body without displacement skips the hooks, the pushes and the riders alike, so a held
	// rider is not eased in such a step.
	if (Dot(displacement, displacement) > 0.0f)
	{
		// The handle is kept in a local because the calls below may delete this component, after
		// which no member may be read.
		const NHandle self = GetHandle();
		if (!MoveWithPhysicsHooks(self))
		{
			return;
		}
		ApplyPushes();
		if (!Exists(self) || !CarryRiders(self, dt))
		{
			return;
		}
	}
	// Comes last because the sweep and the riders' delta need previousState to be the start of
	// this step, not the place before an earlier push.
	if (preserved)
	{
		preserved = false;
		previousState = preservedState;
	}
}

bool NSpatialComponent::MoveWithPhysicsHooks(NHandle self)
{
	if (NPhysicsComponent* physics = Resolve<NPhysicsComponent>(owner))
	{
		physics->PreMove();
	}
	// The position already stands at the unobstructed end; a blocked sweep pulls it back to the
	// contact when moveToContact is set. Without a main shape it stays at the end.
	DoSweptMove(previousState.position, currentState.position);
	if (!Exists(self))
	{
		return false;
	}
	// Looked up a second time, since the sweep's callbacks may have removed the physics component.
	if (NPhysicsComponent* physics = Resolve<NPhysicsComponent>(owner))
	{
		physics->PostMove();
	}
	return Exists(self);
}

// Each target is looked up from its handle when its turn comes; one that is gone is skipped.
void NSpatialComponent::ApplyPushes()
{
	NPusherComponent* pusher = Resolve<NPusherComponent>(owner);
	if (pusher == nullptr)
	{
		return;
	}
	const NHandle pusherHandle = pusher->GetHandle();
	// The pusher is fetched again for each entry, as sweeping a target may delete it, and the
	// count is read afresh each time.
	for (unsigned int i = 0; (pusher = Cast<NPusherComponent>(pusherHandle)) != nullptr; ++i)
	{
		if (i >= pusher->pushAttempts.count)
		{
			pusher->pushAttempts.count = 0;
			return;
		}
		// Copied out, so that the entry outlives changes to the queue during the target's sweep.
		const PushAttempt attempt = pusher->pushAttempts[i];
		if (NSpatialComponent* target = Resolve<NSpatialComponent>(attempt.target))
		{
			// Must precede the sweep, so that the state kept is the one before the push.
			target->PreserveState();
			target->DoSweptMove(target->currentState.position, target->currentState.position + attempt.push);
		}
	}
}

// The riders are listed by handle first: carrying one runs callbacks that may delete others.
bool NSpatialComponent::CarryRiders(NHandle self, float dt)
{
	NBasingComponent* basing = Resolve<NBasingComponent>(owner);
	if (basing == nullptr)
	{
		return true;
	}
	// What the body really covered: if 10 units were asked for and the sweep stopped after 4, the
	// riders move by 4.
	const NVec3 delta = currentState.position - previousState.position;
	NNestedScratch<NHandle> riders;
	for (NEntity* child : basing->children)
	{
		riders.list.push(child->GetHandle());
	}
	for (const NHandle& handle : riders.list)
	{
		NSpatialComponent* rider = Resolve<NSpatialComponent>(handle);
		NBasingComponent* riding = Resolve<NBasingComponent>(handle);
		if (rider == nullptr || riding == nullptr)
		{
			continue;
		}
		if (riding->attached)
		{
			CarryHeldRider(rider, delta, riding->attachOffset, dt);
		}
		else if (Dot(delta, delta) > 0.0f)
		{
			riding->PreBaseMoved();
			// Looked up again after PreBaseMoved, and once more after the sweep, because either
			// may have removed the rider's components.
			if (NSpatialComponent* moved = Resolve<NSpatialComponent>(handle))
			{
				moved->PreserveState();
				moved->DoSweptMove(moved->currentState.position, moved->currentState.position + delta);
			}
			if (NBasingComponent* carried = Resolve<NBasingComponent>(handle))
			{
				carried->PostBaseMoved();
			}
		}
		// The next rider needs this body's state, so the loop ends as soon as the body is gone.
		if (!Exists(self))
		{
			return false;
		}
		if (NSpatialComponent* carried = Resolve<NSpatialComponent>(handle))
		{
			carried->currentState.rotation = NQuat();
		}
	}
	return true;
}

// Moved rigidly with the base, then eased from its present distance towards the attachment's.
void NSpatialComponent::CarryHeldRider(NSpatialComponent* rider, const NVec3& delta, const NVec3& attachOffset,
                                       float dt)
{
	// The base has already moved, so the rider takes the same delta before its offset is measured.
	// No sweep is made: walls do not stop a held rider.
	NVec3& position = rider->currentState.position;
	position += delta;
	const NVec3 offset = position - currentState.position;
	const float length = Length(offset);
	const float target = Length(attachOffset);
	// A dt of 0.016 gives 0.32, so a rider at distance 10 with a target of 20 goes to 13.2; from
	// 0.05 upwards it reaches the target at once. Just the length of attachOffset counts, as the
	// direction is the rider's own.
	const float ease = std::min(1.0f, std::max(0.0f, 20.0f * dt));
	position = currentState.position + Normalize(offset) * (length + ease * (target - length));
}

void NSpatialComponent::Interpolate(float alpha)
{
	// Saved before the blend overwrites it. An alpha of 0.25 between positions 8 and 12 gives 9.
	previousRenderState = renderState;
	renderState.position = Lerp(previousState.position, currentState.position, alpha);
	renderState.velocity = Lerp(previousState.velocity, currentState.velocity, alpha);
	renderState.acceleration = Lerp(previousState.acceleration, currentState.acceleration, alpha);
	renderState.scale = Lerp(previousState.scale, currentState.scale, alpha);
}

void NSpatialComponent::PreserveState()
{
	// Call it before moving the body. One pushed from 5 to 7 whose own step then takes it to 8
	// renders from 5 to 8.
	preserved = true;
	preservedState = currentState;
}

NMat4 NSpatialComponent::GetWorldMatrix()
{
	// Leaves the rotation out, unlike the two matrices below.
	return CreateScaleMatrix(renderState.scale) * CreateTranslationMatrix(renderState.position);
}

NMat4 NSpatialComponent::GetWorldMatrixQuantized(bool quantize, NVec3 reference)
{
	const NVec3& position = renderState.position;
	const NVec3 snapped(Snap(position.x, reference.x, quantize), Snap(position.y, reference.y, quantize),
	                    Snap(position.z, reference.z, quantize));
	NQuat rotation = renderState.rotation;
	return CreateScaleMatrix(renderState.scale) * rotation.toMatrix(true) * CreateTranslationMatrix(snapped);
}

NMat4 NSpatialComponent::GetWorldMatrixRotInj(NMat4 m)
{
	NQuat rotation = renderState.rotation;
	// The given matrix acts before the translation, so it turns or shifts the body about its own
	// origin, not the world's.
	return CreateScaleMatrix(renderState.scale) * rotation.toMatrix(true) * m *
	       CreateTranslationMatrix(renderState.position);
}
