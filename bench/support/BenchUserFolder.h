#pragma once

#include <string>

#include "TempFolder.h"

// A per-user folder of the benchmark's own for an application object's start-up, which writes
// per-user files: XDG_DATA_HOME points into a new temporary folder holding the application's
// "Config.ini" with the given text (the engine's own by default), message boxes only log and audio
// goes to SDL's dummy driver. The folder is removed with the object.
class BenchUserFolder
{
public:
	explicit BenchUserFolder(const std::string& config, const char* application = "ZELM Base Game");
	// No preference file at all, as on a player's first start.
	BenchUserFolder();

private:
	void PointAtFolder();

	TempFolder folder;
};
