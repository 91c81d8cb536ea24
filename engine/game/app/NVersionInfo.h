#pragma once

// The engine's build identification.
class NVersionInfo
{
public:
	// "EngineVersion" of section "Version" in the application's version file, 0 when absent.
	static int GetChangelistNumber();
	// The decimal number an entry of section "Version" in the application's version file starts
	// with; 0 when the entry or the file is missing or the number does not fit an int.
	static int GetVersionNumber(const char* key);
};
