#pragma once

// Build banner of the ZELM Game library.
class ZELM_Game_Info
{
public:
	static const char* GetConfigString();
};
