#pragma once

#include <cstddef>
#include <cstdint>

#include "NM3DHeader.h"
#include "NM3DIndexInfo.h"
#include "NM3DVertexStreamInfo.h"
#include "NUtilVector.h"

// Everything a mesh file holds, as SaveM3D writes it. The index and stream pointers refer to the
// caller's data, except for the copies made through KeepCopy (PrepareM3D's), which the description frees
// when it is reset or destroyed.
class NM3DFileInfo
{
public:
	NM3DFileInfo() = default;
	~NM3DFileInfo();
	NM3DFileInfo(const NM3DFileInfo&) = delete;
	NM3DFileInfo& operator=(const NM3DFileInfo&) = delete;

	// A new description again: header defaults, no tangent flag, no indices, no streams.
	void Reset();
	// A copy of the bytes that lives as long as the description; null for none.
	void* KeepCopy(const void* data, size_t bytes);

	NM3DHeader header;
	uint8_t tangentFlag = 0;
	NM3DIndexInfo indexInfo;
	NUtilVector<NM3DVertexStreamInfo> streams;

private:
	void FreeCopies();

	NUtilVector<unsigned char*> copies;
};
