#include "NSoundGroup.h"

void NSoundGroup::SetVolume(float newVolume)
{
	volume = newVolume;
}
