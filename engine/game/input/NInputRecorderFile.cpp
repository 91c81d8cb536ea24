/*
 * Saves the recorder's events to disk and reads them back, with fixed-size records in both
 * directions. Saving builds the bytes through an atomic file and commits only after every write
 * has succeeded. Loading reads the whole file, lets ReadEvents check and decode it into a separate
 * list, and replaces the live recording only once that list is complete. ReadEvents reports a
 * refusal as a message and success as null.
 */
#include <cstring>

#include "NAtomicFile.h"
#include "NFileHelpers.h"
#include "NInputRecorder.h"
#include "NLogger.h"
#include "NStringMgr.h"

// The ".nir" file: the tag, version 1.0 as two 16-bit numbers, the event count, then each
// event as its channel, step number and value bits, little-endian.

namespace
{
const char TAG[4] = {'.', 'n', 'i', 'r'};
const uint16_t MAJOR = 1;
const uint16_t MINOR = 0;
const long HEADER_SIZE = 12;
const long EVENT_SIZE = 12;
} // namespace

bool NInputRecorder::SaveToDisk(const char* path) const
{
	NAtomicFile output;
	FILE* file = output.Open(path);
	unsigned char header[HEADER_SIZE];
	memcpy(header, TAG, sizeof(TAG));
	StoreLittleU16(header + 4, MAJOR);
	StoreLittleU16(header + 6, MINOR);
	StoreLittleU32(header + 8, events.count);
	// A null file stops the test here, and the same flag then keeps the loop from writing to it.
	bool written = file && fwrite(header, 1, sizeof(header), file) == sizeof(header);
	for (const RecEvent& event : events)
	{
		unsigned char bytes[EVENT_SIZE];
		uint32_t value = 0;
		// The float travels as its bit pattern, so it comes back exactly: 1.0f is 0x3F800000,
		// stored as 00 00 80 3F.
		memcpy(&value, &event.value, sizeof(value));
		StoreLittleU32(bytes, (uint32_t)event.channel);
		StoreLittleU32(bytes + 4, (uint32_t)event.frame);
		StoreLittleU32(bytes + 8, value);
		written = written && fwrite(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
	}
	if (written && output.Commit())
	{
		return true;
	}
	NLogger::Log(Text("The input recording %s could not be written; the one before it stays", path ? path : ""));
	return false;
}

bool NInputRecorder::LoadFromDisk(const char* path)
{
	char* bytes = nullptr;
	int length = 0;
	ReadDiskFile(path, bytes, length);
	// Only a read that found nothing needs to tell a missing file from an empty one.
	if (!bytes && !FileExists(path))
	{
		// A missing file empties the recording, whereas a refused file leaves it as it was.
		Clear();
		PopulateRecChannels();
		NLogger::Log(Text("There is no input recording %s; the recording is empty", path ? path : ""));
		return false;
	}
	NUtilVector<RecEvent> read;
	const char* refusal = ReadEvents((const unsigned char*)bytes, length, read);
	delete[] bytes;
	if (refusal)
	{
		NLogger::Log(Text("The input recording %s was refused: %s. The recording before it stays", path, refusal));
		return false;
	}
	// Stopping comes before the swap, so the events are replaced only after Stop has run.
	Stop();
	events = read;
	PopulateRecChannels();
	return true;
}

const char* NInputRecorder::ReadEvents(const unsigned char* bytes, long size, NUtilVector<RecEvent>& events)
{
	events.clear();
	if (!bytes || size < HEADER_SIZE)
	{
		return Text("its %ld bytes are too few for the %ld-byte header", bytes ? size : 0L, HEADER_SIZE);
	}
	if (memcmp(bytes, TAG, sizeof(TAG)) != 0)
	{
		return "it does not begin with \".nir\"";
	}
	const unsigned major = LoadLittleU16(bytes + 4);
	const unsigned minor = LoadLittleU16(bytes + 6);
	if (major != MAJOR || minor != MINOR)
	{
		return Text("its version is %u.%u, not %u.%u", major, minor, (unsigned)MAJOR, (unsigned)MINOR);
	}
	const uint32_t count = LoadLittleU32(bytes + 8);
	// The sum is made in 64 bits because the count comes from the file: 3 events give 12 + 36 =
	// 48, while 357913942 events would wrap to 8 event bytes in 32 bits.
	const long long expected = HEADER_SIZE + (long long)EVENT_SIZE * count;
	if (expected != size)
	{
		return Text("its %u events take %lld bytes, but it holds %ld", count, expected, size);
	}
	events.reserve(count);
	// The exact size match above makes the 12-byte steps end precisely at the end of the data.
	for (const unsigned char* at = bytes + HEADER_SIZE; at < bytes + size; at += EVENT_SIZE)
	{
		RecEvent event;
		const uint32_t value = LoadLittleU32(at + 8);
		event.channel = (int32_t)LoadLittleU32(at);
		event.frame = (int32_t)LoadLittleU32(at + 4);
		memcpy(&event.value, &value, sizeof(value));
		events.push(event);
	}
	return nullptr;
}
