/*
 * Runs a blow as a small state machine whose phase and elapsed times feed everything else. Attack
 * starts it, OverrideMoveAttempt moves it on, and Tick sweeps for a target while the strike lasts.
 * The hit test and the drawn weapon both take their position from StrikeSwing, so a change there
 * moves both. A target that is met goes through Strike, which asks its shield before its health.
 */
#include "NMeleeComponent.h"

#include <algorithm>
#include <cmath>

#include "NAudioComponent.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NCollisionResult.h"
#include "NCollisionSphere.h"
#include "NEntity.h"
#include "NGameOctree.h"
#include "NHealthComponent.h"
#include "NRenderableInterface.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NShieldComponent.h"
#include "NSpatialComponent.h"

namespace
{
const float Durations[4] = {0.0f, 0.05f, 0.125f, 0.1f};
const float Reach = 3.0f;
// Of a full turn, to each side.
const float HalfSwing = 0.15f;
const float TwoPi = 6.28318530717958f;
const float Easing = 0.75f;
const float ThrowVolume = 0.45f;
const int DamagePerHit = 1;
const NVec3 WeaponStretch(2.0f, 0.8f, 0.8f);
const NVec3 WeaponOffset(1.0f, 0.0f, 0.0f);

// Shared by every melee component and never shrunk.
NUtilVector<NCollisionResult>& HitResults()
{
	static NUtilVector<NCollisionResult> results;
	results.noShrink = true;
	return results;
}
} // namespace

NMeleeComponent::NMeleeComponent() : hitSphere(new NCollisionSphere())
{
	hitSphere->radius = HIT_RADIUS;
	hitSphere->SetCollisionResponseType(CollisionResponse_PassThrough);
}

NMeleeComponent::~NMeleeComponent()
{
	if (weaponInstance != nullptr)
	{
		if (NRenderer::Instance != nullptr)
		{
			// The weapon has to leave the render groups before it is deleted, or they would keep a
			// pointer to freed memory.
			NRenderer::Instance->RemoveRenderableFromAll(weaponInstance);
		}
		delete weaponInstance;
	}
	delete hitSphere;
}

NHashedString NMeleeComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Melee");
	return Tag;
}

void NMeleeComponent::CollateSerialData(NDefFileNode&) {}

bool NMeleeComponent::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                               NShaderParamInformant* source)
{
	static const NHashedString WvpMat("wvpMat");
	if (mapping->name != WvpMat)
	{
		return NShaderParamInformant::SetParam(mapping, pass, source);
	}
	NMat4 matrix = GetWorldMat();
	NCameraComponent* cameraComponent = Resolve<NCameraComponent>(this);
	// Without a camera the world matrix alone is handed over.
	if (cameraComponent != nullptr && cameraComponent->camera != nullptr)
	{
		matrix = matrix * cameraComponent->camera->getViewProjMatrix();
	}
	mapping->SetMatrixValue(matrix);
	return true;
}

void NMeleeComponent::Attack()
{
	if (swingPhase != Phase_Idle)
	{
		return;
	}
	swingPhase = Phase_WindUp;
	std::copy(Durations + 1, Durations + 4, phaseDuration + 1);
	// Clearing all four times makes the phases still ahead read as progress 0, which the fade and
	// the swing rely on when a phase begins.
	std::fill(phaseElapsed, phaseElapsed + 4, 0.0f);
}

void NMeleeComponent::OverrideMoveAttempt(float dt, NVec3& move)
{
	if (swingPhase == Phase_Idle)
	{
		return;
	}
	const int phase = swingPhase;
	phaseElapsed[phase] += dt;
	// Time beyond the boundary is dropped, not carried over: with steps of 0.03 the wind-up of
	// 0.05 ends at 0.06 and the strike still begins at 0.
	if (phaseElapsed[phase] >= phaseDuration[phase])
	{
		swingPhase = phase + 1;
		if (swingPhase == Phase_Strike)
		{
			static const NHashedString ThrowSound("Throw");
			NAudioComponent::PlayOneShot(ThrowSound, ThrowVolume);
		}
		if (swingPhase > Phase_Recovery)
		{
			swingPhase = Phase_Idle;
			return;
		}
	}
	// The strike keeps the full fade of 1, which holds the owner still. The wind-up climbs to it
	// and the recovery comes down from it.
	float fade = 1.0f;
	if (swingPhase == Phase_WindUp)
	{
		fade = PhaseProgress(Phase_WindUp);
	}
	else if (swingPhase == Phase_Recovery)
	{
		fade = 1.0f - PhaseProgress(Phase_Recovery);
	}
	// A fade of 0.25 leaves three quarters of the move.
	move = move + (NVec3() - move) * fade;
}

