/*
 * Reads and writes ghost files. Reading goes in file order: Open reads the header, which leaves
 * the file position at the first sample, and ReadSamples continues from there. Writing builds the
 * whole file in memory and hands it to WriteBytes, which replaces the target through NAtomicFile.
 * An object owns its open FILE until it is destroyed, while the writing functions are static and
 * need no object.
 */
#include "GhostFile.h"

#include <cmath>

#include "MiniGhostSample.h"
#include "NAtomicFile.h"
#include "NFileHelpers.h"
#include "NLogger.h"
#include "NMath.h"
#include "NStringMgr.h"

namespace
{
constexpr unsigned char MAGIC[4] = {'.', 'v', 'g', 'd'};
constexpr int VERSION_SIZE = 8;
constexpr int TIMED_FIELDS_SIZE = 8;
constexpr int COUNT_SIZE = 4;

bool ReadInt32(FILE* file, int32_t& value)
{
	unsigned char bytes[4];
	if (fread(bytes, 1, sizeof bytes, file) != sizeof bytes)
		return false;
	// Put together from single bytes, so the result does not depend on the byte order of the
	// machine.
	value = (int32_t)LoadLittleU32(bytes);
	return true;
}

void PutInt32(NUtilVector<unsigned char>& bytes, int32_t value)
{
	unsigned char word[4];
	StoreLittleU32(word, (uint32_t)value);
	for (unsigned char byte : word)
		bytes.push(byte);
}

void PutInt16(NUtilVector<unsigned char>& bytes, int16_t value)
{
	unsigned char half[2];
	StoreLittleU16(half, (uint16_t)value);
	bytes.push(half[0]);
	bytes.push(half[1]);
}
} // namespace

bool GhostFile::Header::IsTimed() const
{
	return major > 1 || (major == 1 && minor > 0);
}

GhostFile::~GhostFile()
{
	if (file)
		fclose(file);
}

bool GhostFile::Open(const NString& filePath)
{
	path = filePath;
	file = fopen(path.GetText(), "rb");
	if (!file)
		return false;
	if (ReadHeader())
		return true;
	NLogger::Log(Text("The ghost file %s ends inside its header; it holds no ghost", path.GetText()));
	fclose(file);
	// Cleared so that the destructor does not close the file a second time and ReadSamples answers
	// 0.
	file = nullptr;
	return false;
}

bool GhostFile::ReadHeader()
{
	// Starts from zeros, so that a version without time and deaths reports 0 for both.
	header = Header();
	unsigned char start[VERSION_SIZE];
	if (fread(start, 1, sizeof start, file) != sizeof start)
		return false;
	header.major = (int16_t)LoadLittleU16(start + 4);
	header.minor = (int16_t)LoadLittleU16(start + 6);
	// The order of the two reads is the order in the file, and both must be consumed before the
	// count can be read.
	if (header.IsTimed() && !(ReadInt32(file, header.milliseconds) && ReadInt32(file, header.deaths)))
		return false;
	return ReadInt32(file, header.count);
}

int GhostFile::ReadSamples(NUtilVector<GhostSample>& samples)
{
	if (!file || header.count <= 0)
		return 0;
	// Whole records only: the division drops a cut-off last one.
	const int64_t held = BytesToEndOfFile(file) / MiniGhostSample::SIZE;
	// A count of 1000 over bytes for 40 records gives 40. The cast cannot overflow, since held is
	// then below an int32 count.
	const int wanted = held < header.count ? (int)held : header.count;
	samples.reserve(samples.count + (unsigned int)wanted);
	int read = 0;
	unsigned char record[MiniGhostSample::SIZE];
	// A read that fails early ends the loop too, so read counts only the samples really appended.
	while (read < wanted && fread(record, 1, sizeof record, file) == sizeof record)
	{
		samples.push(MiniGhostSample::Load(record).ToSample());
		++read;
	}
	if (read < header.count)
		NLogger::Log(Text("The ghost file %s holds %d of the %d samples its header counts; those are read",
		                  path.GetText(), read, (int)header.count));
	return read;
}

bool GhostFile::Write(const char* path, int32_t milliseconds, int32_t deaths,
                      const NUtilVector<GhostSample>& samples)
{
	NUtilVector<unsigned char> bytes;
	// Must add up the same fields as the pushes below; samples.count records follow the fixed
	// part.
	bytes.reserve(VERSION_SIZE + TIMED_FIELDS_SIZE + COUNT_SIZE + samples.count * MiniGhostSample::SIZE);
	for (unsigned char byte : MAGIC)
		bytes.push(byte);
	PutInt16(bytes, MAJOR);
	PutInt16(bytes, MINOR);
	PutInt32(bytes, milliseconds);
	PutInt32(bytes, deaths);
	PutInt32(bytes, (int32_t)samples.count);
	for (const GhostSample& sample : samples)
	{
		unsigned char record[MiniGhostSample::SIZE];
		MiniGhostSample::FromSample(sample).Store(record);
		for (unsigned char byte : record)
			bytes.push(byte);
	}
	return WriteBytes(path, bytes.array, bytes.count);
}

bool GhostFile::WriteBytes(const char* path, const void* bytes, unsigned int size)
{
	NAtomicFile file;
	FILE* out = file.Open(path);
	if (!out)
		return false;
	// With size 0 nothing is written and Commit goes on to put an empty file in place.
	if (size > 0 && fwrite(bytes, 1, size, out) != size)
	{
		// Dropping the partly written file leaves the one at path as it was.
		file.Abandon();
		return false;
	}
	return file.Commit();
}

int32_t GhostFile::Milliseconds(float seconds)
{
	// The product is taken in double to keep float rounding out of it: 83.4567 s gives 83456.
	return SaturatingInt(std::floor((double)seconds * 1000.0));
}
