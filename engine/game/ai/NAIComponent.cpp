/*
 * Runs a small state machine that wanders until it sees its candidate, then attacks. Tick drives
 * it: when the action timer runs out GetNewAction picks the next step, and a separate timer starts
 * the searches. Every change of action goes through Become, whose record of the previous action
 * decides what follows a wait. The owner then polls the rotation, move and attack requests, which
 * read that state without changing it. Sweeps of the one probe supply both the look-ahead and the
 * line of sight.
 */
#include "NAIComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "NCollisionComponent.h"
#include "NCollisionInterface.h"
#include "NCollisionPoint.h"
#include "NCollisionSphere.h"
#include "NEntity.h"
#include "NGameOctree.h"
#include "NKnockbackComponent.h"
#include "NMat4.h"
#include "NSpatialComponent.h"

NAIComponent::NAIComponent() : probe(new NCollisionPoint())
{
	// The random phase keeps AIs made in the same step from all searching in the same later step.
	searchTimer = Random() * SearchPeriod;
	attackCooldown = Random();
}

NAIComponent::~NAIComponent()
{
	delete probe;
}

NHashedString NAIComponent::GetSerialDataTag()
{
	static const NHashedString Tag("AI");
	return Tag;
}

void NAIComponent::CollateSerialData(NDefFileNode&) {}

void NAIComponent::Tick(float dt)
{
	actionTimer -= dt;
	if (currentAction == TestAIAction_Attack)
	{
		// The cooldown runs only while the target stands ahead within reach.
		Bearing bearing;
		// BearingTo has to come before Facing: its success proves the spatial component that
		// Facing uses without a check.
		if (!KnockedBack() && BearingTo(target, bearing) && Dot(Facing(), bearing.toward) >= SightCone &&
		    bearing.distanceSquared <= StrikeRangeSquared)
		{
			attackCooldown -= dt;
		}
		return;
	}
	if (actionTimer <= 0.0f)
	{
		GetNewAction(TestAIAction_None);
	}
	if (searchEnabled && currentAction != TestAIAction_Attack)
	{
		RunSearchTimer(dt);
	}
}

bool NAIComponent::NeedsNewAction()
{
	return currentAction != TestAIAction_Attack && actionTimer <= 0.0f;
}

void NAIComponent::GetNewAction(TestAIAction)
{
	switch (currentAction)
	{
	case TestAIAction_None:
	case TestAIAction_Wait:
		// Both Turn and Move lead to Wait, so the action before the wait tells which comes next.
		// The cycle is Turn, Wait, Move, Wait, Turn.
		if (previousAction == TestAIAction_Turn)
			TryMove();
		else
			Turn();
		break;
	case TestAIAction_Turn:
	case TestAIAction_Move:
		Become(TestAIAction_Wait);
		actionTimer = 0.5f + 0.5f * Random();
		break;
	case TestAIAction_Attack:
		break;
	}
}

// Both vectors lie flat, so the cross product points along z and its normalised z gives just the
// sense of the turn. Facing +x and wanting +y gives +1.
float NAIComponent::GetRotationAttempt()
{
	NVec3 wanted;
	Bearing bearing;
	if (currentAction == TestAIAction_Turn && Resolve<NSpatialComponent>(this) != nullptr)
		wanted = direction;
	else if (currentAction == TestAIAction_Attack && BearingTo(target, bearing))
		wanted = bearing.toward;
	else
		return 0.0f;
	return Normalize(Cross(Facing(), wanted)).z;
}

NVec3 NAIComponent::GetMoveAttempt()
{
	if (currentAction == TestAIAction_Move)
	{
		return direction;
	}
	Bearing bearing;
	// While attacking it walks only once the target is within the sight cone, and stops at 4
	// units; until then it turns on the spot.
	if (currentAction == TestAIAction_Attack && BearingTo(target, bearing) &&
	    Dot(Facing(), bearing.toward) >= SightCone && bearing.distanceSquared > StrikeRangeSquared)
	{
		return bearing.toward;
	}
	return NVec3();
}

bool NAIComponent::ShouldAttack()
{
	Bearing bearing;
	// The strike is judged against candidate, while the turn, the approach and the cooldown follow
	// target.
	return !KnockedBack() && currentAction == TestAIAction_Attack && attackCooldown <= 0.0f &&
	       BearingTo(candidate, bearing) && bearing.distanceSquared < StrikeRangeSquared &&
	       Dot(Facing(), bearing.toward) >= StrikeCone;
}

void NAIComponent::DidAttack()
{
	attackCooldown = AttackCooldown;
}

void NAIComponent::AttackedBy(NHandle) {}

void NAIComponent::PerformCurrentAction() {}

bool NAIComponent::BearingTo(NHandle other, Bearing& bearing)
{
	NSpatialComponent* const mine = Resolve<NSpatialComponent>(this);
	NSpatialComponent* const theirs = Resolve<NSpatialComponent>(static_cast<NRTTIBase*>(other));
	if (mine == nullptr || theirs == nullptr)
	{
		return false;
	}
	NVec3 offset = theirs->currentState.position - mine->currentState.position;
	// Height is dropped before both results are taken, so they agree: an offset of (3, 4, 9) gives
	// a squared distance of 25 and a direction of (0.6, 0.8, 0).
	offset.z = 0.0f;
	bearing.distanceSquared = Dot(offset, offset);
	bearing.toward = Normalize(offset);
	return true;
}

// The x axis turned by the body's rotation; callers have made sure there is a spatial component.
NVec3 NAIComponent::Facing()
{
	NQuat rotation = Resolve<NSpatialComponent>(this)->currentState.rotation;
	return rotation.toVector();
}

