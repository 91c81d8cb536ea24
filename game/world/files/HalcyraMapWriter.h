#pragma once

#include <cstdint>

#include "HalcyraFileWriter.h"
#include "HalcyraMapVersion.h"

class HalcyraWorld;
class HalcyraRoom;
class NHashedString;
struct EdgeTransition;
struct ScrollRegion;

// Writes a world as a map file of any version, laid out byte for byte as the reader reads it: the
// world's current room as the start room, one record per room in grid order, and the regions. The
// fields the reader drops are written as zeros and empty strings, as are fields the version lacks.
class HalcyraMapWriter
{
public:
	explicit HalcyraMapWriter(HalcyraMapVersion version = HalcyraMapVersion());

	// Replaces the file at path whole (a new file renamed over it); false, the old file kept, when
	// it cannot be written.
	bool Write(const HalcyraWorld& world, const char* path);

private:
	HalcyraMapVersion version;
	HalcyraFileWriter out;

	void PutName(const NHashedString& name);
	void PutRoom(int32_t x, int32_t y, const HalcyraRoom& room);
	void PutCells(const HalcyraRoom& room);
	void PutExit(const EdgeTransition& exit);
	void PutRegion(const ScrollRegion& region);
};
