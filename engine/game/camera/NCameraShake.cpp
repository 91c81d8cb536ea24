#include "NCameraShake.h"

#include <algorithm>
#include <cstdlib>

#include "NSineTable.h"

void NCameraShake::Update(float gameTime)
{
	if (!(gameTime > lastUpdate + interval))
	{
		return;
	}
	const float elapsed = gameTime - lastUpdate;
	lastUpdate = gameTime;
	// A long gap (a kick after a quiet spell) ends the shake at once instead of overshooting.
	const float k = std::clamp(elapsed * decay, 0.0f, 1.0f);
	amount = amount + k * (0.0f - amount);
	if (amount < MinAmount)
	{
		amount = 0.0f;
	}
	// The generator scaled to 0 up to a full turn; drawn even with no strength left.
	const float theta = (float)rand() * 4.656613e-10f * 6.2831855f;
	offset.x = TableSine(theta + 1.5707964f);
	offset.y = TableSine(theta);
}
