#pragma once

#include "MeshSource.h"

class MeshData;

// The triangles of solid boxes: four corners of their own on each face, so that every face has
// its outward normal and a texture laid flat on it (u, v = the face's two coordinates times the
// source's uvscale). Counter-clockwise seen from outside.
class BoxMesh
{
public:
	static void Add(const MeshSource::Box& box, float uvScale, MeshData& mesh);

private:
	static void AddFace(const MeshSource::Box& box, int axis, bool positive, float uvScale, MeshData& mesh);
};
