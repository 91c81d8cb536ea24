#pragma once

// What one vertex stream holds; vertex buffers, meshes, mesh files and the
// effects' attribute lists all use these values.
enum StreamUsage
{
	SU_POSITION = 0,
	SU_NORMAL = 1,
	SU_TANGENT = 2,
	SU_BINORMAL = 3,
	SU_COLOR = 4,
	SU_TEXCOORD0 = 5,
	SU_TEXCOORD1 = 6,
	SU_TEXCOORD2 = 7,
	SU_TEXCOORD3 = 8,
	SU_TEXCOORD4 = 9,
	SU_TEXCOORD5 = 10,
	SU_TEXCOORD6 = 11,
	SU_TEXCOORD7 = 12,
	SU_BLENDINDICES = 13,
	SU_BLENDWEIGHT = 14,
	SU_NONE = 16
};

// Layout of one element of a stream of the given usage.
int GetStreamElementSize(StreamUsage usage);
int GetStreamElementType(StreamUsage usage);
int GetStreamElementCount(StreamUsage usage);
bool GetStreamElementNormalization(StreamUsage usage);
