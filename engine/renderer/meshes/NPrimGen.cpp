/*
 * Generates simple meshes around the origin. The Create functions fill a local Shape with vertices
 * and indices, then hand it to Finish, which computes tangents if asked and gives the mesh new
 * buffers. Rings repeat their first vertex at the end so that u can run up to 1 instead of jumping
 * back to 0. Segment, ring, row and column counts are divisors and must be at least 1. Indices are
 * cut to 16 bits, so a shape must stay within 65536 vertices.
 */
#include "NPrimGen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "MeshBuffers.h"
#include "NMat4.h"
#include "NMath.h"
#include "NVec2.h"
#include "NVec3.h"
#include "NVertStr.h"
#include "TangentStreams.h"

namespace
{
const float TWO_PI = 6.2831855f;
const float PI = 3.1415927f;

// The temporary arrays of one generated mesh. Normals are optional; tangents, when asked for, are
// computed from the rest as the mesh is finished.
struct Shape
{
	std::vector<NVec3> positions;
	std::vector<NVec3> normals;
	std::vector<NVec2> texCoords;
	std::vector<unsigned short> indices;
	// Set this only for a shape with normals, since Finish passes them to the tangent computation.
	bool withTangents = false;

	void AddVertex(const NVec3& position, const NVec2& texCoord)
	{
		positions.push_back(position);
		texCoords.push_back(texCoord);
	}

	// A shape uses this overload for all of its vertices or for none; mixing the two would leave
	// the normals shorter than the positions.
	void AddVertex(const NVec3& position, const NVec3& normal, const NVec2& texCoord)
	{
		AddVertex(position, texCoord);
		normals.push_back(normal);
	}

	void AddTriangle(int a, int b, int c)
	{
		indices.push_back((unsigned short)a);
		indices.push_back((unsigned short)b);
		indices.push_back((unsigned short)c);
	}

	// Two triangles over four corners ordered as two consecutive edges of a strip.
	void AddStripQuad(int first)
	{
		// Corners 0 to 3 give 0, 1, 2 and 2, 1, 3. The second triangle runs along the shared edge
		// in the opposite direction, which keeps both wound alike.
		AddTriangle(first, first + 1, first + 2);
		AddTriangle(first + 2, first + 1, first + 3);
	}

	// Two triangles per segment of every band between consecutive rings of segments + 1 vertices.
	void AddBands(int segments, int bands)
	{
		for (int w = 0; w < bands; ++w)
		{
			// r is the first vertex of the band's upper ring and q that of the next. With 8
			// segments, band 1 has r = 9 and q = 18, and its first quad is 9, 18, 19 and 9, 19,
			// 10.
			const int r = w * (segments + 1);
			const int q = r + segments + 1;
			for (int i = 0; i < segments; ++i)
			{
				AddTriangle(r + i, q + i, q + i + 1);
				AddTriangle(r + i, q + i + 1, r + i + 1);
			}
		}
	}
};

NVertStr Stream(void* data, int elementSize, StreamUsage usage)
{
	NVertStr stream;
	stream.data = data;
	stream.elementSize = elementSize;
	stream.usage = usage;
	return stream;
}

// Streams in the order position, normal, tangent, texture coordinates, as far as the shape has them.
void Finish(NMesh& mesh, Shape& shape)
{
	const int vertices = (int)shape.positions.size();
	// Declared outside the block below because the stream list points into it until the buffers
	// are made; the binormals are not used further and may go earlier.
	std::vector<NVec3> tangents;
	NVertStr streams[4];
	int count = 0;
	streams[count++] = Stream(shape.positions.data(), sizeof(NVec3), SU_POSITION);
	if (!shape.normals.empty())
		streams[count++] = Stream(shape.normals.data(), sizeof(NVec3), SU_NORMAL);
	if (shape.withTangents)
	{
		tangents.resize(vertices);
		std::vector<NVec3> binormals(vertices);
		FillTangentStreams(vertices, (int)shape.indices.size(), shape.indices.data(), shape.positions.data(),
		                   shape.normals.data(), shape.texCoords.data(), tangents.data(), binormals.data());
		streams[count++] = Stream(tangents.data(), sizeof(NVec3), SU_TANGENT);
	}
	streams[count++] = Stream(shape.texCoords.data(), sizeof(NVec2), SU_TEXCOORD0);
	SetMeshBuffers(mesh, streams, count, vertices, shape.indices.data(), (int)shape.indices.size());
}

// Outward direction at polar angle phi from +z and azimuth theta from +x.
NVec3 SphereNormal(float phi, float theta)
{
	// phi 0 gives +z and phi PI gives -z, whatever theta is, so a ring at a pole collapses into
	// one point.
	return NVec3(std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta), std::cos(phi));
}

