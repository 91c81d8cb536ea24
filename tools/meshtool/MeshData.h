#pragma once

#include <vector>

class NM3DFileInfo;

// The streams and indices of the mesh being built: positions, normals and texture coordinates.
class MeshData
{
public:
	// The new vertex's index.
	unsigned short AddVertex(const float (&position)[3], const float (&normal)[3], float u, float v);
	// The two triangles of the quad a, b, c, d (in order round it), turned as a, b, c is.
	void AddQuad(unsigned short a, unsigned short b, unsigned short c, unsigned short d);

	// Points the description at this mesh's streams and indices, which must outlive it.
	void Describe(NM3DFileInfo& info);

	std::vector<float> positions;
	std::vector<float> normals;
	std::vector<float> texCoords;
	std::vector<unsigned short> indices;
};
