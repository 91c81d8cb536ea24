/*
 * Frees the kept buffers when a test ends and reads a mesh's indices and stream usages back for
 * comparison.
 */
#include "MeshFixture.h"

void MeshFixture::TearDown()
{
	for (NVertBuf* buffer : vertexBuffers)
	{
		buffer->free();
		delete buffer;
	}
	for (NIndBuf* buffer : indexBuffers)
	{
		buffer->free();
		delete buffer;
	}
	DeviceFixture::TearDown();
}

// A buffer may be handed over once only, since TearDown would delete a second entry again.
void MeshFixture::Keep(const NMesh& mesh)
{
	if (mesh.vertexBuffer)
		vertexBuffers.push_back(mesh.vertexBuffer);
	if (mesh.indexBuffer)
		indexBuffers.push_back(mesh.indexBuffer);
}

std::vector<unsigned short> MeshFixture::IndicesOf(const NMesh& mesh)
{
	NIndBuf* buffer = mesh.indexBuffer;
	if (!buffer || buffer->indexCount <= 0)
		return {};
	std::vector<unsigned short> indices(buffer->indexCount);
	const void* mapped = buffer->lock();
	// When the lock gives null, the result keeps its full length but holds zeros.
	if (mapped)
		memcpy(indices.data(), mapped, indices.size() * sizeof(unsigned short));
	buffer->unlock();
	return indices;
}

std::vector<int> MeshFixture::UsagesOf(const NMesh& mesh)
{
	std::vector<int> usages;
	for (int s = 0; mesh.vertexBuffer && s < mesh.vertexBuffer->streamCount; ++s)
		usages.push_back(mesh.vertexBuffer->usages[s]);
	return usages;
}
