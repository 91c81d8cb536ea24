/*
 * Derives the GL layout of a vertex element from its usage, by sorting usages into three-float
 * vectors, texture coordinates and byte quads.
 */
#include "StreamUsage.h"

#include <GL/glew.h>

namespace
{
bool IsVector3(StreamUsage usage)
{
	return usage >= SU_POSITION && usage <= SU_BINORMAL;
}

bool IsTexCoord(StreamUsage usage)
{
	return usage >= SU_TEXCOORD0 && usage <= SU_TEXCOORD7;
}

bool IsByteQuad(StreamUsage usage)
{
	return usage == SU_COLOR || usage == SU_BLENDINDICES;
}
} // namespace

// Bytes per component, not per element: a texture coordinate has 2 components of 4 bytes, 8 in
// all. SU_NONE gives 0.
int GetStreamElementSize(StreamUsage usage)
{
	if (IsByteQuad(usage))
		return 1;
	if (IsVector3(usage) || IsTexCoord(usage) || usage == SU_BLENDWEIGHT)
		return 4;
	return 0;
}

int GetStreamElementType(StreamUsage usage)
{
	return IsByteQuad(usage) ? GL_UNSIGNED_BYTE : GL_FLOAT;
}

int GetStreamElementCount(StreamUsage usage)
{
	if (IsVector3(usage))
		return 3;
	if (IsTexCoord(usage))
		return 2;
	if (IsByteQuad(usage) || usage == SU_BLENDWEIGHT)
		return 4;
	return -1;
}

bool GetStreamElementNormalization(StreamUsage usage)
{
	return usage == SU_COLOR;
}