bool NAIComponent::KnockedBack()
{
	const NKnockbackComponent* const knockback = Resolve<NKnockbackComponent>(this);
	return knockback != nullptr && knockback->knockedBack;
}

// Missed periods are dropped: at most one search a step, the timer put back into (0, period]
// in one step rather than by adding periods, which a long step would make slow and a timer too
// large for the additions to change would make endless.
void NAIComponent::RunSearchTimer(float dt)
{
	searchTimer -= dt;
	if (searchTimer > 0.0f)
	{
		return;
	}
	// With the timer at -0.6 the remainder is 0.1 and the next search comes in 0.15 seconds; at
	// exactly 0 a whole period is set.
	searchTimer = SearchPeriod - std::fmod(-searchTimer, SearchPeriod);
	SearchForTarget();
}

void NAIComponent::SearchForTarget()
{
	Bearing bearing;
	if (!BearingTo(candidate, bearing))
	{
		return;
	}
	// Within 5 units the candidate is noticed in any direction, from there to 15 units only inside
	// the sight cone. The sweep comes last, after these cheaper tests.
	const bool seen = bearing.distanceSquared < CloseRangeSquared ||
	                  (bearing.distanceSquared < SightRangeSquared && Dot(Facing(), bearing.toward) >= SightCone);
	if (!seen || Resolve<NCollisionComponent>(this) == nullptr)
	{
		return;
	}
	NEntity* const seenEntity = Resolve<NEntity>(static_cast<NRTTIBase*>(candidate));
	const NVec3 from = Resolve<NSpatialComponent>(this)->currentState.position;
	const NVec3 to = Resolve<NSpatialComponent>(seenEntity)->currentState.position;
	if (ClearSightOf(seenEntity, from, to))
	{
		// Nothing here leaves Attack again: GetNewAction does nothing in it and Tick stops
		// searching. The target is fixed now, so a later change of candidate does not redirect the
		// chase.
		Become(TestAIAction_Attack);
		target = candidate;
	}
}

// Clear when nothing is met, or when the first thing met belongs to the entity looked at.
bool NAIComponent::ClearSightOf(NEntity* seen, const NVec3& from, const NVec3& to)
{
	NUtilVector<NCollisionResult>& results = SightResults();
	if (SweepProbe(results, from, to))
	{
		return true;
	}
	return Resolve<NEntity>(results[0].other) == seen;
}

// Walks along the direction chosen by the last Turn. Without a clear enough path it turns again,
// and the wait after that turn leads back here.
void NAIComponent::TryMove()
{
	NSpatialComponent* const spatial = Resolve<NSpatialComponent>(this);
	if (spatial == nullptr)
	{
		Turn();
		return;
	}
	const SpatialState& state = spatial->currentState;
	lookAheadPoint = state.position + direction * LookAhead;
	NCollisionComponent* const collision = Resolve<NCollisionComponent>(this);
	if (collision == nullptr)
	{
		Turn();
		return;
	}
	NCollisionInterface* const main = collision->GetPrimitiveByName(gNullStr);
	const float radius = main != nullptr && main->IsA(NCollisionSphere::StaticGetClassName())
	                         ? static_cast<NCollisionSphere*>(main)->radius * state.scale.x
	                         : 0.0f;
	NUtilVector<NCollisionResult>& results = LookAheadResults();
	if (SweepProbe(results, state.position, lookAheadPoint))
	{
		// The timer holds a distance, so it suits a walk of one unit per second. With radius 1 a
		// free path gives 19 and an obstacle at 8 gives 7, while one nearer than 3 is refused.
		actionTimer = LookAhead - radius;
	}
	else
	{
		const float distance = Length(results[0].position - state.position);
		if (distance < radius + SmallestMove)
		{
			Turn();
			return;
		}
		actionTimer = distance - radius;
	}
	Become(TestAIAction_Move);
}

void NAIComponent::Turn()
{
	// Without a spatial component the action and the expired timer stay as they are, so each Tick
	// tries again.
	if (Resolve<NSpatialComponent>(this) == nullptr)
	{
		return;
	}
	const NVec3 facing = Facing();
	Become(TestAIAction_Turn);
	// The angle lies between minus and plus pi, a half turn either way.
	const float angle = (Random() - 0.5f) * 2.0f * std::numbers::pi_v<float>;
	direction = facing * CreateRotationMatrixZ(angle);
	// Rounding can carry the cosine of two unit vectors past 1, and the arccos of that would be a
	// timer that never runs out.
	actionTimer = std::acos(std::clamp(Dot(facing, direction), -1.0f, 1.0f));
}

void NAIComponent::Become(TestAIAction action)
{
	// The order matters: the old action must be saved before it is overwritten.
	previousAction = currentAction;
	currentAction = action;
}

bool NAIComponent::SweepProbe(NUtilVector<NCollisionResult>& results, const NVec3& from, const NVec3& to)
{
	results.clear();
	return NGameOctree::GetInstance()->Sweep(results, probe, from, to, NGameOctree::SWEEP_STOP_AT_FIRST_BLOCK,
	                                         0xFFFFFFFFu);
}

float NAIComponent::Random()
{
	// Where RAND_MAX is 2^31 - 1 this spans 0 to 1 with 1 included, because the largest values
	// round up to 2^31 as a float.
	return static_cast<float>(rand()) * 0x1p-31f;
}

// The results last only until the next look-ahead by any AI, since each sweep clears the list
// first.
NUtilVector<NCollisionResult>& NAIComponent::LookAheadResults()
{
	static NUtilVector<NCollisionResult> List;
	List.noShrink = true;
	return List;
}

NUtilVector<NCollisionResult>& NAIComponent::SightResults()
{
	static NUtilVector<NCollisionResult> List;
	List.noShrink = true;
	return List;
}
