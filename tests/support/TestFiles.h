#pragma once

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Whole files and folder listings for tests that check what the engine left on disk.

// The file's bytes; empty when it cannot be opened.
inline std::string ReadBytes(const std::string& path)
{
	std::string bytes;
	if (FILE* file = fopen(path.c_str(), "rb"))
	{
		char chunk[4096];
		size_t got;
		while ((got = fread(chunk, 1, sizeof(chunk), file)) > 0)
		{
			bytes.append(chunk, got);
		}
		fclose(file);
	}
	return bytes;
}

// Bytes from pairs of hexadecimal digits; blanks between pairs are ignored.
inline std::string Hex(const char* text)
{
	std::string bytes;
	for (const char* at = text; *at;)
	{
		if (*at == ' ')
		{
			at++;
			continue;
		}
		const char pair[3] = {at[0], at[1], 0};
		bytes += (char)strtol(pair, nullptr, 16);
		at += 2;
	}
	return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
	if (FILE* file = fopen(path.c_str(), "wb"))
	{
		fwrite(bytes.data(), 1, bytes.size(), file);
		fclose(file);
	}
}

// The folder's entries, hidden ones left out, sorted.
inline std::vector<std::string> FolderNames(const std::string& folder)
{
	std::vector<std::string> names;
	if (DIR* dir = opendir(folder.c_str()))
	{
		while (dirent* entry = readdir(dir))
		{
			if (entry->d_name[0] != '.')
			{
				names.push_back(entry->d_name);
			}
		}
		closedir(dir);
	}
	std::sort(names.begin(), names.end());
	return names;
}
