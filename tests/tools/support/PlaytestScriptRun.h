#pragma once

#include <string>
#include <vector>

#include "ShotPicture.h"
#include "TempFolder.h"

// playtest driven by a script as its own process, as a player drives the game: the script and the
// routes it plays from tests/data/routes, the routes built by routetool beside the script, a fresh
// per-user folder kept (saves, ghosts) while the object lives. The flat picture shows in a window of
// the frame's own size, 256 x 224, which software GL draws fastest.
class PlaytestScriptRun
{
public:
	struct Setup
	{
		// A file of tests/data/routes.
		std::string script;
		// The routes the script plays, by name without ".txt"; each is built as "<name>.nir".
		std::vector<std::string> routes;
		// With a report after that many steps of play; 0 for none.
		int steps = 0;
		std::vector<std::string> commandLine;
	};

	explicit PlaytestScriptRun(const Setup& setup);

	// The report's value; empty without it.
	std::string Report(const char* key) const;
	// The shot "<name>_clean.bmp", "Clean Frame" (256 x 224), as written; 0 x 0 when the run left none.
	ShotPicture CleanShot(const std::string& name) const;
	std::string CleanShotBytes(const std::string& name) const;
	// The path of what the run left in the per-user folder, as "Saves/autosave.nsd".
	std::string UserFile(const std::string& name) const;

	// The exit status, -1 for none, and what the run printed.
	int status = -1;
	std::string out;
	std::string err;
	// The report as written, for comparing runs.
	std::string reportBytes;

	// A run that hangs is ended after this many seconds.
	static constexpr const char* RUN_SECONDS = "240";

private:
	TempFolder user{"playtest-user"};
	TempFolder scratch{"playtest-script"};
};
