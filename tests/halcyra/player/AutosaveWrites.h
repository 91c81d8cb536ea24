#pragma once

#include <string>

// Counts the autosaves that land in the per-user "Saves/" folder: each write replaces the file by
// renaming a new one over it.
class AutosaveWrites
{
public:
	explicit AutosaveWrites(const std::string& folder);
	~AutosaveWrites();
	AutosaveWrites(const AutosaveWrites&) = delete;
	AutosaveWrites& operator=(const AutosaveWrites&) = delete;

	// The writes since the last call.
	int Count();

private:
	int descriptor;
};
