#pragma once

#include "NVertStr.h"
#include "StreamUsage.h"

class NGLObjectVertexBuffer;
class NGLObjectVertexDeclaration;

// Up to MAX_STREAMS vertex streams, one GL array buffer each, filled from the
// caller's data at construction. The owner calls free before deleting it.
class NVertBuf
{
public:
	static const int MAX_STREAMS = 16;

	// Streams past MAX_STREAMS are not made.
	NVertBuf(NVertStr* streams, int streamCount, int vertexCount, bool flag);

	void CreateVertexStream(unsigned int bytes, void* data, void*& slot, bool isDynamic, bool flag);
	void free();
	// The stream's mapped contents, or null when GL refuses the mapping.
	void* lockStream(int index, bool discard, bool second);
	void unlockStream(int index);
	int getStreamNumByUsage(StreamUsage usage) const;

	NGLObjectVertexBuffer* streams[MAX_STREAMS] = {};
	int elementSizes[MAX_STREAMS] = {};
	StreamUsage usages[MAX_STREAMS] = {};
	int vertexCount = 0;
	int streamCount = 0;
	NGLObjectVertexDeclaration* declaration = nullptr;
	bool dynamic = false;
};
