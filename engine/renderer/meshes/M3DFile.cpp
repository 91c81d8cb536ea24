/*
 * Carries mesh geometry between ".m3d" files and GPU buffers. Reading goes strictly in file order,
 * header, indices, then streams, and sizes are checked against the bytes left before memory is
 * taken for them. ReadM3D stops at checked arrays; LoadM3D goes on to add tangents and build the
 * mesh's buffers. Saving runs the other way: PrepareM3D copies live buffers into a description,
 * and SaveM3D writes it in the layout the reader expects.
 */
#include "M3DFile.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "M3DContents.h"
#include "NAtomicFile.h"
#include "MeshBuffers.h"
#include "NContentReader.h"
#include "NIndBuf.h"
#include "NLogger.h"
#include "NM3DFileInfo.h"
#include "NMessageBox.h"
#include "NVec2.h"
#include "NVec3.h"
#include "NVertBuf.h"
#include "TangentStreams.h"

namespace
{
// The index buffer takes unsigned short, so a mesh may hold more vertices than this, but no index
// can name them.
const uint32_t LARGEST_INDEX = 0xFFFF;

// A log line about a file that is mended or refused.
void Note(const char* path, const char* what)
{
	// snprintf cuts a long path short instead of running past the buffer.
	char line[512];
	snprintf(line, sizeof(line), "LoadM3D: %s %s", path, what);
	NLogger::Log(line);
}

// Returns false itself, so a caller can log the reason and fail in one return statement.
bool Refuse(const char* path, const char* reason)
{
	char what[256];
	snprintf(what, sizeof(what), "refused: %s", reason);
	Note(path, what);
	return false;
}

// Reads the fields one by one in file order, 20 bytes in all. The chain stops at the first short
// read and leaves the later fields at their defaults.
bool ReadHeader(NContentReader& file, NM3DHeader& header)
{
	return file.ReadU32(header.magic) && file.ReadU8(header.version) && file.ReadU8(header.revision) &&
	       file.ReadU16(header.reserved) && file.ReadU32(header.streamCount) &&
	       file.ReadU32(header.vertexCount) && file.ReadU32(header.indexCount);
}

// Builds the number from the highest byte down, so the machine's own byte order does not matter:
// bytes 34 12 give 0x12, then 0x1234.
uint32_t LittleEndian(const uint8_t* bytes, uint32_t size)
{
	uint32_t value = 0;
	for (uint32_t i = size; i-- > 0;)
		value = value << 8 | bytes[i];
	return value;
}

// Indices of 2 bytes, or of 4 bytes narrowed to 16 bits; each must name one of the vertices.
bool ReadIndices(NContentReader& file, const NM3DHeader& header, M3DContents& out, const char* path)
{
	uint32_t size = 0;
	if (!file.ReadU32(size))
		return Refuse(path, "the file ends in its header");
	if (size != 2 && size != 4)
		return Refuse(path, "indices are neither 2 nor 4 bytes wide");
	// The product needs 64 bits: 0x40000000 indices of 4 bytes would wrap to 0 in 32 bits and pass
	// the check below.
	const int64_t bytes = (int64_t)header.indexCount * size;
	// Checked before the vector is sized, so a damaged count cannot ask for gigabytes the file
	// does not hold.
	if (bytes > file.Remaining())
		return Refuse(path, "the file ends in its indices");
	std::vector<uint8_t> raw(bytes);
	if (!file.Read(raw.data(), bytes))
		return Refuse(path, "the file ends in its indices");
	out.indices.resize(header.indexCount);
	for (uint32_t i = 0; i < header.indexCount; ++i)
	{
		const uint32_t index = LittleEndian(&raw[(size_t)i * size], size);
		// Both tests are needed. With 70000 vertices, index 66000 passes the first, yet narrowing
		// would turn it into 464. With no vertices, any index is refused.
		if (index >= header.vertexCount || index > LARGEST_INDEX)
			return Refuse(path, "an index lies outside the vertices");
		out.indices[i] = (unsigned short)index;
	}
	out.indexSize = size;
	return true;
}

// Bytes per vertex taken from a stream block, 0 for a block that is passed over. Vectors are always
// three floats and colours four bytes, whatever the block says.
uint32_t ElementBytes(uint32_t usage, uint32_t elementSize)
{
	if (usage <= SU_BINORMAL)
		return 12;
	if (usage == SU_COLOR)
		return 4;
	const bool texCoords = usage >= SU_TEXCOORD0 && usage <= SU_TEXCOORD7;
	// Only texture coordinates keep the width the block states, and only 8 or 4 bytes; another
	// width, like an unknown usage, gives 0.
	return texCoords && (elementSize == 8 || elementSize == 4) ? elementSize : 0;
}

// Skips the block by the size it states, so that the next block's header is read from the right
// place. Fails only when the file is too short for that.
bool PassOver(NContentReader& file, uint32_t usage, uint32_t elementSize, uint32_t vertices, const char* path)
{
	if (!file.Skip((int64_t)elementSize * vertices))
		return Refuse(path, "the file ends in a stream");
	char what[128];
	snprintf(what, sizeof(what), "has a stream of usage %u and element size %u; passed over", usage,
	         elementSize);
	Note(path, what);
	return true;
}

// One stream block; a block passed over becomes a stream without data or usage.
bool ReadStream(NContentReader& file, M3DContents& out, const char* path)
{
	uint32_t usage = 0;
	uint32_t elementSize = 0;
	if (!file.ReadU32(usage) || !file.ReadU32(elementSize))
		return Refuse(path, "the file ends in a stream");
	NVertStr stream;
	stream.usage = SU_NONE;
	std::vector<float> data;
	const uint32_t taken = ElementBytes(usage, elementSize);
	if (taken == 0 && !PassOver(file, usage, elementSize, out.vertexCount, path))
		return false;
	if (taken > 0)
	{
		// The widths taken are multiples of 4, so the division into floats below is exact. A
		// colour's four bytes fill one float slot and are carried as raw bytes, not as a number.
		const int64_t bytes = (int64_t)taken * out.vertexCount;
		if (bytes > file.Remaining())
			return Refuse(path, "the file ends in a stream");
		data.resize(bytes / sizeof(float));
		if (!file.Read(data.data(), bytes))
			return Refuse(path, "the file ends in a stream");
		stream.elementSize = (int)taken;
		stream.usage = (StreamUsage)usage;
	}
	// Pushed in pairs, even for a passed-over block, so that streams[i] and data[i] always belong
	// together. The stream's data pointer is filled in later by LoadM3D.
	out.streams.push_back(stream);
	out.data.push_back(std::move(data));
	return true;
}

// The order is fixed because AddTangents picks its sources by position, not by usage. Texture
// coordinates of 4 bytes are turned down, as two floats per vertex are read from them.
bool HasTangentSources(const M3DContents& contents)
{
	if (contents.streams.size() < 3)
		return false;
	const NVertStr& texCoords = contents.streams[2];
	return contents.streams[0].usage == SU_POSITION && contents.streams[1].usage == SU_NORMAL &&
	       texCoords.usage >= SU_TEXCOORD0 && texCoords.usage <= SU_TEXCOORD7 && texCoords.elementSize == 8;
}

// Requires HasTangentSources to have held. The float arrays are viewed as vectors, which relies on
// NVec3 and NVec2 being packed floats. The binormals are computed along with the tangents but
// dropped; the tangents become the last stream.
void AddTangents(M3DContents& contents)
{
	const int vertices = (int)contents.vertexCount;
	std::vector<float> tangents(3 * (size_t)vertices, 0.0f);
	std::vector<NVec3> binormals(vertices);
	FillTangentStreams(vertices, (int)contents.indices.size(), contents.indices.data(),
	                   reinterpret_cast<NVec3*>(contents.data[0].data()),
	                   reinterpret_cast<NVec3*>(contents.data[1].data()),
	                   reinterpret_cast<NVec2*>(contents.data[2].data()),
	                   reinterpret_cast<NVec3*>(tangents.data()), binormals.data());
	NVertStr stream;
	stream.elementSize = 12;
	stream.usage = SU_TANGENT;
	contents.streams.push_back(stream);
	contents.data.push_back(std::move(tangents));
}

bool ReadContents(NContentReader& file, const char* path, M3DContents& out)
{
	NM3DHeader header;
	if (!ReadHeader(file, header))
		return Refuse(path, "the file ends in its header");
	if (header.magic != NM3DHeader::MAGIC)
		return Refuse(path, "not a mesh file");
	out.version = header.version;
	// Old files are still read, in the current layout but without a tangent flag byte.
	if (header.version < 2)
		NMessageBox::Show("M3D versions below 2.0 are no longer supported.", "Error", NMessageBoxStyle_Error);
	else if (header.revision != 0 && !file.ReadU8(out.tangentFlag))
		return Refuse(path, "the file ends in its header");
	// A set tangent flag reserves one slot for the stream AddTangents appends, so such a file may
	// bring at most MAX_STREAMS - 1 of its own.
	if (header.streamCount > (uint32_t)NVertBuf::MAX_STREAMS - (out.tangentFlag ? 1 : 0))
		return Refuse(path, "more streams than a vertex buffer holds");
	// The count is cast to int further on, where a larger one would turn negative.
	if (header.vertexCount > INT_MAX)
		return Refuse(path, "too many vertices");
	// Must be set before the streams are read, since ReadStream sizes its block by it.
	out.vertexCount = header.vertexCount;
	if (!ReadIndices(file, header, out, path))
		return false;
	for (uint32_t s = 0; s < header.streamCount; ++s)
	{
		if (!ReadStream(file, out, path))
			return false;
	}
	return true;
}

// The tangent stream a file asks for, made from its first three streams.
bool GenerateTangents(M3DContents& contents, const char* path)
{
	if (!HasTangentSources(contents))
		return Refuse(path, "tangents need positions, normals and texture coordinates as the first streams");
	AddTangents(contents);
	return true;
}

void WriteBytes(FILE* file, const void* data, uint64_t bytes)
{
	if (bytes > 0)
		fwrite(data, 1, bytes, file);
}

// The inverse of LittleEndian for a size of up to 4: 0x1234 with size 2 goes out as 34 12.
void WriteLittleEndian(FILE* file, uint32_t value, int size)
{
	uint8_t bytes[4];
	for (int i = 0; i < size; ++i)
		bytes[i] = (uint8_t)(value >> (8 * i));
	WriteBytes(file, bytes, size);
}

// Every count of the header has data behind it.
bool IsComplete(const NM3DFileInfo& info)
{
	const NM3DHeader& header = info.header;
	// Tested first, so that the loop below cannot index past the end of the streams. Surplus
	// streams are allowed and are not written.
	if (header.streamCount > info.streams.count)
		return false;
	// A null pointer is accepted where no bytes would be written, that is, for a zero count or a
	// zero element size.
	if (!info.indexInfo.data && header.indexCount > 0 && info.indexInfo.indexSize > 0)
		return false;
	for (uint32_t s = 0; s < header.streamCount; ++s)
	{
		if (!info.streams[s].data && header.vertexCount > 0 && info.streams[s].elementSize > 0)
			return false;
	}
	return true;
}

// Writes the fields in the order ReadHeader takes them, then the flag byte ReadContents looks for.
void WriteHeader(FILE* file, const NM3DFileInfo& info)
{
	const NM3DHeader& header = info.header;
	WriteLittleEndian(file, header.magic, 4);
	WriteLittleEndian(file, header.version, 1);
	WriteLittleEndian(file, header.revision, 1);
	WriteLittleEndian(file, header.reserved, 2);
	WriteLittleEndian(file, header.streamCount, 4);
	WriteLittleEndian(file, header.vertexCount, 4);
	WriteLittleEndian(file, header.indexCount, 4);
	// A revision-0 file has no room for the flag: writing it would shift everything after.
	if (header.revision != 0)
		WriteLittleEndian(file, info.tangentFlag, 1);
}
} // namespace

