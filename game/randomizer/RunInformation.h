#pragma once

#include <cstdint>

#include "NString.h"

class MinimapComponent;
class Player;

// The corner line of a randomized run that the pause menu and the critical path page show: the
// seed as the player typed it with its hash, the randomizer's algorithm version, and the current
// map's display name and room. The seed is a value of the line, never part of its format.
class RunInformation
{
public:
	struct Values
	{
		NString seedLabel;
		NString seedText;
		uint32_t seedHash = 0;
		NString versionLabel;
		int algorithmVersion = 0;
		NString mapLabel;
		NString mapName;
		int roomX = 0;
		int roomY = 0;
	};

	// The longest display name shown, in bytes.
	static constexpr int NAME_BYTES = 255;

	// The running game's line; empty without a player, or when it lacks a randomizer or a minimap.
	static NString ForRunningGame();
	// The line of the values, labels first.
	static NString Format(const Values& values);
	// The localised title of the current minimap's collection (file "HalcyraGame", section
	// "Collections"), else the map's own name; title-cased either way.
	static NString DisplayName(const MinimapComponent& minimap, const NString& mapName);
	// At most NAME_BYTES bytes, cut between whole characters, with every capital lowered unless it
	// starts the text or follows a blank, tab, newline, carriage return, form feed or vertical tab:
	// "OLD TOWN" is "Old Town", "ICE-CAVE" is "Ice-cave".
	static NString TitleCased(const NString& name);
};
