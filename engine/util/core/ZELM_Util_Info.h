#pragma once

// Build banner of the ZELM Util library.
class ZELM_Util_Info
{
public:
	static const char* GetConfigString();
};
