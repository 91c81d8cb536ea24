#pragma once

// Build tag of the game, the counterpart of the engine libraries' banners.
class Halcyra_Info
{
public:
	static const char* GetConfigString();
};
