/*
 * Keeps 16-bit indices in one GL buffer and reaches GL through the renderer; the constructor
 * creates, maps, fills and unmaps it.
 */
#include "NIndBuf.h"

#include <cstring>

#include "NRenderer.h"

NIndBuf::NIndBuf(unsigned short* indices, int count, bool dynamic)
{
	indexCount = count;
	// Two bytes per index, so 6 indices take 12 bytes; a count of zero or less gives an empty
	// buffer.
	unsigned int bytes = count > 0 ? 2u * count : 0u;
	void* made = nullptr;
	NRenderer::GetInstance()->CreateIndexBuffer(bytes, false, dynamic, made);
	buffer = static_cast<NGLObjectIndexBuffer*>(made);
	void* mapped = lock();
	if (!mapped)
		return;
	if (indices && bytes > 0)
		memcpy(mapped, indices, bytes);
	unlock();
}

void NIndBuf::free()
{
	NRenderer* renderer = NRenderer::GetInstance();
	void* made = buffer;
	renderer->FreeIndexBuffer(made);
	// The renderer reads boundIndexBuffer again after work on other index buffers, so it must not
	// keep pointing here.
	if (renderer->boundIndexBuffer == this)
	{
		renderer->boundIndexBuffer = nullptr;
		renderer->boundIndexCount = 0;
	}
}

void* NIndBuf::lock()
{
	unsigned int bytes = indexCount > 0 ? 2u * indexCount : 0u;
	return NRenderer::GetInstance()->LockIndexBuffer(buffer, 0, bytes);
}

void NIndBuf::unlock()
{
	NRenderer::GetInstance()->UnlockIndexBuffer(buffer);
}
