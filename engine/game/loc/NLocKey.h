#pragma once

#include "NHashedString.h"

// One string of the string tables: its file key ("Menus"), section and key. The section is the
// null name for keys that stand before a file's first section header.
struct NLocKey
{
	NHashedString file;
	NHashedString section;
	NHashedString key;

	bool operator==(const NLocKey& other) const
	{
		return file == other.file && section == other.section && key == other.key;
	}

	bool operator<(const NLocKey& other) const
	{
		if (file != other.file)
			return file < other.file;
		if (section != other.section)
			return section < other.section;
		return key < other.key;
	}
};
