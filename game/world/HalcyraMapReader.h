#pragma once

#include <cstdint>

#include "HalcyraMapVersion.h"
#include "NContentReader.h"

class HalcyraWorld;
class HalcyraRoom;
class NString;
struct EdgeTransition;
struct ScrollRegion;

// Reads one map file, in sequence, into the world: the start room, the room records and the scroll
// regions. Maps come from mods as well as from the game's packs, so every count and length is
// checked against the bytes the file has left; the first fault stops the read and is logged with
// the file's name and the offset where it lies.
class HalcyraMapReader
{
public:
	HalcyraMapReader(HalcyraWorld& world, const char* path);
	HalcyraMapReader(const HalcyraMapReader&) = delete;
	HalcyraMapReader& operator=(const HalcyraMapReader&) = delete;

	// False when the file cannot be opened or is damaged; the world then holds part of the file,
	// which the caller drops.
	bool Read();

private:
	HalcyraWorld& world;
	const char* path;
	NContentReader file;
	int64_t size;
	HalcyraMapVersion version;

	bool ReadHeader();
	bool ReadRoom();
	bool ReadEntities(HalcyraRoom& room);
	bool ReadCells(HalcyraRoom& room);
	bool ReadExit(EdgeTransition& exit);
	bool ReadRegions();
	bool ReadRegion(ScrollRegion& region, int64_t& roomCount);
	// A record count: 0 for none or a negative count; refused when the bytes left cannot hold that
	// many records of at least smallest bytes.
	bool ReadCount(int32_t& count, int64_t smallest, const char* records);
	bool ReadRoomCoordinates(int32_t& x, int32_t& y, const char* which);
	bool ReadString(NString& text);
	bool SkipString();
	bool ReadStringLength(int32_t& length);
	// Bytes read so far.
	int64_t Offset() const;
	// Log the fault at the current offset or at the given one; always false.
	bool Damaged(const char* what);
	bool DamagedAt(int64_t offset, const char* what);
};
