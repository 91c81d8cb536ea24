#include "CabinetMesh.h"

#include <cmath>

#include "MeshData.h"

namespace
{
const int LINES = 6;
// The grid lines that lie on the glass's edge, on either axis.
bool OnGlassEdge(int line)
{
	return line == 2 || line == 3;
}
} // namespace

void CabinetMesh::Add(const MeshSource::Cabinet& c, MeshData& mesh)
{
	// From +y (u 0) and from the top (v 0), as the glass runs.
	const float ys[LINES] = {c.outerWidth / 2, c.width / 2 + c.bevel,  c.width / 2,
	                         -c.width / 2,     -c.width / 2 - c.bevel, -c.outerWidth / 2};
	const float zs[LINES] = {c.outerHeight / 2, c.height / 2 + c.bevel,  c.height / 2,
	                         -c.height / 2,     -c.height / 2 - c.bevel, -c.outerHeight / 2};
	const float slope = c.depth / c.bevel;
	unsigned short grid[LINES][LINES];
	for (int row = 0; row < LINES; ++row)
	{
		for (int column = 0; column < LINES; ++column)
		{
			const float y = ys[column];
			const float z = zs[row];
			// The glass's corners are the only corners on its edge; the slope leans them toward it.
			const bool rim = OnGlassEdge(row) && OnGlassEdge(column);
			const float position[3] = {rim ? 0.0f : -c.depth, y, z};
			const float lean[2] = {rim ? -std::copysign(slope, y) : 0.0f,
			                       rim ? -std::copysign(slope, z) : 0.0f};
			const float length = std::sqrt(1.0f + lean[0] * lean[0] + lean[1] * lean[1]);
			const float normal[3] = {-1.0f / length, lean[0] / length, lean[1] / length};
			grid[row][column] =
			    mesh.AddVertex(position, normal, (c.width / 2 - y) / c.width, (c.height / 2 - z) / c.height);
		}
	}
	for (int row = 0; row + 1 < LINES; ++row)
	{
		for (int column = 0; column + 1 < LINES; ++column)
		{
			if (row == 2 && column == 2)
				continue; // the glass
			mesh.AddQuad(grid[row][column], grid[row + 1][column], grid[row + 1][column + 1],
			             grid[row][column + 1]);
		}
	}
}
