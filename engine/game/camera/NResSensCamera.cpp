/*
 * Turns a new resolution into the camera's aspect, keeping the old one when the height is not
 * positive.
 */
#include "NResSensCamera.h"

void NResSensCamera::ResolutionChanged(int width, int height)
{
	if (height > 0)
	{
		setAspectRatio((float)width / (float)height);
	}
}
