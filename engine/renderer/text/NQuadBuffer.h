#pragma once

#include <vector>

#include "NColor8.h"

class NIndBuf;
class NMesh;
class NRenderer;
class NVertBuf;

// Screen-aligned quads for text and glyph images: four streams (positions, texture coordinates,
// cell coordinates, colours) of four vertices per quad, top-left, top-right, bottom-left,
// bottom-right, over a fixed index buffer. Quads are written on the CPU, where a line of text can
// still be moved, and go to the GL buffers when drawn.
class NQuadBuffer
{
public:
	explicit NQuadBuffer(int capacity);
	~NQuadBuffer();
	NQuadBuffer(const NQuadBuffer&) = delete;
	NQuadBuffer& operator=(const NQuadBuffer&) = delete;

	// Makes the GL buffers, zeroed with opaque black colours; Release frees them.
	void Build();
	void Release();
	// Builds the buffers and lends them to the mesh that draws them; the renderer rebuilds the mesh's
	// dynamic resources after a device reset.
	void BuildFor(NMesh& mesh);
	// Frees the buffers and takes them back from the mesh.
	void ReleaseFor(NMesh& mesh);
	// For the mesh's destructor: ReleaseFor, and the renderer forgets the mesh.
	void Retire(NMesh& mesh);

	int Capacity() const { return capacity; }

	// Corners in the renderer's coordinates: x to the right, y upwards.
	void SetPositions(int quad, float left, float top, float right, float bottom);
	void SetTexCoords(int quad, float left, float top, float right, float bottom);
	// Cell coordinates (left, 0), (right, 0), (left, 1), (right, 1).
	void SetCells(int quad, float left, float right);
	void SetColours(int quad, NColor8 top, NColor8 bottom);
	void MoveRight(int quad, float distance);
	float Left(int quad) const { return positions[quad * 12]; }

	// Uploads the first quads and draws them as two triangles each; nothing for none or without buffers.
	void Draw(NRenderer* renderer, int quads);

	NVertBuf* vertexBuffer = nullptr;
	NIndBuf* indexBuffer = nullptr;

private:
	void Upload(int stream, const void* data, int bytes);

	int capacity;
	std::vector<float> positions;
	std::vector<float> texCoords;
	std::vector<float> cells;
	std::vector<NColor8> colours;
};
