// libFuzzer target: any bytes as "autosave.nsd" must load without fault; a file that loads must
// write back and load again to the same bytes, and a refused one must be set aside whole.

#include "FuzzFiles.h"
#include "NFileHelpers.h"
#include "NSerialResource.h"
#include "NStringMgr.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
// Saves the store over the file and answers what was written.
std::string Rewrite(NSerialResource& store, const std::string& path)
{
	if (!store.SaveToDisk(path.c_str()))
	{
		__builtin_trap();
	}
	return FuzzFiles::Read(path);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string path = FuzzFiles::Write("autosave.nsd", data, size);
	const std::string bad = path + ".bad";
	NSerialResource store;
	store.LoadFromDisk(path.c_str());
	if (!FileExists(path.c_str()))
	{
		// Refused: kept aside unchanged, and the store as empty as it writes.
		if (FuzzFiles::Read(bad) != std::string((const char*)data, size) || Rewrite(store, path).size() != 12)
		{
			__builtin_trap();
		}
		unlink(bad.c_str());
	}
	else
	{
		const std::string first = Rewrite(store, path);
		NSerialResource again;
		again.LoadFromDisk(path.c_str());
		if (!FileExists(path.c_str()) || Rewrite(again, path) != first)
		{
			__builtin_trap();
		}
	}
	// Log texts are scratch text, released once per frame in the engine.
	NStringMgr::GetInstance()->update();
	return 0;
}
