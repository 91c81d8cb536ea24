#pragma once

#include "NSerialComponent.h"
#include "NTickableGameFixed.h"
#include "NUtilMap.h"
#include "TimerRecord.h"

// Named count-down timers from the entity's definition, started, stopped and paused by actions or
// code, counting down in the game step; an elapsed timer runs its "OnElapsed" block for the owner
// entity. Any operation on a name not known yet makes an inert record first. Nothing is saved.
class NTimerComponent : public NSerialComponent, public NTickableGameFixed
{
	NRTTI_DECLARE(NTimerComponent, NSerialComponent)

public:
	// Each inner "Timer" node with a "Name" sets that timer's "Duration", "Looping" and
	// "OnElapsed" block, each only when given; no timer is started.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// The game list's call advances every timer in the order of the names' ids, each elapsed
	// timer's block run before the next timer advances; the render list's call does nothing.
	void Tick_CalcUpdate(float dt, unsigned char mask) override;
	void Tick_CommitUpdate(float dt, unsigned char mask) override;

	void StartTimer(const NHashedString& name, bool restart);
	void StopTimer(const NHashedString& name);
	void ResetTimer(const NHashedString& name);
	void PauseTimer(const NHashedString& name);
	void SetTimerDuration(const NHashedString& name, float duration);
	void SetTimerLooping(const NHashedString& name, bool looping);
	void SetTimerFunction(const NHashedString& name, const NDefFileNode& block);

	NUtilMap<TimerRecord, NHashedString> timers;
};
