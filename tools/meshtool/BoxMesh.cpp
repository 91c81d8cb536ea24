#include "BoxMesh.h"

#include "MeshData.h"

void BoxMesh::Add(const MeshSource::Box& box, float uvScale, MeshData& mesh)
{
	for (int axis = 0; axis < 3; ++axis)
	{
		AddFace(box, axis, false, uvScale, mesh);
		AddFace(box, axis, true, uvScale, mesh);
	}
}

// The face across the axis, at the box's high side when positive. Its corners run over the two
// other axes (u, v) in the order that faces outwards.
void BoxMesh::AddFace(const MeshSource::Box& box, int axis, bool positive, float uvScale, MeshData& mesh)
{
	const int u = (axis + 1) % 3;
	const int v = (axis + 2) % 3;
	const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	unsigned short index[4];
	for (int i = 0; i < 4; ++i)
	{
		float point[3];
		point[axis] = positive ? box.high[axis] : box.low[axis];
		point[u] = corners[i][0] > 0 ? box.high[u] : box.low[u];
		point[v] = corners[i][1] > 0 ? box.high[v] : box.low[v];
		float normal[3] = {0, 0, 0};
		normal[axis] = positive ? 1.0f : -1.0f;
		index[i] = mesh.AddVertex(point, normal, point[u] * uvScale, point[v] * uvScale);
	}
	// u x v points along +axis, so the corners run counter-clockwise seen from the positive side.
	if (positive)
		mesh.AddQuad(index[0], index[1], index[2], index[3]);
	else
		mesh.AddQuad(index[0], index[3], index[2], index[1]);
}
