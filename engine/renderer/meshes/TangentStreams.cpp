#include "TangentStreams.h"

#include <cmath>
#include <vector>

#include "NVec2.h"
#include "NVec3.h"

namespace
{
bool TriangleFits(const unsigned short* corners, int vertexCount)
{
	return corners[0] < vertexCount && corners[1] < vertexCount && corners[2] < vertexCount;
}

// Index position of the first use of each vertex, -1 for none.
std::vector<int> FirstUses(int vertexCount, int indexCount, const unsigned short* indices)
{
	std::vector<int> first(vertexCount, -1);
	for (int triangle = 0; triangle + 3 <= indexCount; triangle += 3)
	{
		if (!TriangleFits(indices + triangle, vertexCount))
			continue;
		for (int k = triangle; k < triangle + 3; ++k)
		{
			if (first[indices[k]] < 0)
				first[indices[k]] = k;
		}
	}
	return first;
}

// The vertex's frame from the triangle holding index position k, the other two corners taken in
// cyclic order after it.
void FillVertex(int k, const unsigned short* indices, const NVec3* positions, NVec3* normals,
                const NVec2* texCoords, NVec3& tangent, NVec3& binormal)
{
	const int base = k - k % 3;
	const int v = indices[k];
	const int a = indices[base + (k % 3 + 1) % 3];
	const int b = indices[base + (k % 3 + 2) % 3];
	const NVec3 e1 = positions[a] - positions[v];
	const NVec3 e2 = positions[b] - positions[v];
	const NVec2 d1 = texCoords[a] - texCoords[v];
	const NVec2 d2 = texCoords[b] - texCoords[v];
	float r = 1.0f / (d1.x * d2.y - d2.x * d1.y);
	if (!std::isfinite(r))
		r = 0.0f; // texture coordinates without area give no direction, not NaNs
	const NVec3 t0 = Normalize((e1 * d2.y - e2 * d1.y) * r);
	const NVec3 b0 = Normalize((e2 * d1.x - e1 * d2.x) * r);
	const NVec3 n = Normalize(normals[v]);
	const NVec3 t = t0 - n * Dot(t0, n);
	const NVec3 bi = b0 - n * Dot(n, b0) - t * Dot(t, b0);
	tangent = Normalize(t);
	binormal = Normalize(bi);
	normals[v] = n;
}
} // namespace

void FillTangentStreams(int vertexCount, int indexCount, unsigned short* indices, NVec3* positions,
                        NVec3* normals, NVec2* texCoords, NVec3* tangents, NVec3* binormals)
{
	if (vertexCount <= 0)
		return;
	const std::vector<int> first = FirstUses(vertexCount, indexCount, indices);
	for (int v = 0; v < vertexCount; ++v)
	{
		if (first[v] >= 0)
			FillVertex(first[v], indices, positions, normals, texCoords, tangents[v], binormals[v]);
	}
}
