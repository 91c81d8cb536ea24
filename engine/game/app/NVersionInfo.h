#pragma once

// The engine's build identification.
class NVersionInfo
{
public:
	// "EngineVersion" of section "Version" in the application's version file, 0 when absent.
	static int GetChangelistNumber();
};
