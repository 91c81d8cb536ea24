/*
 * Keeps a map of count-down records by name, filled from definition nodes and advanced by the game
 * tick. The named operations each forward to one TimerRecord, while the tick walks a copy of the
 * names and runs the block of each timer that elapses. Blocks can change the map or remove the
 * component, and the loop is built to survive both.
 */
#include "NTimerComponent.h"

#include "NBlockScope.h"
#include "NEntity.h"
#include "NNestedScratch.h"

void NTimerComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	static const NHashedString TimerName("Timer");
	static const NHashedString NameKey("Name");
	static const NHashedString DurationKey("Duration");
	static const NHashedString LoopingKey("Looping");
	static const NHashedString OnElapsedName("OnElapsed");
	NSerialComponent::ApplyDefinitionData(node);
	for (const NDefFileNode& timer : node.GetAllChildrenByName(TimerName))
	{
		if (!timer.Pairs.exists(NameKey))
		{
			continue;
		}
		const NHashedString name(timer.GetKeyValue(NameKey).GetText(), false);
		if (timer.Pairs.exists(DurationKey))
		{
			// A fresh record takes the duration as its remaining time too. Applied again, the
			// elapsed part is kept: going from 5 to 8 with 3 left gives 8 - (5 - 3) = 6.
			SetTimerDuration(name, timer.GetKeyValue(DurationKey).GetFloat());
		}
		if (timer.Pairs.exists(LoopingKey))
		{
			SetTimerLooping(name, timer.GetKeyValue(LoopingKey) ^ "true");
		}
		const NDefFileNode& elapsed = timer.GetChildByName(OnElapsedName);
		if (!elapsed.isDummy)
		{
			SetTimerFunction(name, elapsed);
		}
	}
}

NHashedString NTimerComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Timer");
	return Tag;
}

void NTimerComponent::CollateSerialData(NDefFileNode&) {}

void NTimerComponent::Tick_CalcUpdate(float dt, unsigned char mask)
{
	if ((mask & NTickGroup_Game) == 0)
	{
		return;
	}
	NBlockScope running(owner);
	const NHandle mine = GetHandle();
	const NHandle self = owner != nullptr ? owner->GetHandle() : NHandle();
	// The names first: blocks may add timers, which wait for the next step. A borrowed list, so
	// that the steps allocate nothing once it has grown.
	NNestedScratch<NHashedString> names;
	for (auto* record = timers.first(); record != nullptr; record = record->next())
	{
		names.list.push(record->entry.key);
	}
	for (const NHashedString& name : names.list)
	{
		// An earlier block may have deleted this component. The handle, the names and self are
		// locals, so this test can run and return before the timers member is touched.
		if (static_cast<NRTTIBase*>(mine) == nullptr)
		{
			return;
		}
		// Looked up afresh for each name, because a block may have changed the map since the names
		// were gathered.
		TimerRecord& record = timers[name];
		if (record.Tick(dt))
		{
			// A copy: the block may give the timer another.
			const NDefFileNode block = record.function;
			RunFunction_Internal(block, self, NHandle());
		}
	}
}

void NTimerComponent::Tick_CommitUpdate(float, unsigned char) {}

void NTimerComponent::StartTimer(const NHashedString& name, bool restart)
{
	// Without restart, a one-shot timer of 2 s that overshot by 0.1 s runs again for the 1.9 s
	// left over, not the full 2 s.
	timers[name].Start(restart);
}

void NTimerComponent::StopTimer(const NHashedString& name)
{
	timers[name].Stop();
}

void NTimerComponent::ResetTimer(const NHashedString& name)
{
	timers[name].Reset();
}

void NTimerComponent::PauseTimer(const NHashedString& name)
{
	timers[name].Pause();
}

void NTimerComponent::SetTimerDuration(const NHashedString& name, float duration)
{
	timers[name].SetDuration(duration);
}

void NTimerComponent::SetTimerLooping(const NHashedString& name, bool looping)
{
	timers[name].SetLooping(looping);
}

void NTimerComponent::SetTimerFunction(const NHashedString& name, const NDefFileNode& block)
{
	timers[name].SetFunction(block);
}
