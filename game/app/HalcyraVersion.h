#pragma once

// The game's build identification.
class HalcyraVersion
{
public:
	// "GameVersion" of section "Version" in "Version.ini", 0 when absent.
	static int GetChangelistNumber();
};
