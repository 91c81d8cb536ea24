#pragma once

// Build banner of the ZELM Renderer library.
class ZELM_Renderer_Info
{
public:
	static const char* GetConfigString();
};
