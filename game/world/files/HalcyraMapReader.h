#pragma once

#include <cstdint>

#include "HalcyraFileReader.h"
#include "HalcyraMapVersion.h"

class HalcyraWorld;
class HalcyraRoom;
struct EdgeTransition;
struct ScrollRegion;

// Reads one map file, in sequence, into the world: the start room, the room records and the scroll
// regions. The first fault stops the read and is logged with the file's name and the offset where
// it lies.
class HalcyraMapReader
{
public:
	HalcyraMapReader(HalcyraWorld& world, const char* path);
	HalcyraMapReader(const HalcyraMapReader&) = delete;
	HalcyraMapReader& operator=(const HalcyraMapReader&) = delete;

	// False when the file cannot be opened or is damaged; the world then holds part of the file,
	// which the caller drops.
	bool Read();
	// The version of the file, once its header is read.
	const HalcyraMapVersion& Version() const { return version; }

private:
	HalcyraWorld& world;
	HalcyraFileReader file;
	HalcyraMapVersion version;

	bool ReadHeader();
	bool ReadRoom();
	bool ReadEntities(HalcyraRoom& room);
	bool ReadCells(HalcyraRoom& room);
	bool ReadExit(EdgeTransition& exit);
	bool ReadRegions();
	bool ReadRegion(ScrollRegion& region, int64_t& roomCount);
	bool ReadRoomCoordinates(int32_t& x, int32_t& y, const char* which);
};
