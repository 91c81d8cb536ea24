#include "BenchUserFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

BenchUserFolder::BenchUserFolder(const std::string& config, const char* application)
{
	char pattern[] = "/tmp/halcyra-bench-XXXXXX";
	if (mkdtemp(pattern))
		path = pattern;
	setenv("XDG_DATA_HOME", path.c_str(), 1);
	setenv("HALCYRA_HEADLESS", "1", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	const std::filesystem::path folder = path + "/Brightcairn/" + application + "/Config";
	std::filesystem::create_directories(folder);
	std::ofstream(folder / "Config.ini") << config;
}

BenchUserFolder::~BenchUserFolder()
{
	std::error_code ignored;
	std::filesystem::remove_all(path, ignored);
}
