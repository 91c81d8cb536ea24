#pragma once

#include "NCollisionResult.h"
#include "NHandle.h"
#include "NSerialComponent.h"
#include "NUtilVector.h"
#include "NVec3.h"
#include "TestAIAction.h"

class NCollisionPoint;

// The engine's simple behaviour: it wanders (turn, wait, walk as far as a look-ahead allows, wait)
// and every quarter second looks at a candidate target; one close enough, or ahead and in range,
// in clear sight turns it to attack for good. It moves nothing itself: its owner calls Tick once
// per game step, applies the turn and move requests, strikes when asked and reports the strike.
// Z is up for it: every test ignores height. It reads no keys and saves nothing.
class NAIComponent : public NSerialComponent
{
	NRTTI_DECLARE(NAIComponent, NSerialComponent)

public:
	// Draws twice from rand(): the search timer's phase, then the first attack cooldown.
	NAIComponent();
	~NAIComponent() override;
	NAIComponent(const NAIComponent&) = delete;
	NAIComponent& operator=(const NAIComponent&) = delete;

	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	void Tick(float dt);
	bool NeedsNewAction();
	// Picks the next wandering action; the argument is not read.
	void GetNewAction(TestAIAction hint);
	// +1 to turn counter-clockwise about +z, -1 clockwise, 0 to hold.
	float GetRotationAttempt();
	NVec3 GetMoveAttempt();
	bool ShouldAttack();
	void DidAttack();
	void AttackedBy(NHandle attacker);
	void PerformCurrentAction();

	static constexpr float SearchPeriod = 0.25f;
	static constexpr float LookAhead = 20.0f;
	// A look-ahead whose first obstacle is nearer than the radius and this is refused.
	static constexpr float SmallestMove = 2.0f;
	static constexpr float CloseRangeSquared = 25.0f;
	static constexpr float SightRangeSquared = 225.0f;
	// Within 60 degrees of the facing.
	static constexpr float SightCone = 0.5f;
	// The approach stops, and the attack cooldown runs, inside this.
	static constexpr float StrikeRangeSquared = 16.0f;
	// About 15 degrees.
	static constexpr float StrikeCone = 0.965925f;
	static constexpr float AttackCooldown = 1.0f;

	NVec3 direction;
	NVec3 lookAheadPoint;
	NHandle target;
	float actionTimer = 0.0f;
	float searchTimer;
	float attackCooldown;
	TestAIAction previousAction = TestAIAction_None;
	TestAIAction currentAction = TestAIAction_Wait;
	bool searchEnabled = true;
	// Swept for the look-ahead and the line of sight; having no controller, no other sweep meets it.
	NCollisionPoint* probe;
	// The entity the search and the attack decision look at, set by whoever owns the AI; the null
	// handle means nobody to hunt.
	NHandle candidate;

private:
	// Where another entity lies, flat on the ground: toward is the unit offset (zero when on top),
	// distanceSquared its squared length. False when either end has no spatial component.
	struct Bearing
	{
		NVec3 toward;
		float distanceSquared = 0.0f;
	};
	bool BearingTo(NHandle other, Bearing& bearing);
	NVec3 Facing();
	bool KnockedBack();
	void RunSearchTimer(float dt);
	void SearchForTarget();
	bool ClearSightOf(NEntity* seen, const NVec3& from, const NVec3& to);
	void TryMove();
	void Turn();
	void Become(TestAIAction action);

	// Empties the list and sweeps the probe through every filter bit, ending at the first block;
	// true when nothing was met.
	bool SweepProbe(NUtilVector<NCollisionResult>& results, const NVec3& from, const NVec3& to);

	static float Random();
	// Shared by every AI and keeping their storage, so that sweeps stop allocating once grown.
	static NUtilVector<NCollisionResult>& LookAheadResults();
	static NUtilVector<NCollisionResult>& SightResults();
};
