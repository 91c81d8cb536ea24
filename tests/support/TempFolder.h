#pragma once

#include <string>

// A fresh folder under the given parent (the system's temporary folder by default),
// removed with everything in it when the object goes away.
class TempFolder
{
public:
	explicit TempFolder(const char* prefix = "halcyra-test", const char* parent = nullptr);
	~TempFolder();
	TempFolder(const TempFolder&) = delete;
	TempFolder& operator=(const TempFolder&) = delete;

	// The folder's path, without a trailing "/".
	const std::string& Path() const { return path; }
	// The path of a file inside the folder.
	std::string File(const std::string& name) const { return path + "/" + name; }

private:
	std::string path;
};
