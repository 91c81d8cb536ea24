#include "NGLObjectTexture.h"

NGLObjectTexture::~NGLObjectTexture()
{
	Unlock();
}

unsigned char* NGLObjectTexture::Lock()
{
	Unlock();
	lockBuffer = new unsigned char[byteSize > 0 ? byteSize : 0];
	return lockBuffer;
}

void NGLObjectTexture::Unlock()
{
	delete[] lockBuffer;
	lockBuffer = nullptr;
}
