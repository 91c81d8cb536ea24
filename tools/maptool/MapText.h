#pragma once

#include <string>
#include <vector>

#include "HalcyraMapVersion.h"
#include "MapLegend.h"

class HalcyraRoom;
class HalcyraWorld;
class NHashedString;
struct EdgeTransition;
struct ScrollRegion;

// A map as its canonical text (see MapSource), which builds the same file again: the version and
// start room, the legend, the rooms in the file's order, each with its entities, its exits, its bg
// grid and its fg grid unless that is empty, then the regions. A cell takes the character a given
// legend has for it, else the next character of CellSymbols' pool in the order cells are first
// used; the legend lists the cells used, the given ones first in their own order.
class MapText
{
public:
	// False, with the reason, when some part of the map has no text form.
	static bool Write(const HalcyraWorld& world, const HalcyraMapVersion& version, const MapLegend& given,
	                  std::string& text, std::string& error);

private:
	MapText(const HalcyraWorld& world, std::string& text, std::string& error)
	    : world(world), text(text), error(error)
	{
	}

	const HalcyraWorld& world;
	std::string& text;
	std::string& error;
	MapLegend legend;

	// Calls the visit with each room the file holds, in its order.
	template <class Visit> void EachRoom(Visit visit) const;
	// Calls the visit with every cell of every room, layer by layer and row by row, until it
	// answers false; false then.
	template <class Visit> bool EachCell(Visit visit) const;
	static bool IsEmptyLayer(const HalcyraRoom& room, int layer);
	static bool IsDefaultExit(const EdgeTransition& exit);

	bool MakeLegend(const MapLegend& given);
	bool PutRoom(int32_t x, int32_t y, const HalcyraRoom& room);
	bool PutExit(int edge, const EdgeTransition& exit);
	void PutGrid(const HalcyraRoom& room, int layer);
	bool PutRegion(const ScrollRegion& region);
	// A name as a line holds it, bare when allowed; false, with the reason, when no line can.
	bool PutName(const char* what, const NHashedString& name, bool bare);
};
