/*
 * Joins four one-way controls into one vector, passes its length through the inherited ramp and
 * writes the result back over their values. It works from rawValue, so the controls must have been
 * read first.
 */
#include "NControl2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "NControlGroup.h"
#include "NNamedControl.h"

namespace
{
// Below this the stick counts as centred and any ramp ends.
const float MinimumMagnitude = 0.0001f;
} // namespace

NControl2D::NControl2D(NHashedString group, NHashedString up, NHashedString down, NHashedString right,
                       NHashedString left)
    : group(group), up(up), down(down), right(right), left(left)
{
}

void NControl2D::Apply(const NControlGroup& controls, float delta, float time)
{
	NNamedControl* u = controls.FindControl(up);
	NNamedControl* d = controls.FindControl(down);
	NNamedControl* r = controls.FindControl(right);
	NNamedControl* l = controls.FindControl(left);
	if (!u || !d || !r || !l)
	{
		return;
	}
	const bool active = u->active || d->active || r->active || l->active;
	const bool fromMouseMotion =
	    u->fromMouseMotion || d->fromMouseMotion || r->fromMouseMotion || l->fromMouseMotion;
	// The four values stay as they are, so mouse motion is not limited to the unit circle.
	if (!active || fromMouseMotion)
	{
		ResetRamp();
		return;
	}
	const float x = r->rawValue - l->rawValue;
	// y grows downward.
	const float y = d->rawValue - u->rawValue;
	const float lengthSquared = x * x + y * y;
	// Opposite controls that cancel out give 1/0, infinity, which the test below turns into 0 so
	// that no NaN reaches the values.
	float inverse = 1.0f / std::sqrt(lengthSquared);
	if (inverse > FLT_MAX)
	{
		inverse = 0.0f;
	}
	const float nx = x * inverse;
	const float ny = y * inverse;
	const float magnitude = lengthSquared <= 1.0f ? std::sqrt(lengthSquared) : std::sqrt(nx * nx + ny * ny);
	// At -0.1 a right-angle turn, dot product 0, keeps the ramp, while going from (1, 0) to (-1,
	// 0) gives -1 and restarts it.
	if (lastDirectionX * nx + lastDirectionY * ny < reverseThreshold || magnitude < MinimumMagnitude)
	{
		ResetRamp();
	}
	lastDirectionX = nx;
	lastDirectionY = ny;
	const float shaped = Ramp(magnitude, delta, time);
	const float vx = nx * shaped;
	const float vy = ny * shaped;
	u->value = std::max(-vy, 0.0f) * u->scale;
	d->value = std::max(vy, 0.0f) * d->scale;
	r->value = std::max(vx, 0.0f) * r->scale;
	l->value = std::max(-vx, 0.0f) * l->scale;
}
