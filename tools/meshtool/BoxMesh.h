#pragma once

#include <vector>

#include "MeshSource.h"

class NM3DFileInfo;

// The triangles of solid boxes: four corners of their own on each face, so that every face has
// its outward normal and a texture laid flat on it (u, v = the face's two coordinates times the
// source's uvscale). Counter-clockwise seen from outside.
class BoxMesh
{
public:
	explicit BoxMesh(const MeshSource& source);

	// Points the description at this mesh's streams and indices, which must outlive it.
	void Describe(NM3DFileInfo& info);

	std::vector<float> positions;
	std::vector<float> normals;
	std::vector<float> texCoords;
	std::vector<unsigned short> indices;

private:
	void AddFace(const MeshSource::Box& box, int axis, bool positive, float uvScale);
};
