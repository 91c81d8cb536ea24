/*
 * Builds the glass in two passes: the first adds the vertices row by row and keeps their indices,
 * the second joins neighbours into quads. It divides by the rows, columns, width and height, so
 * none may be 0; MeshSource refuses such a glass while reading.
 */
#include "GlassMesh.h"

#include <cmath>
#include <vector>

#include "MeshData.h"

void GlassMesh::Add(const MeshSource::Glass& glass, MeshData& mesh)
{
	const float b = glass.bulge;
	std::vector<unsigned short> grid;
	for (int row = 0; row <= glass.rows; ++row)
	{
		const float v = (float)row / (float)glass.rows;
		const float pz = 1.0f - 2.0f * v;
		for (int column = 0; column <= glass.columns; ++column)
		{
			const float u = (float)column / (float)glass.columns;
			const float py = 1.0f - 2.0f * u;
			const float position[3] = {-b * (1.0f - py * py) * (1.0f - pz * pz), py * glass.width * 0.5f,
			                           pz * glass.height * 0.5f};
			// The slopes of the bulge along y and z; the normal leans outward with them.
			const float slopeY = 4.0f * b * py * (1.0f - pz * pz) / glass.width;
			// As z is pz * height / 2, pz changes by 2 / height per unit of z, and (1 - pz²)
			// changes by -2 * pz; together they give the factor 4 * b * pz / height.
			const float slopeZ = 4.0f * b * pz * (1.0f - py * py) / glass.height;
			const float length = std::sqrt(1.0f + slopeY * slopeY + slopeZ * slopeZ);
			const float normal[3] = {-1.0f / length, slopeY / length, slopeZ / length};
			grid.push_back(mesh.AddVertex(position, normal, u, v));
		}
	}
	const int across = glass.columns + 1;
	for (int row = 0; row < glass.rows; ++row)
	{
		for (int column = 0; column < glass.columns; ++column)
		{
			// With 4 columns a row has 5 vertices, so row 1, column 2 starts at 7 and the vertex
			// below it is 12.
			const int topLeft = row * across + column;
			// Top left, bottom left, bottom right, top right: counter-clockwise seen from -x.
			mesh.AddQuad(grid[topLeft], grid[topLeft + across], grid[topLeft + across + 1],
			             grid[topLeft + 1]);
		}
	}
}

size_t GlassMesh::VertexCount(const MeshSource::Glass& glass)
{
	return (size_t)(glass.columns + 1) * (size_t)(glass.rows + 1);
}
