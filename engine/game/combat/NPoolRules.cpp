#include "NPoolRules.h"

#include <algorithm>
#include <climits>

bool NPoolRules::IsRunning(float timer)
{
	return !(timer <= 0.0f);
}

// Sums are taken wide and held inside int, so that no amount wraps a pool round.
void NPoolRules::Heal(int& value, int maximum, int amount)
{
	if (value < maximum)
	{
		value = static_cast<int>(std::clamp(static_cast<long long>(value) + amount, static_cast<long long>(INT_MIN),
		                                    static_cast<long long>(maximum)));
	}
}

void NPoolRules::Lower(int& value, int amount)
{
	value = static_cast<int>(
	    std::clamp(static_cast<long long>(value) - amount, 0LL, static_cast<long long>(INT_MAX)));
}

void NPoolRules::Report(NEntity* owner, NHandle source, const int& value, NPoolCallback hit, NPoolCallback empty)
{
	if (hit != nullptr)
	{
		hit(owner, source);
	}
	if (value == 0 && empty != nullptr)
	{
		empty(owner, source);
	}
}
