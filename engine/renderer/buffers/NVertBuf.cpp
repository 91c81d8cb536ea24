/*
 * Holds vertex data as one GL buffer per stream, with element size and usage kept under the
 * stream's index. The constructor creates and fills each buffer through CreateVertexStream, then
 * makes the declaration that describes them to the renderer. Later changes go through lockStream,
 * a write and unlockStream.
 */
#include "NVertBuf.h"

#include <cstring>

#include "NRenderer.h"

NVertBuf::NVertBuf(NVertStr* descriptions, int count, int vertices, bool flag)
{
	vertexCount = vertices;
	streamCount = count < 0 ? 0 : (count > MAX_STREAMS ? MAX_STREAMS : count);
	for (int i = 0; i < streamCount; ++i)
	{
		void* slot = nullptr;
		CreateVertexStream(vertexCount * descriptions[i].elementSize, descriptions[i].data, slot,
		                   descriptions[i].dynamic, flag);
		streams[i] = static_cast<NGLObjectVertexBuffer*>(slot);
		elementSizes[i] = descriptions[i].elementSize;
		usages[i] = descriptions[i].usage;
	}
	void* made = nullptr;
	NRenderer::GetInstance()->CreateVertexDeclaration(descriptions, streamCount, made);
	declaration = static_cast<NGLObjectVertexDeclaration*>(made);
}

void NVertBuf::CreateVertexStream(unsigned int bytes, void* data, void*& slot, bool isDynamic, bool flag)
{
	NRenderer* renderer = NRenderer::GetInstance();
	// The flag stays set for the streams that follow: inputs false, true, false give a static, a
	// dynamic and a dynamic buffer.
	if (isDynamic)
		dynamic = true;
	renderer->CreateVertexBuffer(bytes, dynamic, flag, slot);
	void* mapped = renderer->LockVertexBuffer(slot, 0, bytes, false, false);
	if (!mapped)
		return;
	if (data && bytes > 0)
		memcpy(mapped, data, bytes);
	renderer->UnlockVertexBuffer(slot);
}

void NVertBuf::free()
{
	NRenderer* renderer = NRenderer::GetInstance();
	for (int i = 0; i < streamCount; ++i)
	{
		void* stream = streams[i];
		renderer->FreeVertexBuffer(stream);
	}
	void* made = declaration;
	renderer->FreeVertexDeclaration(made);
	// setVertexBuffer skips a buffer whose address equals the bound one, so a stale pointer could
	// make it skip a new buffer at this address.
	if (renderer->boundVertexBuffer == this)
	{
		renderer->boundVertexBuffer = nullptr;
		renderer->boundVertexCount = 0;
	}
}

void* NVertBuf::lockStream(int index, bool discard, bool second)
{
	if (index < 0 || index >= streamCount)
		return nullptr;
	unsigned int bytes = vertexCount * elementSizes[index];
	// Write-only access is requested only for a dynamic buffer whose old contents the caller
	// discards; otherwise the mapping can also be read.
	return NRenderer::GetInstance()->LockVertexBuffer(streams[index], 0, bytes, dynamic && discard, second);
}

void NVertBuf::unlockStream(int index)
{
	if (index >= 0 && index < streamCount)
		NRenderer::GetInstance()->UnlockVertexBuffer(streams[index]);
}

int NVertBuf::getStreamNumByUsage(StreamUsage usage) const
{
	// With duplicate usages the lowest index wins.
	for (int i = 0; i < streamCount; ++i)
	{
		if (usages[i] == usage)
			return i;
	}
	return -1;
}
