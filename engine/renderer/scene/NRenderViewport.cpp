/*
 * Compares viewports by relative tolerance, so tiny rounding differences do not count as a change.
 */
#include "NRenderViewport.h"

#include <cmath>

namespace
{
const float RELATIVE_TOLERANCE = 0.00001f;

bool Differ(float a, float b)
{
	// Near 1 a gap of 0.000005 counts as equal, but 0 differs from every nonzero number because
	// the tolerance is then 0.
	return std::fabs(a - b) > std::fmin(std::fabs(a), std::fabs(b)) * RELATIVE_TOLERANCE;
}
} // namespace

NRenderViewport::NRenderViewport(float left, float top, float w, float h, float nearZ, float farZ)
    : x(left), y(top), width(w), height(h), minZ(nearZ), maxZ(farZ)
{
}

bool NRenderViewport::operator!=(const NRenderViewport& other) const
{
	return Differ(x, other.x) || Differ(y, other.y) || Differ(width, other.width) ||
	       Differ(height, other.height) || Differ(minZ, other.minZ) || Differ(maxZ, other.maxZ);
}
