/*
 * Redirects per-user storage through environment variables, so it must exist before the
 * application that reads them starts.
 */
#include "BenchUserFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

BenchUserFolder::BenchUserFolder(const std::string& config, const char* application) : folder("halcyra-bench")
{
	PointAtFolder();
	const std::filesystem::path configFolder = folder.File("Brightcairn") + "/" + application + "/Config";
	std::filesystem::create_directories(configFolder);
	std::ofstream(configFolder / "Config.ini") << config;
}

BenchUserFolder::BenchUserFolder() : folder("halcyra-bench")
{
	PointAtFolder();
}

void BenchUserFolder::PointAtFolder()
{
	setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
	// The final 0 keeps a value the caller's environment already has, whereas the data folder
	// above is always replaced.
	setenv("HALCYRA_HEADLESS", "1", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
}
