/*
 * Checks FillTangentStreams on small hand-made triangles, without a renderer. Frames holds the
 * arrays the function works on; Fill sets the outputs to a marker and runs it, so a test can tell
 * a computed entry from an untouched one. The function writes tangents and binormals and also
 * normalises, in place, the normals of the vertices it uses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NVec2.h"
#include "NVec3.h"
#include "TangentStreams.h"

namespace
{
const NVec3 UNTOUCHED(7.0f, 7.0f, 7.0f);

// Vertex arrays with tangents and binormals set to a marker, so that untouched entries show.
struct Frames
{
	std::vector<NVec3> positions;
	std::vector<NVec3> normals;
	std::vector<NVec2> texCoords;
	std::vector<unsigned short> indices;
	std::vector<NVec3> tangents;
	std::vector<NVec3> binormals;

	// The markers are set anew on each call, but the normals keep what an earlier call made of
	// them.
	void Fill()
	{
		tangents.assign(positions.size(), UNTOUCHED);
		binormals.assign(positions.size(), UNTOUCHED);
		FillTangentStreams((int)positions.size(), (int)indices.size(), indices.data(), positions.data(),
		                   normals.data(), texCoords.data(), tangents.data(), binormals.data());
	}
};

// The right triangle at the origin mapped one to one onto texture space.
Frames UnitTriangle(const NVec3& normal)
{
	Frames frames;
	frames.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
	frames.normals = {normal, normal, normal};
	frames.texCoords = {{0, 0}, {1, 0}, {0, 1}};
	frames.indices = {0, 1, 2};
	return frames;
}

void ExpectNear(const NVec3& actual, const NVec3& expected)
{
	EXPECT_NEAR(actual.x, expected.x, 1e-5f);
	EXPECT_NEAR(actual.y, expected.y, 1e-5f);
	EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}
} // namespace

TEST(TangentStreams, EveryCornerOfAMappedTriangleGetsTheTextureAxes)
{
	Frames frames = UnitTriangle(NVec3(0, 0, 2));
	frames.Fill();
	for (int v = 0; v < 3; ++v)
	{
		SCOPED_TRACE(v);
		ExpectNear(frames.tangents[v], NVec3(1, 0, 0));
		ExpectNear(frames.binormals[v], NVec3(0, 1, 0));
		ExpectNear(frames.normals[v], NVec3(0, 0, 1));
	}
}

TEST(TangentStreams, FrameIsMadeOrthogonalToTheNormal)
{
	Frames frames = UnitTriangle(NVec3(0, 1, 1));
	frames.Fill();
	const float half = std::sqrt(0.5f);
	ExpectNear(frames.normals[0], NVec3(0, half, half));
	ExpectNear(frames.tangents[0], NVec3(1, 0, 0));
	// The binormal (0, 1, 0) loses its part along the normal, which leaves (0, 0.5, -0.5), scaled
	// to length 1. The tangent is at right angles to the normal already and stays.
	ExpectNear(frames.binormals[0], NVec3(0, half, -half));
}

TEST(TangentStreams, SharedVertexTakesItsFrameFromTheFirstTriangleUsingIt)
{
	// Triangle (0, 1, 2) maps u along x; triangle (0, 3, 4) maps u along y.
	Frames frames;
	frames.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {-1, 0, 0}};
	frames.normals.assign(5, NVec3(0, 0, 1));
	frames.texCoords = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {0, 1}};
	struct Case
	{
		std::vector<unsigned short> indices;
		NVec3 tangent;
	};
	// Both orders hold the same two triangles, so only the position in the list decides whether
	// vertex 0 gets x or y.
	const Case cases[] = {{{0, 1, 2, 0, 3, 4}, {1, 0, 0}}, {{0, 3, 4, 0, 1, 2}, {0, 1, 0}}};
	for (const Case& c : cases)
	{
		frames.indices = c.indices;
		frames.Fill();
		ExpectNear(frames.tangents[0], c.tangent);
	}
}

TEST(TangentStreams, VerticesNoTriangleUsesAreLeftAsTheyAre)
{
	Frames frames = UnitTriangle(NVec3(0, 0, 2));
	frames.positions.push_back(NVec3(5, 5, 5));
	frames.normals.push_back(NVec3(0, 0, 3));
	frames.texCoords.push_back(NVec2(0.5f, 0.5f));
	frames.Fill();
	EXPECT_EQ(frames.tangents[3], UNTOUCHED);
	EXPECT_EQ(frames.binormals[3], UNTOUCHED);
	EXPECT_EQ(frames.normals[3], NVec3(0, 0, 3));
}

TEST(TangentStreams, TextureCoordinatesWithoutAreaGiveZeroRatherThanNaN)
{
	Frames frames = UnitTriangle(NVec3(0, 0, 2));
	// All corners share one texture point, so the texture area to divide by is zero; the normals
	// are normalised all the same.
	frames.texCoords = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
	frames.Fill();
	for (int v = 0; v < 3; ++v)
	{
		SCOPED_TRACE(v);
		EXPECT_EQ(frames.tangents[v], NVec3(0, 0, 0));
		EXPECT_EQ(frames.binormals[v], NVec3(0, 0, 0));
		ExpectNear(frames.normals[v], NVec3(0, 0, 1));
	}
}

TEST(TangentStreams, IncompleteTailAndCornersPastTheVerticesAreNoTriangles)
{
	struct Case
	{
		const char* what;
		std::vector<unsigned short> indices;
	};
	// Two indices make no triangle. Index 3 equals the vertex count, and the whole triangle is
	// dropped, so vertices 0 and 1 keep their marker and normal too.
	const Case cases[] = {{"a tail of two indices", {0, 1}}, {"a corner past the vertices", {0, 1, 3}}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Frames frames = UnitTriangle(NVec3(0, 0, 2));
		frames.indices = c.indices;
		frames.Fill();
		for (int v = 0; v < 3; ++v)
		{
			EXPECT_EQ(frames.tangents[v], UNTOUCHED);
			EXPECT_EQ(frames.normals[v], NVec3(0, 0, 2));
		}
	}
}
