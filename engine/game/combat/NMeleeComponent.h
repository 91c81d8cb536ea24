#pragma once

#include "NMat4.h"
#include "NSerialComponent.h"
#include "NShaderParamInformant.h"
#include "NVec3.h"

class NCollisionInterface;
class NCollisionSphere;
class NRenderableInterface;

// A short close-range blow in three timed phases: wind-up, strike, recovery. The owner calls
// OverrideMoveAttempt (the swing's only clock, which also fades the owner's move out and back in)
// and Tick once per game step. During the strike a sphere sweeps an arc in front of the owner and
// deals one point of damage to the first thing with health it meets, unless its shield faces the
// attacker. A weapon drawn only during the strike follows the same arc.
class NMeleeComponent : public NSerialComponent, public NShaderParamInformant
{
	NRTTI_DECLARE(NMeleeComponent, NSerialComponent)

public:
	enum Phase
	{
		Phase_Idle = 0,
		Phase_WindUp = 1,
		Phase_Strike = 2,
		Phase_Recovery = 3,
	};
	static constexpr float HIT_RADIUS = 0.8f;
	static constexpr unsigned int HIT_FILTER_MASK = 0xFFFFFFEDu;

	NMeleeComponent();
	// Takes the weapon out of every render group and deletes it, then the sphere.
	~NMeleeComponent() override;
	NMeleeComponent(const NMeleeComponent&) = delete;
	NMeleeComponent& operator=(const NMeleeComponent&) = delete;

	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;
	// "wvpMat": the weapon's world matrix times the camera's view-projection, without the shake.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// Starts a swing when idle; a swing is never restarted or queued.
	void Attack();
	// Advances the swing by dt, crossing at most one phase boundary, and fades the move.
	void OverrideMoveAttempt(float dt, NVec3& move);
	// The strike's hit test; dt is not read.
	void Tick(float dt);
	// Hand animation: swing from 0 back to -1, across to 1 and home; progress through the phase;
	// weight of the pose. When idle swing is left as passed.
	void SetHandVars(float& swing, float& progress, float& weight);
	// Collapses every point to one outside the strike.
	NMat4 GetWorldMat();

	int swingPhase = Phase_Idle;
	float phaseDuration[4] = {0.0f, 0.0f, 0.0f, 0.0f};
	float phaseElapsed[4] = {0.0f, 0.0f, 0.0f, 0.0f};
	// Owned; nothing fills it yet.
	NRenderableInterface* weaponInstance = nullptr;
	// Owned; without a controller no other sweep meets it.
	NCollisionSphere* hitSphere = nullptr;

private:
	// How far the phase has run, 0 to 1; 0 for a phase of no length not begun.
	float PhaseProgress(int phase) const;
	// The strike's swing position x, -1 to 1, and its reach scale.
	void StrikeSwing(float& x, float& reach) const;
	// The blow lands on the entity behind the shape unless its shield turns it.
	void Strike(const NVec3& from, NCollisionInterface* shape);
};
