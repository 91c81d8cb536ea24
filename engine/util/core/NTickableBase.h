#pragma once

// Tick lists an object can be in, as a bit mask.
enum NTickGroup : unsigned char
{
	NTickGroup_Engine = 1,
	NTickGroup_Game = 2,
	NTickGroup_Render = 4,
};

// Base of everything ticked every frame or every game step. An object is in the
// tick lists of its mask from construction to destruction; each tick runs every
// entry's calculate phase before any entry's commit phase.
class NTickableBase
{
public:
	explicit NTickableBase(unsigned char groups);
	NTickableBase(const NTickableBase&) = delete;
	NTickableBase& operator=(const NTickableBase&) = delete;
	virtual ~NTickableBase();

	virtual void Tick_CalcUpdate(float time, unsigned char mask) = 0;
	virtual void Tick_CommitUpdate(float time, unsigned char mask) = 0;

	// Lower priorities tick earlier; a change takes effect at the next presort.
	virtual int GetPriority() const;
	virtual void SetPriority(int newPriority);
	// A suppressed object is passed over in both phases.
	virtual bool GetSuppressTick() const;
	virtual void SetSuppressTick(bool suppress);

	unsigned char tickGroups;

private:
	int priority;
	bool suppressTick;
};
