/*
 * Enters an object in the tick lists of its mask on construction and takes it out on destruction;
 * priority and suppression are plain stored values.
 */
#include "NTickableBase.h"

#include "NTickableManager.h"

NTickableBase::NTickableBase(unsigned char groups) : tickGroups(groups), priority(0), suppressTick(false)
{
	NTickableManager::GetInstance()->Register(this, tickGroups);
}

NTickableBase::~NTickableBase()
{
	// Relies on tickGroups still being the mask used to register.
	NTickableManager::GetInstance()->Unregister(this, tickGroups);
}

int NTickableBase::GetPriority() const
{
	return priority;
}

void NTickableBase::SetPriority(int newPriority)
{
	priority = newPriority;
}

bool NTickableBase::GetSuppressTick() const
{
	return suppressTick;
}

void NTickableBase::SetSuppressTick(bool suppress)
{
	suppressTick = suppress;
}
