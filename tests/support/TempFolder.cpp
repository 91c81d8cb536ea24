#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

TempFolder::TempFolder(const char* prefix, const char* parent)
{
	std::filesystem::path base = parent ? std::filesystem::path(parent) : std::filesystem::temp_directory_path();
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
