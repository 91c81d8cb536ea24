/*
 * Scales byte channels into floats, taking 255 to about 1.
 */
#include "NColor32f.h"

#include "NColor8.h"

NColor32f::NColor32f(const NColor8& c)
{
	constexpr float ByteToUnit = 1.0f / 255.0f;
	r = c.r * ByteToUnit;
	g = c.g * ByteToUnit;
	b = c.b * ByteToUnit;
	a = c.a * ByteToUnit;
}
