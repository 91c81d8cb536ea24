/*
 * Builds a location from its file name and key, and compares locations by File first and ID
 * second, so equality and ordering agree.
 */
#include "MappedRandomOpportunity.h"

MappedRandomOpportunity::MappedRandomOpportunity(const char* file, const char* key)
    : File(file), ID(key), Global(key && *key), GlobalID(key)
{
}

bool MappedRandomOpportunity::operator<(const MappedRandomOpportunity& other) const
{
	if (File != other.File)
	{
		return File < other.File;
	}
	return ID < other.ID;
}

bool MappedRandomOpportunity::operator==(const MappedRandomOpportunity& other) const
{
	return File == other.File && ID == other.ID;
}
