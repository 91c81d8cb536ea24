/*
 * Checks the M3D reader and writer against files put together byte by byte. Bytes appends
 * little-endian fields, Header and Triangle build on it, and the fixture writes the result into
 * its temporary folder, where LoadM3D finds it by bare name through the stream manager. SaveM3D is
 * given full paths instead, and its output is compared with the hand-built bytes or loaded again.
 * Loaded buffers pass through Keep, so a test can read them back until it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "M3DFile.h"
#include "MeshFixture.h"
#include "NCore.h"
#include "NM3DFileInfo.h"
#include "NStreamMgr.h"
#include "NVec2.h"
#include "NVec3.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace
{
// A mesh file's bytes, little-endian.
struct Bytes
{
	std::vector<uint8_t> data;

	Bytes& U8(uint32_t value) { return Little(value, 1); }
	Bytes& U16(uint32_t value) { return Little(value, 2); }
	Bytes& U32(uint32_t value) { return Little(value, 4); }
	Bytes& Floats(std::initializer_list<float> values)
	{
		for (float value : values)
		{
			uint32_t bits;
			// The bit pattern is copied rather than the value converted: 1.0f goes out as
			// 0x3F800000, not as the integer 1.
			memcpy(&bits, &value, 4);
			U32(bits);
		}
		return *this;
	}
	// Appends the low size bytes of value, lowest first, and drops the rest: 0x0102 with size 2
	// gives 02 01. Size must not exceed 4. Returning the object lets calls be chained in file
	// order.
	Bytes& Little(uint32_t value, int size)
	{
		for (int i = 0; i < size; ++i)
			data.push_back((uint8_t)(value >> (8 * i)));
		return *this;
	}
};

Bytes Header(uint32_t streams, uint32_t vertices, uint32_t indices, uint32_t version = 2,
             uint32_t revision = 1)
{
	Bytes bytes;
	bytes.U32(NM3DHeader::MAGIC).U8(version).U8(revision).U16(0).U32(streams).U32(vertices).U32(indices);
	return bytes;
}

const std::initializer_list<float> TRIANGLE = {0, 0, 0, 1, 0, 0, 0, 1, 0};

// One position stream of three vertices and the indices 0, 1, 2.
Bytes Triangle()
{
	Bytes bytes = Header(1, 3, 3);
	bytes.U8(0).U32(2).U16(0).U16(1).U16(2);
	bytes.U32(SU_POSITION).U32(12).Floats(TRIANGLE);
	return bytes;
}

class M3DFiles : public MeshFixture
{
protected:
	void SetUp() override
	{
		MeshFixture::SetUp();
		NStreamMgr::GetInstance()->AddSourceFolder(folder.Path().c_str());
	}

	// ASSERT_NE returns from this method alone, so a caller carries on after a failed open. An
	// empty vector still makes an empty file.
	void Write(const char* name, const std::vector<uint8_t>& bytes)
	{
		FILE* file = fopen(folder.File(name).c_str(), "wb");
		ASSERT_NE(file, nullptr);
		if (!bytes.empty())
			fwrite(bytes.data(), 1, bytes.size(), file);
		fclose(file);
	}

	std::vector<uint8_t> ReadBack(const char* name)
	{
		const std::string bytes = ReadBytes(folder.File(name));
		return std::vector<uint8_t>(bytes.begin(), bytes.end());
	}

	// Loads the bytes as a file; the mesh's buffers, if any, are freed with the test.
	NMesh Load(const std::vector<uint8_t>& bytes)
	{
		Write("mesh.m3d", bytes);
		NMesh mesh;
		LoadM3D("mesh.m3d", mesh);
		Keep(mesh);
		return mesh;
	}

	TempFolder folder{"halcyra-m3d"};
};
} // namespace

// The 75 bytes are 20 of header, 1 flag, 4 for the index size, 6 of indices, 8 for the stream's
// usage and element size and 36 of positions. Only the counts are set in the header, so the
// comparison also pins its default version 2 and revision 1.
TEST_F(M3DFiles, SavedTriangleIs75BytesAndLoadsBackEqual)
{
	float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
	unsigned short indices[] = {0, 1, 2};
	NM3DFileInfo info;
	info.header.streamCount = 1;
	info.header.vertexCount = 3;
	info.header.indexCount = 3;
	info.indexInfo.indexSize = 2;
	info.indexInfo.data = indices;
	NM3DVertexStreamInfo stream;
	stream.usage = SU_POSITION;
	stream.elementSize = 12;
	stream.data = positions;
	info.streams.push(stream);
	EXPECT_TRUE(SaveM3D(folder.File("saved.m3d").c_str(), info));

	EXPECT_EQ(ReadBack("saved.m3d"), Triangle().data);
	NMesh mesh;
	LoadM3D("saved.m3d", mesh);
	Keep(mesh);
	ASSERT_NE(mesh.vertexBuffer, nullptr);
	EXPECT_EQ(mesh.vertexBuffer->vertexCount, 3);
	EXPECT_EQ(UsagesOf(mesh), std::vector<int>({SU_POSITION}));
	EXPECT_EQ(StreamOf<NVec3>(mesh, SU_POSITION), std::vector<NVec3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
	EXPECT_EQ(IndicesOf(mesh), std::vector<unsigned short>({0, 1, 2}));
	EXPECT_EQ(mesh.primitiveType, NMesh::PT_TRIANGLES);
}

TEST_F(M3DFiles, PreparedBuffersSaveAndLoadBackEqual)
{
	// Revision 0 has no tangent flag byte; the writer must not put one there either.
	for (uint8_t revision : {1, 0})
	{
		SCOPED_TRACE((int)revision);
		NMesh original = Load(Triangle().data);
		NM3DFileInfo info;
		PrepareM3D(original.vertexBuffer, original.indexBuffer, info);
		// Set after PrepareM3D so that the revision under test stands whatever that call put in
		// the header.
		info.header.revision = revision;
		SaveM3D(folder.File("again.m3d").c_str(), info);
		NMesh copy;
		LoadM3D("again.m3d", copy);
		Keep(copy);
		EXPECT_EQ(StreamOf<NVec3>(copy, SU_POSITION), StreamOf<NVec3>(original, SU_POSITION));
		EXPECT_EQ(IndicesOf(copy), IndicesOf(original));
	}
}

TEST_F(M3DFiles, DescriptionShortOfItsHeaderWritesNothing)
{
	unsigned short indices[] = {0, 1, 2};
	NM3DFileInfo info;
	info.header.streamCount = 1;
	info.header.vertexCount = 3;
	info.header.indexCount = 3;
	info.indexInfo.indexSize = 2;
	info.indexInfo.data = indices;
	EXPECT_FALSE(SaveM3D(folder.File("short.m3d").c_str(), info));
	EXPECT_TRUE(ReadBack("short.m3d").empty());
}

TEST_F(M3DFiles, SaveIntoAMissingFolderAnswersFalse)
{
	NM3DFileInfo info;
	EXPECT_FALSE(SaveM3D(folder.File("missing/empty.m3d").c_str(), info));
	EXPECT_FALSE(SaveM3D(nullptr, info));
}

// The streams with usages 14 and 6 are passed over, yet each keeps its slot as SU_NONE. The reader
// must still step over their 48 and 36 bytes, or the colours and texture coordinates behind them
// would be read from the wrong place.
TEST_F(M3DFiles, StreamsOfEveryKindAreReadAndOthersPassedOver)
{
	Bytes bytes = Header(5, 3, 3);
	bytes.U8(0).U32(2).U16(2).U16(1).U16(0);
	bytes.U32(SU_POSITION).U32(12).Floats(TRIANGLE);
	bytes.U32(SU_BLENDWEIGHT).U32(16).Floats({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
	bytes.U32(SU_COLOR).U32(4).U32(0xFF0000FF).U32(0xFF00FF00).U32(0xFFFF0000);
	bytes.U32(SU_TEXCOORD1).U32(12).Floats({1, 2, 3, 4, 5, 6, 7, 8, 9});
	bytes.U32(SU_TEXCOORD0).U32(8).Floats({0, 0, 1, 0, 0, 1});
	LogCapture log;
	NMesh mesh = Load(bytes.data);
	EXPECT_NE(log.Text().find("usage 14 and element size 16; passed over"), std::string::npos) << log.Text();
	EXPECT_NE(log.Text().find("usage 6 and element size 12; passed over"), std::string::npos) << log.Text();
	ASSERT_NE(mesh.vertexBuffer, nullptr);
	EXPECT_EQ(UsagesOf(mesh), std::vector<int>({SU_POSITION, SU_NONE, SU_COLOR, SU_NONE, SU_TEXCOORD0}));
	EXPECT_EQ(StreamOf<NVec3>(mesh, SU_POSITION), std::vector<NVec3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
	EXPECT_EQ(StreamOf<uint32_t>(mesh, SU_COLOR),
	          std::vector<uint32_t>({0xFF0000FF, 0xFF00FF00, 0xFFFF0000}));
	EXPECT_EQ(StreamOf<NVec2>(mesh, SU_TEXCOORD0), std::vector<NVec2>({{0, 0}, {1, 0}, {0, 1}}));
	EXPECT_EQ(IndicesOf(mesh), std::vector<unsigned short>({2, 1, 0}));
}

// Without the flag byte the index size starts at byte 20. A reader that expected the flag would
// take the 2 for it and then read an index size of 0 from the next four bytes.
TEST_F(M3DFiles, RevisionZeroHasNoTangentFlagByte)
{
	Bytes bytes = Header(1, 3, 3, 2, 0);
	bytes.U32(2).U16(0).U16(1).U16(2);
	bytes.U32(SU_POSITION).U32(12).Floats(TRIANGLE);
	NMesh mesh = Load(bytes.data);
	EXPECT_EQ(IndicesOf(mesh), std::vector<unsigned short>({0, 1, 2}));
	EXPECT_EQ(StreamOf<NVec3>(mesh, SU_POSITION).size(), 3u);
}

TEST_F(M3DFiles, WideIndicesAreNarrowedToSixteenBits)
{
	Bytes bytes = Header(1, 3, 3);
	// The order 2, 0, 1 tells true narrowing from reading 16-bit values straight out of the wide
	// ones, which would give 2, 0, 0.
	bytes.U8(0).U32(4).U32(2).U32(0).U32(1);
	bytes.U32(SU_POSITION).U32(12).Floats(TRIANGLE);
	LogCapture log;
	NMesh mesh = Load(bytes.data);
	EXPECT_EQ(IndicesOf(mesh), std::vector<unsigned short>({2, 0, 1}));
	EXPECT_NE(log.Text().find("4-byte indices; narrowed"), std::string::npos) << log.Text();
}

// The tangents come as a fourth stream behind the three of the file. Texture u runs along x in the
// triangle, so its corners get (1, 0, 0), and their normals shrink from length 2 to 1. The unused
// vertex shows what is left alone: a zero tangent and a normal still of length 2.
TEST_F(M3DFiles, TangentFlagAddsATangentStreamAndNormalisesUsedNormals)
{
	// Vertex 3 is used by no index.
	Bytes bytes = Header(3, 4, 3);
	bytes.U8(1).U32(2).U16(0).U16(1).U16(2);
	bytes.U32(SU_POSITION).U32(12).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 5, 5});
	bytes.U32(SU_NORMAL).U32(12).Floats({0, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0, 2});
	bytes.U32(SU_TEXCOORD0).U32(8).Floats({0, 0, 1, 0, 0, 1, 0.5f, 0.5f});
	NMesh mesh = Load(bytes.data);
	EXPECT_EQ(UsagesOf(mesh), std::vector<int>({SU_POSITION, SU_NORMAL, SU_TEXCOORD0, SU_TANGENT}));
	EXPECT_EQ(StreamOf<NVec3>(mesh, SU_TANGENT),
	          std::vector<NVec3>({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}}));
	EXPECT_EQ(StreamOf<NVec3>(mesh, SU_NORMAL),
	          std::vector<NVec3>({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 2}}));
}

// The error box is a notice, not a refusal: the mesh is read all the same. Version 1 with revision
// 1 shows that the version decides about the flag byte before the revision does.
TEST_F(M3DFiles, VersionsBelowTwoShowAnErrorBoxAndAreReadWithoutTangentFlag)
{
	struct Case
	{
		uint32_t version;
		uint32_t revision;
	};
	for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{1, 0}})
	{
		SCOPED_TRACE(testing::Message() << "version " << c.version << " revision " << c.revision);
		// The index size follows the header at byte 20, whatever the revision says.
		Bytes bytes = Header(1, 3, 3, c.version, c.revision);
		bytes.U32(2).U16(2).U16(1).U16(0);
		bytes.U32(SU_POSITION).U32(12).Floats(TRIANGLE);
		BoxCapture boxes;
		NMesh mesh = Load(bytes.data);
		EXPECT_EQ(IndicesOf(mesh), std::vector<unsigned short>({2, 1, 0}));
		EXPECT_EQ(StreamOf<NVec3>(mesh, SU_POSITION).size(), 3u);
		const std::vector<size_t> found =
		    boxes.Find({"Error", "M3D versions below 2.0 are no longer supported."});
		EXPECT_NE(found[0], std::string::npos) << boxes.Text();
		EXPECT_NE(found[1], std::string::npos) << boxes.Text();
	}
}

TEST_F(M3DFiles, DamagedFilesLoadNothingAndAreLogged)
{
	struct Case
	{
		const char* what;
		Bytes bytes;
	};
	// Twelve bytes of indices are enough for three of either tested size, so the size itself is
	// what must be refused, not a shortage.
	auto withIndexSize = [](uint32_t size)
	{
		Bytes bytes = Header(1, 3, 3);
		bytes.U8(0).U32(size).U16(0).U16(1).U16(2).U16(0).U16(0).U16(0);
		bytes.U32(SU_POSITION).U32(12).Floats(TRIANGLE);
		return bytes;
	};
	// Index 3 is the first past vertices 0 to 2; 70000 would turn into 4464 if it were merely cut
	// to 16 bits.
	auto withIndex = [](uint32_t size, uint32_t index)
	{
		Bytes bytes = Header(1, 3, 3);
		bytes.U8(0).U32(size).Little(0, size).Little(1, size).Little(index, size);
		bytes.U32(SU_POSITION).U32(12).Floats(TRIANGLE);
		return bytes;
	};
	// Puts new counts over the first 20 bytes and leaves the body of the file as it is. A vertex
	// count of 0xFFFFFFFF times 12 bytes wraps to 0xFFFFFFF4 in 32 bits, which a size check has to
	// survive.
	auto withCounts = [](uint32_t streams, uint32_t vertices, uint32_t indices)
	{
		Bytes bytes = Triangle();
		Bytes header = Header(streams, vertices, indices);
		std::copy(header.data.begin(), header.data.end(), bytes.data.begin());
		return bytes;
	};
	// Normals and texture coordinates have changed places against the order in which the flagged
	// file above loads.
	auto misplacedTangentSources = []()
	{
		Bytes bytes = Header(3, 3, 3);
		bytes.U8(1).U32(2).U16(0).U16(1).U16(2);
		bytes.U32(SU_POSITION).U32(12).Floats(TRIANGLE);
		bytes.U32(SU_TEXCOORD0).U32(8).Floats({0, 0, 1, 0, 0, 1});
		bytes.U32(SU_NORMAL).U32(12).Floats({0, 0, 1, 0, 0, 1, 0, 0, 1});
		return bytes;
	};
	Bytes wrongMagic = Triangle();
	wrongMagic.data[0] = 'x';
	Bytes shortHeader = Triangle();
	shortHeader.data.resize(18);
	Bytes shortStream = Triangle();
	shortStream.data.resize(shortStream.data.size() - 1);
	const Case cases[] = {
	    {"a wrong magic", wrongMagic},
	    {"a header cut short", shortHeader},
	    {"a stream cut short", shortStream},
	    {"indices of 3 bytes", withIndexSize(3)},
	    {"indices of 1 byte", withIndexSize(1)},
	    {"an index past the vertices", withIndex(2, 3)},
	    {"a wide index past 16 bits", withIndex(4, 70000)},
	    {"more indices than the file holds", withCounts(1, 3, 1000000)},
	    {"more vertices than the file holds", withCounts(1, 0xFFFFFFFF, 3)},
	    {"more streams than the file holds", withCounts(2, 3, 3)},
	    {"more streams than a vertex buffer holds", withCounts(17, 3, 3)},
	    {"tangents over misplaced streams", misplacedTangentSources()},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		LogCapture log;
		NMesh mesh = Load(c.bytes.data);
		EXPECT_EQ(mesh.vertexBuffer, nullptr);
		EXPECT_EQ(mesh.indexBuffer, nullptr);
		EXPECT_NE(log.Text().find("LoadM3D: mesh.m3d refused"), std::string::npos) << log.Text();
	}
}

// The whole file has 151 bytes, so the cuts run from an empty file to 150 bytes, and none of them
// may give a vertex buffer.
TEST_F(M3DFiles, EveryCutAndFlippedByteOfAFileIsSurvived)
{
	Bytes bytes = Header(3, 3, 3);
	bytes.U8(1).U32(2).U16(0).U16(1).U16(2);
	bytes.U32(SU_POSITION).U32(12).Floats(TRIANGLE);
	bytes.U32(SU_NORMAL).U32(12).Floats({0, 0, 1, 0, 0, 1, 0, 0, 1});
	bytes.U32(SU_TEXCOORD0).U32(8).Floats({0, 0, 1, 0, 0, 1});
	for (size_t length = 0; length < bytes.data.size(); ++length)
	{
		NMesh mesh = Load(std::vector<uint8_t>(bytes.data.begin(), bytes.data.begin() + length));
		EXPECT_EQ(mesh.vertexBuffer, nullptr) << length;
	}
	srand(7);
	for (int trial = 0; trial < 200; ++trial)
	{
		std::vector<uint8_t> damaged = bytes.data;
		// The mask is 1 to 255, never 0, so a byte really changes. Nothing is expected of the
		// result, because a flipped float byte still makes a loadable file; the test is that
		// loading returns.
		damaged[rand() % damaged.size()] ^= (uint8_t)(1 + rand() % 255);
		Load(damaged);
	}
}

// PT_LINES is a marker: were the mesh reset to triangles before the path or the file was checked,
// it would be lost.
TEST_F(M3DFiles, MissingFileOrNullPathLeavesTheMeshAlone)
{
	NMesh mesh;
	mesh.primitiveType = NMesh::PT_LINES;
	LoadM3D(nullptr, mesh);
	LoadM3D("no such mesh.m3d", mesh);
	EXPECT_EQ(mesh.vertexBuffer, nullptr);
	EXPECT_EQ(mesh.indexBuffer, nullptr);
	EXPECT_EQ(mesh.primitiveType, NMesh::PT_LINES);
}
