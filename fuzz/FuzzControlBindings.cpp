// libFuzzer target: any bytes as "ControlBindings.bnd" must load without fault over the engine's
// controls and defaults, and the controls must tick on whatever was loaded. A refused file is set
// aside whole and leaves the defaults in force; a file that loads writes back and loads again to
// the same bytes.

#include "FuzzFiles.h"
#include "NBaseGame.h"
#include "NControlConfig.h"
#include "NFileHelpers.h"
#include "NStringMgr.h"

#include <cstdint>
#include <string>
#include <unistd.h>

namespace
{
// Saves the registry over the file and answers what was written.
std::string Rewrite(NControlConfig& registry, const std::string& path)
{
	if (!registry.SaveControlFile(path.c_str()))
	{
		__builtin_trap();
	}
	return FuzzFiles::Read(path);
}

// The engine's controls, made once, and the file of their defaults.
NControlConfig& Registry(std::string& defaults)
{
	NControlConfig* registry = NControlConfig::GetInstance();
	NBaseGame::GetInstance()->CreateControls();
	registry->ResetToDefaults();
	defaults = Rewrite(*registry, FuzzFiles::Write("Defaults.bnd", nullptr, 0));
	return *registry;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static std::string defaults;
	static NControlConfig& registry = Registry(defaults);
	const std::string path = FuzzFiles::Write("ControlBindings.bnd", data, size);
	const std::string bad = path + ".bad";
	registry.LoadControlFile(path.c_str());
	registry.Tick(1.0f / 64.0f, 1.0f, 1);
	registry.Tick(1.0f / 64.0f, 1.0f, 2);
	if (!FileExists(path.c_str()))
	{
		if (FuzzFiles::Read(bad) != std::string((const char*)data, size) || Rewrite(registry, path) != defaults)
		{
			__builtin_trap();
		}
		unlink(bad.c_str());
	}
	else
	{
		const std::string first = Rewrite(registry, path);
		registry.LoadControlFile(path.c_str());
		if (Rewrite(registry, path) != first)
		{
			__builtin_trap();
		}
	}
	// Log texts are scratch text, released once per frame in the engine.
	NStringMgr::GetInstance()->update();
	return 0;
}
