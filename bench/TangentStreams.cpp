#include <benchmark/benchmark.h>

#include <vector>

#include "NVec2.h"
#include "NVec3.h"
#include "TangentStreams.h"

// Tangent frames for a flat sheet of side x side vertices, two triangles per cell: the work done when a
// mesh file asks for tangents, which grows with the vertices and indices together.

namespace
{
struct Sheet
{
	std::vector<NVec3> positions;
	std::vector<NVec3> normals;
	std::vector<NVec2> texCoords;
	std::vector<unsigned short> indices;
};

Sheet MakeSheet(int side)
{
	Sheet sheet;
	for (int y = 0; y < side; ++y)
	{
		for (int x = 0; x < side; ++x)
		{
			sheet.positions.push_back(NVec3((float)x, (float)y, 0.0f));
			sheet.normals.push_back(NVec3(0.0f, 0.0f, 1.0f));
			sheet.texCoords.push_back(NVec2((float)x / side, (float)y / side));
		}
	}
	for (int y = 0; y + 1 < side; ++y)
	{
		for (int x = 0; x + 1 < side; ++x)
		{
			const unsigned short corner = (unsigned short)(y * side + x);
			const unsigned short above = (unsigned short)(corner + side);
			for (unsigned short index : {corner, (unsigned short)(corner + 1), above, above,
			                             (unsigned short)(corner + 1), (unsigned short)(above + 1)})
				sheet.indices.push_back(index);
		}
	}
	return sheet;
}

void BM_FillTangentStreams(benchmark::State& state)
{
	Sheet sheet = MakeSheet((int)state.range(0));
	const int vertices = (int)sheet.positions.size();
	std::vector<NVec3> tangents(vertices);
	std::vector<NVec3> binormals(vertices);
	for (auto _ : state)
	{
		FillTangentStreams(vertices, (int)sheet.indices.size(), sheet.indices.data(), sheet.positions.data(),
		                   sheet.normals.data(), sheet.texCoords.data(), tangents.data(), binormals.data());
		benchmark::DoNotOptimize(tangents.data());
	}
	state.SetItemsProcessed(state.iterations() * vertices);
}
BENCHMARK(BM_FillTangentStreams)->Arg(16)->Arg(64)->Arg(256);
} // namespace
