#pragma once

#include "NGLObject.h"

// A GL texture with the CPU buffer that locking reads it into.
class NGLObjectTexture : public NGLObject
{
public:
	~NGLObjectTexture() override;

	// A fresh buffer of byteSize bytes; it replaces any buffer still held.
	unsigned char* Lock();
	void Unlock();

	int width = 0;
	int height = 0;
	unsigned int glFormat = 0;
	unsigned int glType = 0;
	unsigned char* lockBuffer = nullptr;
	int byteSize = 0;
};
