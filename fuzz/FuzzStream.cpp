// libFuzzer target: typed reads of any bytes through a binary stream must never fault. The bytes
// themselves choose which read comes next, until the stream has been read through.

#include "FuzzFiles.h"
#include "NStream.h"

#include <cstdint>

namespace
{
void ReadOne(NStream& stream, unsigned char kind)
{
	switch (kind % 14)
	{
	case 0: stream.ReadInt(); break;
	case 1: stream.ReadUInt(); break;
	case 2: stream.ReadShort(); break;
	case 3: stream.ReadUShort(); break;
	case 4: stream.ReadBool(); break;
	case 5: stream.ReadFloat(); break;
	case 6: stream.ReadVec2(); break;
	case 7: stream.ReadVec3(); break;
	case 8: stream.ReadVec4(); break;
	case 9: stream.ReadString(); break;
	case 10: stream.ReadHashedString(); break;
	case 11: stream.ReadHandle(); break;
	case 12: stream.ReadHeader(); break;
	default:
	{
		unsigned char buffer[64];
		stream.Read(buffer, stream.ReadByte() % sizeof(buffer));
	}
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("input.bin", data, size);
	NStream stream("input.bin", STREAM_MODE_READ);
	// Every step reads at least its kind byte, so this many steps read the file through.
	for (size_t step = 0; step <= size; ++step)
		ReadOne(stream, stream.ReadByte());
	return 0;
}
