#include "NCamera.h"

void NCamera::setFOV(float value)
{
	fov = orthographic ? value : value * 0.017453292f;
	dirty = true;
}