bool ReadM3D(const char* path, M3DContents& contents)
{
	if (!path)
		return false;
	NContentReader file(path);
	return file.IsOpen() && ReadContents(file, path, contents);
}

void LoadM3D(const char* path, NMesh& mesh)
{
	M3DContents contents;
	if (!ReadM3D(path, contents))
		return;
	if (contents.indexSize == 4)
		Note(path, "has 4-byte indices; narrowed to 16 bits");
	if (contents.tangentFlag && !GenerateTangents(contents, path))
		return;
	// The pointers are taken only after tangents are added, so the appended stream gets one too.
	// They point into contents, which must live until the buffers are made.
	for (size_t s = 0; s < contents.streams.size(); ++s)
		contents.streams[s].data = contents.data[s].empty() ? nullptr : contents.data[s].data();
	SetMeshBuffers(mesh, contents.streams.data(), (int)contents.streams.size(), (int)contents.vertexCount,
	               contents.indices.data(), (int)contents.indices.size());
}

bool SaveM3D(const char* path, const NM3DFileInfo& info)
{
	if (!path)
		return false;
	// Checked before the file is opened, so an incomplete description never reaches the disk.
	if (!IsComplete(info))
	{
		NLogger::Log("SaveM3D: the description lacks data its header counts; nothing written");
		return false;
	}
	// A failed write leaves any mesh already there whole for the tools that rebuild it.
	NAtomicFile out;
	FILE* file = out.Open(path);
	if (!file)
		return false;
	WriteHeader(file, info);
	// Written even when there are no indices, because the reader expects a width of 2 or 4 here
	// regardless.
	WriteLittleEndian(file, info.indexInfo.indexSize, 4);
	WriteBytes(file, info.indexInfo.data, (uint64_t)info.indexInfo.indexSize * info.header.indexCount);
	for (uint32_t s = 0; s < info.header.streamCount; ++s)
	{
		const NM3DVertexStreamInfo& stream = info.streams[s];
		WriteLittleEndian(file, stream.usage, 4);
		WriteLittleEndian(file, stream.elementSize, 4);
		WriteBytes(file, stream.data, (uint64_t)stream.elementSize * info.header.vertexCount);
	}
	return out.Commit();
}