// Corners of each cube face in strip order.
const float CUBE_NORMALS[6][3] = {{0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {1, 0, 0}};
// Row i belongs to row i of the normals: face 1 has x = -1 throughout and normal (-1, 0, 0).
// Reordering a face's corners would flip its winding, which is counter-clockwise seen from
// outside.
const float CUBE_CORNERS[6][4][3] = {
    {{-1, 1, -1}, {1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
    {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}},
    {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},
    {{-1, -1, 1}, {-1, -1, -1}, {1, -1, 1}, {1, -1, -1}},
    {{1, 1, 1}, {1, 1, -1}, {-1, 1, 1}, {-1, 1, -1}},
    {{1, -1, 1}, {1, -1, -1}, {1, 1, 1}, {1, 1, -1}},
};
const float CUBE_TEXCOORDS[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

NVec3 Vec3(const float* v)
{
	return NVec3(v[0], v[1], v[2]);
}

// The icosahedron's 22 corners: poles repeated and the rings closed by a repeated vertex, so that the
// texture can be unwrapped.
const int GEO_BASE_COUNT = 22;
// Each pole copy has the u midway between the two ring corners of its face: face 0 has 0.1 between
// 0.0 and 0.2. The last value passes 1 so that the closing triangles do not run back across the
// texture.
const float GEO_BASE_U[GEO_BASE_COUNT] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.0f,
                                          0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.1f};
const int GEO_FACE_COUNT = 20;
const int GEO_FACES[GEO_FACE_COUNT][3] = {
    {0, 10, 11},  {1, 11, 12},  {2, 12, 13},  {3, 13, 14},  {4, 14, 15},  {5, 17, 16},  {6, 18, 17},
    {7, 19, 18},  {8, 20, 19},  {9, 21, 20},  {10, 16, 11}, {11, 16, 17}, {11, 17, 12}, {12, 17, 18},
    {12, 18, 13}, {13, 18, 19}, {13, 19, 14}, {14, 19, 20}, {14, 20, 15}, {15, 20, 21}};

// Corners 0 to 4 are the upper pole, 5 to 9 the lower, 10 to 15 the upper ring and 16 to 21 the
// lower, which is the upper one turned by 36 degrees and mirrored in z. GEO_BASE_U and GEO_FACES
// depend on this order.
void GeoBaseCorners(NVec3* corners)
{
	const NVec3 upper(0.8944272f, 0.0f, 0.4472136f);
	NVec3 lower = CreateRotationMatrixZ(36.0f * DEGREES_TO_RADIANS) * upper;
	lower.z = -lower.z;
	for (int i = 0; i < 5; ++i)
	{
		corners[i] = NVec3(0.0f, 0.0f, 1.0f);
		corners[5 + i] = NVec3(0.0f, 0.0f, -1.0f);
	}
	// Six steps of 72 degrees make a full turn, so corner 15 repeats corner 10, and 21 repeats 16.
	for (int i = 0; i < 6; ++i)
	{
		const NMat4 turn = CreateRotationMatrixZ(72.0f * i * DEGREES_TO_RADIANS);
		corners[10 + i] = turn * upper;
		corners[16 + i] = turn * lower;
	}
	for (int i = 0; i < GEO_BASE_COUNT; ++i)
		corners[i] = Normalize(corners[i]);
}

// u of vertex (k, l) of a face. The polar faces take the corners' own u along the edges from the pole,
// where the angle around the axis says nothing; faces at the seam are pulled to its side.
float GeoU(int face, int k, int l, const NVec3& position)
{
	const int* corners = GEO_FACES[face];
	// Negating both coordinates puts the jump of atan2 at +x: +y gives 0.25, -x gives 0.5, and u
	// nears 1 on the way back to +x.
	float u = std::atan2(-position.y, -position.x) / TWO_PI + 0.5f;
	// Faces 0 to 9 have a pole as first corner. With l = 0 the vertex lies on the edge to the
	// second corner, with k = 0 on the edge to the third, and the pole itself takes its own u.
	if (face < 10 && (k == 0 || l == 0))
		u = GEO_BASE_U[l == 0 ? (k == 0 ? corners[0] : corners[1]) : corners[2]];
	const bool pulledUp = face == 4 || face == 9 || face == 18 || face == 19;
	const bool pulledDown = face == 0 || face == 5 || face == 10 || face == 11;
	// By angle, corner 21 of face 19 has u = 0.1; pulled up it becomes 1.1, next to the 0.9 and
	// 1.0 of the face's other corners.
	if (pulledUp && u < 0.5f)
		u += 1.0f;
	if (pulledDown && u > 0.5f)
		u -= 1.0f;
	return u;
}

// Vertices of one face, row k holding l = 0 to sides - k.
void AddGeoFaceVertices(Shape& shape, const NVec3* corners, int face, int sides)
{
	const NVec3& a = corners[GEO_FACES[face][0]];
	const NVec3& b = corners[GEO_FACES[face][1]];
	const NVec3& c = corners[GEO_FACES[face][2]];
	for (int k = 0; k <= sides; ++k)
	{
		for (int l = 0; l <= sides - k; ++l)
		{
			const float s = (float)k / sides;
			const float t = (float)l / sides;
			// k steps towards b and l steps towards c across the flat face; normalizing then lifts
			// the point onto the unit sphere, where it also serves as the normal.
			const NVec3 position = Normalize(a + (b - a) * s + (c - a) * t);
			// Rounding can take z a hair past 1, where asin has no answer.
			const float v = std::asin(std::clamp(position.z, -1.0f, 1.0f)) / PI + 0.5f;
			shape.AddVertex(position, position, NVec2(GeoU(face, k, l, position), v));
		}
	}
}

void AddGeoFaceTriangles(Shape& shape, int face, int sides)
{
	const int perFace = (sides + 1) * (sides + 2) / 2;
	// Must match the order in which AddGeoFaceVertices adds them. Each row is one shorter than the
	// last: with 2 sides the rows start at 0, 3 and 5, and a face has 6 vertices.
	auto vertex = [&](int k, int l) { return face * perFace + k * (sides + 1) - k * (k - 1) / 2 + l; };
	for (int k = 0; k <= sides; ++k)
	{
		for (int l = 0; l <= sides - k; ++l)
		{
			// The first test adds the triangles lying like the face itself, the second the
			// inverted ones between them, wound alike. Two sides give 3 + 1 = 4, in general sides
			// squared.
			if (k + l <= sides - 1)
				shape.AddTriangle(vertex(k, l), vertex(k + 1, l), vertex(k, l + 1));
			if (k > 0 && l > 0)
				shape.AddTriangle(vertex(k, l), vertex(k - 1, l), vertex(k, l - 1));
		}
	}
}
} // namespace

// Makes rows + 1 lines across and columns + 1 lines down the square from -1 to 1, as vertex pairs
// numbered in sequence. The indices describe lines, and the mesh's primitive type is not set here,
// so the caller must choose PT_LINES.
void NPrimGen::CreateGrid(NMesh& mesh, int rows, int columns)
{
	Shape shape;
	auto addLine = [&](const NVec3& from, const NVec3& to)
	{
		for (const NVec3& p : {from, to})
			shape.AddVertex(p, NVec2((p.x + 1.0f) / 2.0f, (p.y + 1.0f) / 2.0f));
	};
	for (int j = 0; j <= rows; ++j)
	{
		const float y = 1.0f - 2.0f * j / rows;
		addLine(NVec3(1.0f, y, 0.0f), NVec3(-1.0f, y, 0.0f));
	}
	for (int k = 0; k <= columns; ++k)
	{
		const float x = 1.0f - 2.0f * k / columns;
		addLine(NVec3(x, -1.0f, 0.0f), NVec3(x, 1.0f, 0.0f));
	}
	for (size_t i = 0; i < shape.positions.size(); ++i)
		shape.indices.push_back((unsigned short)i);
	Finish(mesh, shape);
}

void NPrimGen::CreateCube(NMesh& mesh)
{
	Shape shape;
	shape.withTangents = true;
	for (int face = 0; face < 6; ++face)
	{
		// Faces share no vertices, 24 in all, since a cube corner needs a different normal and
		// texture coordinate on each of its three faces.
		for (int corner = 0; corner < 4; ++corner)
			shape.AddVertex(Vec3(CUBE_CORNERS[face][corner]), Vec3(CUBE_NORMALS[face]),
			                NVec2(CUBE_TEXCOORDS[corner][0], CUBE_TEXCOORDS[corner][1]));
		shape.AddStripQuad(4 * face);
	}
	Finish(mesh, shape);
}

void NPrimGen::CreateCylinder(NMesh& mesh, int segments, float taper)
{
	Shape shape;
	// The top radius: taper 0 gives a straight cylinder, 0.5 a top half as wide, and 1 a point.
	// The ends stay open.
	const float top = 1.0f - taper;
	for (int k = 0; k <= segments; ++k)
	{
		const float theta = TWO_PI * k / segments;
		const float c = std::cos(theta);
		const float s = std::sin(theta);
		const float u = (float)k / segments;
		shape.AddVertex(NVec3(top * c, top * s, 1.0f), NVec3(c, s, 0.0f), NVec2(u, 0.0f));
		shape.AddVertex(NVec3(c, s, -1.0f), NVec3(c, s, 0.0f), NVec2(u, 1.0f));
	}
	// Top and bottom vertices alternate, so quad s covers 2s to 2s + 3, two neighbouring columns.
	for (int s = 0; s < segments; ++s)
		shape.AddStripQuad(2 * s);
	Finish(mesh, shape);
}

void NPrimGen::CreateHollowCylinder(NMesh& mesh, int segments)
{
	Shape shape;
	// The top ring is stored whole before the bottom one, as AddBands requires, unlike the
	// alternating pairs of CreateCylinder.
	for (int ring = 0; ring < 2; ++ring)
	{
		const float z = ring == 0 ? 1.0f : -1.0f;
		for (int i = 0; i <= segments; ++i)
		{
			const float theta = TWO_PI * i / segments;
			const NVec3 normal(std::cos(theta), std::sin(theta), 0.0f);
			shape.AddVertex(NVec3(normal.x, normal.y, z), normal, NVec2((float)i / segments, (float)ring));
		}
	}
	shape.AddBands(segments, 1);
	Finish(mesh, shape);
}

void NPrimGen::CreateCappedCylinder(NMesh& mesh, int segments, int capRings, float length)
{
	Shape shape;
	// An odd number of bands leaves the middle one free to be the straight side. With capRings 2
	// the rings lie at 0, 36, 72, 108, 144 and 180 degrees; the first three move up by half the
	// length and the rest down.
	const int lastRing = 2 * capRings + 1;
	for (int w = 0; w <= lastRing; ++w)
	{
		const float phi = PI * w / lastRing;
		const float shift = w <= capRings ? length / 2.0f : -length / 2.0f;
		// The two rings bounding the side get level normals, so that the side is lit as a straight
		// wall and not as part of a ball.
		const bool straightEdge = w == capRings || w == capRings + 1;
		for (int i = 0; i <= segments; ++i)
		{
			const NVec3 round = SphereNormal(phi, TWO_PI * i / segments);
			const NVec3 normal = straightEdge ? NVec3(round.x, round.y, 0.0f) : round;
			shape.AddVertex(round + NVec3(0.0f, 0.0f, shift), normal,
			                NVec2((float)i / segments, 1.0f - (float)w / lastRing));
		}
	}
	shape.AddBands(segments, lastRing);
	Finish(mesh, shape);
}

void NPrimGen::CreateSphere(NMesh& mesh, int segments, int rings, float radius)
{
	Shape shape;
	shape.withTangents = true;
	// The first and last rings lie on the poles, with segments + 1 vertices on one spot that
	// differ in u. Half the triangles of the bands touching them therefore have no area.
	for (int j = 0; j <= rings; ++j)
	{
		for (int i = 0; i <= segments; ++i)
		{
			const NVec3 normal = SphereNormal(PI * j / rings, TWO_PI * i / segments);
			shape.AddVertex(normal * radius, normal, NVec2((float)i / segments, (float)j / rings));
		}
	}
	shape.AddBands(segments, rings);
	Finish(mesh, shape);
}

void NPrimGen::CreateTorus(NMesh& mesh, int segments, int rings, float innerRadius, float outerRadius)
{
	Shape shape;
	shape.withTangents = true;
	const float tube = (outerRadius - innerRadius) / 2.0f;
	for (int j = 0; j <= rings; ++j)
	{
		const float phi = TWO_PI * j / rings;
		// Distance from the z axis: with radii 1 and 3 the tube is 1 and the distance goes from 1
		// at phi 0 to 3 at phi PI. The normal points towards the axis at phi 0 and away from it at
		// PI.
		const float distance = innerRadius + tube * (1.0f - std::cos(phi));
		for (int i = 0; i <= segments; ++i)
		{
			const float theta = TWO_PI * i / segments;
			const float s = std::sin(theta);
			const float c = std::cos(theta);
			shape.AddVertex(NVec3(distance * s, -distance * c, tube * std::sin(phi)),
			                NVec3(-std::cos(phi) * s, std::cos(phi) * c, std::sin(phi)),
			                NVec2((float)i / segments, (float)j / rings));
		}
	}
	shape.AddBands(segments, rings);
	Finish(mesh, shape);
}

void NPrimGen::CreateGeoSphere(NMesh& mesh, int subdivisions)
{
	Shape shape;
	shape.withTangents = true;
	NVec3 corners[GEO_BASE_COUNT];
	GeoBaseCorners(corners);
	// No subdivision gives the plain icosahedron of 20 triangles, one gives 80. Vertices number 10
	// * (sides + 1) * (sides + 2), so 78 subdivisions are the most that 16-bit indices can
	// address.
	const int sides = subdivisions + 1;
	for (int face = 0; face < GEO_FACE_COUNT; ++face)
	{
		// Faces must be added in order, each in full, because the triangle indices assume that a
		// face starts at face times the vertices per face.
		AddGeoFaceVertices(shape, corners, face, sides);
		AddGeoFaceTriangles(shape, face, sides);
	}
	Finish(mesh, shape);
}

// Adds count terms falling by one from n + 2: count 3 and n 4 give 6 + 5 + 4 = 15. A count of 0 or
// less gives 0.
int NPrimGen::SOME_FTN(int count, int n)
{
	int sum = 0;
	for (int i = 0; i < count; ++i)
		sum += n - i + 2;
	return sum;
}
