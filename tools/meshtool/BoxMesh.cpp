#include "BoxMesh.h"

#include "NM3DFileInfo.h"

BoxMesh::BoxMesh(const MeshSource& source)
{
	for (const MeshSource::Box& box : source.boxes)
	{
		for (int axis = 0; axis < 3; ++axis)
		{
			AddFace(box, axis, false, source.uvScale);
			AddFace(box, axis, true, source.uvScale);
		}
	}
}

// The face across the axis, at the box's high side when positive. Its corners run over the two
// other axes (u, v) in the order that faces outwards.
void BoxMesh::AddFace(const MeshSource::Box& box, int axis, bool positive, float uvScale)
{
	const int u = (axis + 1) % 3;
	const int v = (axis + 2) % 3;
	const unsigned short first = (unsigned short)(positions.size() / 3);
	const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	for (const auto& corner : corners)
	{
		float point[3];
		point[axis] = positive ? box.high[axis] : box.low[axis];
		point[u] = corner[0] > 0 ? box.high[u] : box.low[u];
		point[v] = corner[1] > 0 ? box.high[v] : box.low[v];
		positions.insert(positions.end(), point, point + 3);
		float normal[3] = {0, 0, 0};
		normal[axis] = positive ? 1.0f : -1.0f;
		normals.insert(normals.end(), normal, normal + 3);
		texCoords.push_back(point[u] * uvScale);
		texCoords.push_back(point[v] * uvScale);
	}
	// u x v points along +axis, so the corners run counter-clockwise seen from the positive side.
	const unsigned short outward[6] = {0, 1, 2, 0, 2, 3};
	const unsigned short inward[6] = {0, 2, 1, 0, 3, 2};
	for (unsigned short index : positive ? outward : inward)
		indices.push_back((unsigned short)(first + index));
}

void BoxMesh::Describe(NM3DFileInfo& info)
{
	info.Reset();
	info.header.streamCount = 3;
	info.header.vertexCount = (uint32_t)(positions.size() / 3);
	info.header.indexCount = (uint32_t)indices.size();
	info.indexInfo.indexSize = 2;
	info.indexInfo.data = indices.data();
	const NM3DVertexStreamInfo streams[3] = {{SU_POSITION, 12, positions.data()},
	                                         {SU_NORMAL, 12, normals.data()},
	                                         {SU_TEXCOORD0, 8, texCoords.data()}};
	for (const NM3DVertexStreamInfo& stream : streams)
		info.streams.push(stream);
}