void PrepareM3D(NVertBuf* vertexBuffer, NIndBuf* indexBuffer, NM3DFileInfo& info)
{
	// Frees the copies of an earlier use, so one description can serve several meshes in turn.
	info.Reset();
	// Set even without an index buffer: ReadIndices refuses a file whose width is neither 2 nor 4.
	info.indexInfo.indexSize = 2;
	if (indexBuffer && indexBuffer->indexCount > 0)
	{
		info.header.indexCount = indexBuffer->indexCount;
		// The copy is made while the lock is held. If the lock gives null, KeepCopy does too, and
		// SaveM3D then turns the description down as incomplete.
		info.indexInfo.data = info.KeepCopy(indexBuffer->lock(), 2 * (size_t)indexBuffer->indexCount);
		indexBuffer->unlock();
	}
	if (!vertexBuffer)
		return;
	info.header.streamCount = vertexBuffer->streamCount;
	info.header.vertexCount = vertexBuffer->vertexCount > 0 ? vertexBuffer->vertexCount : 0;
	for (int s = 0; s < vertexBuffer->streamCount; ++s)
	{
		NM3DVertexStreamInfo stream;
		stream.usage = vertexBuffer->usages[s];
		stream.elementSize = vertexBuffer->elementSizes[s];
		const size_t bytes = (size_t)stream.elementSize * info.header.vertexCount;
		// A stream without bytes is not locked but is still pushed, which keeps the list as long
		// as the header's streamCount.
		if (bytes > 0)
		{
			stream.data = info.KeepCopy(vertexBuffer->lockStream(s, false, false), bytes);
			vertexBuffer->unlockStream(s);
		}
		info.streams.push(stream);
	}
}
