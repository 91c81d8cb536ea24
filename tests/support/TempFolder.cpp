#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

TempFolder::TempFolder(const char* prefix, const char* parent)
{
	std::filesystem::path base = parent ? std::filesystem::path(parent) : std::filesystem::temp_directory_path();
	// A parent that is not there yet (an XDG_DATA_HOME named by hand) is made, so that the folder
	// never falls back to an empty path, which would leave files in the working directory.
	std::error_code ignored;
	std::filesystem::create_directories(base, ignored);
	std::string pattern = (base / prefix).string() + "-XXXXXX";
	std::vector<char> buffer(pattern.begin(), pattern.end());
	buffer.push_back('\0');
	if (mkdtemp(buffer.data()))
		path = buffer.data();
}

TempFolder::~TempFolder()
{
	if (!path.empty())
	{
		std::error_code ignored;
		std::filesystem::remove_all(path, ignored);
	}
}
