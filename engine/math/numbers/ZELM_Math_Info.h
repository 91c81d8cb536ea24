#pragma once

// Build banner of the ZELM Math library.
class ZELM_Math_Info
{
public:
	static const char* GetConfigString();
};
