#pragma once

class NGLObjectIndexBuffer;

// One GL element buffer of 16-bit indices, filled from the caller's indices at
// construction. The owner calls free before deleting it.
class NIndBuf
{
public:
	NIndBuf(unsigned short* indices, int count, bool dynamic);

	void free();
	// The mapped indices, or null when GL refuses the mapping.
	void* lock();
	void unlock();

	NGLObjectIndexBuffer* buffer = nullptr;
	int indexCount = 0;
};
