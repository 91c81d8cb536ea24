/*
 * Saves and restores the bindings, with the application's defaults as the state to fall back on
 * whenever no usable file is found.
 */
#include "NControlConfig.h"

#include "NAtomicFile.h"
#include "NBindingsFile.h"
#include "NFileHelpers.h"
#include "NLogger.h"
#include "NStringMgr.h"

// The bindings file: written whole or not at all, read only once it has been checked whole.

bool NControlConfig::SaveControlFile(const char* path)
{
	NAtomicFile output;
	FILE* file = output.Open(path);
	// The order matters: Commit is reached only after a complete write, so a failed one never
	// replaces the old file.
	if (file && NBindingsFile::Write(file, *this) && output.Commit())
	{
		return true;
	}
	NLogger::Log(
	    Text("The bindings file %s could not be written; the one before it stays", path ? path : ""));
	return false;
}

void NControlConfig::LoadControlFile(const char* path)
{
	// Comes first, so that each early exit or refusal below leaves the defaults bound.
	ResetToDefaults();
	if (!FileExists(path))
	{
		SaveControlFile(path);
		return;
	}
	char* bytes = nullptr;
	int length = 0;
	ReadDiskFile(path, bytes, length);
	NBindingsFile file(bytes, length);
	if (const char* refusal = file.Check())
	{
		SetAsideRefusedFile(path, "bindings file", refusal, "the default bindings stay in force");
	}
	else if (file.HoldsBindings())
	{
		file.ApplyTo(*this);
	}
	// The reader only borrows the bytes, so they are freed after its last use.
	delete[] bytes;
}
