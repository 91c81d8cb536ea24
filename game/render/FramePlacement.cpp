/*
 * Scales, places, centres, then divides by half the frame: pixel (192, 56) lands on (0.5, -0.5).
 */
#include "FramePlacement.h"

NMat4 FramePlacement(const NVec3& position, const NVec3& size)
{
	return CreateScaleMatrix(size) * CreateTranslationMatrix(position) *
	       CreateTranslationMatrix(NVec3(-128.0f, -112.0f, 0.0f)) *
	       CreateScaleMatrix(NVec3(0.0078125f, 0.008928572f, 1.0f));
}
