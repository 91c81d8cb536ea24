/*
 * Gathers vertices and triangles in flat arrays and lends them to the engine's mesh description.
 * Describe comes after the last vertex and quad, since a growing array may move and leave the
 * description's pointers behind.
 */
#include "MeshData.h"

#include "NM3DFileInfo.h"

unsigned short MeshData::AddVertex(const float (&position)[3], const float (&normal)[3], float u, float v)
{
	// Taken before the insert: with 6 floats stored, the new vertex is number 2. The cast is exact
	// up to 65536 vertices, a limit MeshSource checks beforehand.
	const unsigned short index = (unsigned short)(positions.size() / 3);
	positions.insert(positions.end(), position, position + 3);
	normals.insert(normals.end(), normal, normal + 3);
	texCoords.push_back(u);
	texCoords.push_back(v);
	return index;
}

void MeshData::AddQuad(unsigned short a, unsigned short b, unsigned short c, unsigned short d)
{
	for (unsigned short index : {a, b, c, a, c, d})
		indices.push_back(index);
}

void MeshData::Describe(NM3DFileInfo& info)
{
	info.Reset();
	info.header.streamCount = 3;
	info.header.vertexCount = (uint32_t)(positions.size() / 3);
	info.header.indexCount = (uint32_t)indices.size();
	info.indexInfo.indexSize = 2;
	info.indexInfo.data = indices.data();
	// The sizes are bytes per vertex: three floats make 12, two make 8.
	const NM3DVertexStreamInfo streams[3] = {{SU_POSITION, 12, positions.data()},
	                                         {SU_NORMAL, 12, normals.data()},
	                                         {SU_TEXCOORD0, 8, texCoords.data()}};
	for (const NM3DVertexStreamInfo& stream : streams)
		info.streams.push(stream);
}
