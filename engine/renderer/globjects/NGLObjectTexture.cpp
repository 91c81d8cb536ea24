/*
 * Unlock frees and nulls the buffer, so Lock and the destructor can both call it at any time.
 */
#include "NGLObjectTexture.h"

#include "NSmallRooms.h"

NGLObjectTexture::~NGLObjectTexture()
{
	Unlock();
}

unsigned char* NGLObjectTexture::Lock()
{
	Unlock();
	lockBuffer = static_cast<unsigned char*>(NSmallRooms::Allocate(byteSize > 0 ? byteSize : 0));
	return lockBuffer;
}

void NGLObjectTexture::Unlock()
{
	NSmallRooms::Free(lockBuffer);
	lockBuffer = nullptr;
}
