/*
 * Holds quads in plain CPU arrays and copies them to GL buffers at draw time. The Set methods and
 * MoveRight change only the arrays, so they work before the buffers exist; Draw uploads the first
 * quads of the four streams and renders them. BuildFor and ReleaseFor keep a mesh's buffer
 * pointers in step with the ones owned here. Callers must keep quad numbers from 0 to below the
 * capacity.
 */
#include "NQuadBuffer.h"

#include <cstring>

#include "MeshBuffers.h"
#include "NIndBuf.h"
#include "NMesh.h"
#include "NRenderer.h"
#include "NVertBuf.h"

namespace
{
const int VERTICES_PER_QUAD = 4;
const int INDICES_PER_QUAD = 6;

// The order must match the streams array in Build, since Upload passes these values to lockStream
// as stream numbers.
enum QuadStream
{
	STREAM_POSITION,
	STREAM_TEXCOORD,
	STREAM_CELL,
	STREAM_COLOUR,
	STREAM_COUNT
};

NVertStr Stream(void* data, int elementSize, StreamUsage usage)
{
	NVertStr stream;
	stream.data = data;
	stream.elementSize = elementSize;
	stream.usage = usage;
	stream.dynamic = true;
	return stream;
}
} // namespace

NQuadBuffer::NQuadBuffer(int capacity)
    : capacity(capacity), positions((size_t)capacity * VERTICES_PER_QUAD * 3, 0.0f),
      texCoords((size_t)capacity * VERTICES_PER_QUAD * 2, 0.0f),
      cells((size_t)capacity * VERTICES_PER_QUAD * 2, 0.0f),
      colours((size_t)capacity * VERTICES_PER_QUAD, NColor8(0, 0, 0, 255))
{
}

NQuadBuffer::~NQuadBuffer()
{
	Release();
}

void NQuadBuffer::Build()
{
	Release();
	const int vertices = capacity * VERTICES_PER_QUAD;
	// Built from the CPU copies, which hold zeros and opaque black until the first quads are set.
	std::vector<float> zeros((size_t)vertices * 3, 0.0f);
	std::vector<NColor8> black((size_t)vertices, NColor8(0, 0, 0, 255));
	// The zeros are sized for positions, three floats a vertex, so the two-float streams can share
	// them.
	NVertStr streams[STREAM_COUNT] = {
	    Stream(zeros.data(), 12, SU_POSITION), Stream(zeros.data(), 8, SU_TEXCOORD0),
	    Stream(zeros.data(), 8, SU_TEXCOORD1), Stream(black.data(), 4, SU_COLOR)};
	vertexBuffer = new NVertBuf(streams, STREAM_COUNT, vertices, false);
	// Indices are 16-bit, so vertex numbers end at 65535 and the capacity can be at most 16384
	// quads.
	std::vector<unsigned short> indices((size_t)capacity * INDICES_PER_QUAD);
	WriteQuadIndices(indices.data(), capacity);
	indexBuffer = new NIndBuf(indices.data(), (int)indices.size(), false);
}

void NQuadBuffer::Release()
{
	FreeMeshBuffers(vertexBuffer, indexBuffer);
}

void NQuadBuffer::BuildFor(NMesh& mesh)
{
	Build();
	mesh.vertexBuffer = vertexBuffer;
	mesh.indexBuffer = indexBuffer;
	NRenderer::GetInstance()->RegisterDynamicResource(&mesh);
}

void NQuadBuffer::ReleaseFor(NMesh& mesh)
{
	Release();
	mesh.vertexBuffer = nullptr;
	mesh.indexBuffer = nullptr;
}

void NQuadBuffer::Retire(NMesh& mesh)
{
	ReleaseFor(mesh);
	NRenderer::GetInstance()->UnregisterDynamicResource(&mesh);
}

void NQuadBuffer::SetPositions(int quad, float left, float top, float right, float bottom)
{
	const float corners[12] = {left, top, 0.0f, right, top, 0.0f, left, bottom, 0.0f, right, bottom, 0.0f};
	// A quad takes twelve floats, x, y and z for four corners: quad 2 starts at float 24.
	memcpy(&positions[(size_t)quad * 12], corners, sizeof corners);
}

void NQuadBuffer::SetTexCoords(int quad, float left, float top, float right, float bottom)
{
	const float corners[8] = {left, top, right, top, left, bottom, right, bottom};
	memcpy(&texCoords[(size_t)quad * 8], corners, sizeof corners);
}

void NQuadBuffer::SetCells(int quad, float left, float right)
{
	const float corners[8] = {left, 0.0f, right, 0.0f, left, 1.0f, right, 1.0f};
	memcpy(&cells[(size_t)quad * 8], corners, sizeof corners);
}

void NQuadBuffer::SetColours(int quad, NColor8 top, NColor8 bottom)
{
	NColor8* corners = &colours[(size_t)quad * VERTICES_PER_QUAD];
	corners[0] = top;
	corners[1] = top;
	corners[2] = bottom;
	corners[3] = bottom;
}

void NQuadBuffer::MoveRight(int quad, float distance)
{
	// Shifts x, the first of each corner's three floats; for corner 2 of quad 1 that is float 12 +
	// 6 = 18.
	for (int corner = 0; corner < VERTICES_PER_QUAD; ++corner)
		positions[(size_t)quad * 12 + corner * 3] += distance;
}

void NQuadBuffer::Draw(NRenderer* renderer, int quads)
{
	if (quads < 1 || !vertexBuffer || !indexBuffer)
		return;
	const int vertices = quads * VERTICES_PER_QUAD;
	// The factors are bytes per vertex, as given to Stream in Build: 3 quads have 12 vertices, so
	// 144 bytes of positions.
	Upload(STREAM_POSITION, positions.data(), vertices * 12);
	Upload(STREAM_TEXCOORD, texCoords.data(), vertices * 8);
	Upload(STREAM_CELL, cells.data(), vertices * 8);
	Upload(STREAM_COLOUR, colours.data(), vertices * 4);
	renderer->setVertexBuffer(vertexBuffer);
	renderer->setIndexBuffer(indexBuffer);
	// The count is in triangles, two for every four vertices: 3 quads give 12 / 2 = 6.
	renderer->render(vertices / 2);
}

void NQuadBuffer::Upload(int stream, const void* data, int bytes)
{
	void* mapped = vertexBuffer->lockStream(stream, true, false);
	if (!mapped)
		return;
	memcpy(mapped, data, (size_t)bytes);
	vertexBuffer->unlockStream(stream);
}
