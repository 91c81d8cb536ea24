#pragma once

// Build banner of the ZELM Audio library.
class ZELM_Audio_Info
{
public:
	static const char* GetConfigString();
};
