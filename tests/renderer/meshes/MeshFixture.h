#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DeviceFixture.h"
#include "NIndBuf.h"
#include "NMesh.h"
#include "NVertBuf.h"

// The real renderer, with read-back of what a mesh's buffers hold. Buffers handed to Keep are freed
// when the test ends, so the GL-object registry ends as it began.
class MeshFixture : public DeviceFixture
{
protected:
	void TearDown() override;

	// Frees the mesh's present buffers when the test ends.
	void Keep(const NMesh& mesh);

	// The elements of the mesh's first stream of that usage; empty when it has none.
	template <class T> static std::vector<T> StreamOf(const NMesh& mesh, StreamUsage usage)
	{
		NVertBuf* buffer = mesh.vertexBuffer;
		const int stream = buffer ? buffer->getStreamNumByUsage(usage) : -1;
		if (stream < 0 || buffer->vertexCount <= 0)
			return {};
		EXPECT_EQ(buffer->elementSizes[stream], (int)sizeof(T));
		std::vector<T> elements(buffer->vertexCount);
		const void* mapped = buffer->lockStream(stream, false, false);
		if (mapped)
			memcpy(elements.data(), mapped, elements.size() * sizeof(T));
		buffer->unlockStream(stream);
		return elements;
	}

	static std::vector<unsigned short> IndicesOf(const NMesh& mesh);
	static std::vector<int> UsagesOf(const NMesh& mesh);

private:
	std::vector<NVertBuf*> vertexBuffers;
	std::vector<NIndBuf*> indexBuffers;
};