void NMeleeComponent::Tick(float)
{
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(this);
	if (swingPhase != Phase_Strike || spatial == nullptr)
	{
		return;
	}
	float x = 0.0f;
	float reach = 0.0f;
	StrikeSwing(x, reach);
	NQuat rotation = spatial->currentState.rotation;
	// The angle has the opposite sign to the one in GetWorldMat because the vector stands to the
	// right of the matrix here; both turn the same way. The arc runs 54 degrees to each side, and
	// the tip lies 1.05 out at its ends and 3 out in the middle.
	const NVec3 tip = CreateRotationMatrixZ(x * TwoPi * -HalfSwing) * NVec3(Reach * reach, 0.0f, 0.0f);
	const NVec3 from = spatial->currentState.position;
	const NVec3 to = from + rotation.toMatrix(false) * tip;
	NUtilVector<NCollisionResult>& results = HitResults();
	results.clear();
	// A false answer means that something blocked the way, and only then is the first result read.
	// Each step of the strike sweeps again and may meet the same target; its health window, at
	// least 0.275 against a strike of 0.125, refuses the repeats.
	if (!NGameOctree::GetInstance()->Sweep(results, hitSphere, from, to,
	                                       NGameOctree::SWEEP_STOP_AT_FIRST_BLOCK, HIT_FILTER_MASK))
	{
		Strike(from, results[0].other);
	}
}

void NMeleeComponent::Strike(const NVec3& from, NCollisionInterface* shape)
{
	NHealthComponent* health = Resolve<NHealthComponent>(shape);
	if (health == nullptr)
	{
		return;
	}
	// From the target toward the attacker, level; zero when either place is unknown.
	NVec3 toAttacker;
	if (const NSpatialComponent* target = Resolve<NSpatialComponent>(health))
	{
		toAttacker = from - target->currentState.position;
		// Levelled before it is normalised, so that height does not get a blow past a level
		// shield: an attacker 1 away and 2 higher would otherwise score 0.447, below the 0.5
		// needed.
		toAttacker.z = 0.0f;
		toAttacker = Normalize(toAttacker);
	}
	NShieldComponent* shield = Resolve<NShieldComponent>(health);
	if (shield != nullptr && shield->Shields(toAttacker))
	{
		return;
	}
	// The source is this component, not its owner; the receiver finds the attacker's side and
	// place through it.
	health->Damage(DamagePerHit, GetHandle());
}

void NMeleeComponent::SetHandVars(float& swing, float& progress, float& weight)
{
	const float t = PhaseProgress(swingPhase);
	progress = t;
	weight = t;
	switch (swingPhase)
	{
	case Phase_WindUp:
		swing = -t;
		break;
	case Phase_Strike:
		swing = 2.0f * t - 1.0f;
		weight = 1.0f;
		break;
	case Phase_Recovery:
		swing = 1.0f - t;
		weight = 1.0f - t;
		break;
	default:
		break;
	}
}

NMat4 NMeleeComponent::GetWorldMat()
{
	float x = 0.0f;
	float reach = 0.0f;
	StrikeSwing(x, reach);
	const float shown = swingPhase == Phase_Strike ? 1.0f : 0.0f;
	const NSpatialComponent* spatial = Resolve<NSpatialComponent>(this);
	// Drawing uses the render state, while the hit test uses the current one.
	SpatialState place = spatial != nullptr ? spatial->renderState : SpatialState();
	// Applied from left to right. At mid-swing the mesh's origin is offset to 1, stretched to 2,
	// kept there by a reach of 1 and offset again to 3, the distance of the hit arc's tip. The
	// turn comes after both offsets, so the weapon circles the body instead of spinning in place.
	return CreateScaleMatrix(place.scale) * CreateTranslationMatrix(WeaponOffset) *
	       CreateScaleMatrix(WeaponStretch) * CreateScaleMatrix(shown) * CreateScaleMatrix(reach) *
	       CreateTranslationMatrix(WeaponOffset) * CreateRotationMatrixZ(x * TwoPi * HalfSwing) *
	       place.rotation.toMatrix(true) * CreateTranslationMatrix(place.position);
}

float NMeleeComponent::PhaseProgress(int phase) const
{
	const float ratio = phaseElapsed[phase] / phaseDuration[phase];
	// Idle divides 0 by 0; the result is not a number, fails the comparison and gives 0.
	return ratio > 0.0f ? std::min(ratio, 1.0f) : 0.0f;
}

void NMeleeComponent::StrikeSwing(float& x, float& reach) const
{
	const float t = PhaseProgress(Phase_Strike);
	// The easing makes the swing start fast: at t = 0.5 x is already about 0.19, with a reach of
	// about 0.94. Progress held within 0 to 1 keeps x within -1 to 1 and the root below defined.
	x = 2.0f * std::pow(t, Easing) - 1.0f;
	reach = 0.65f * std::sqrt(1.0f - std::fabs(x)) + 0.35f;
}
