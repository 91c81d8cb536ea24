/*
 * Provides one shared object, created on first request, that answers input queries with fixed
 * values. The queries ignore their arguments, and saving or loading touches no file.
 */
#include "NControlConfig.h"

NControlConfig* NControlConfig::Instance = nullptr;

NControlConfig* NControlConfig::GetInstance()
{
	if (!Instance)
	{
		Instance = new NControlConfig();
	}
	return Instance;
}

NControlConfig::~NControlConfig()
{
	// Deleting the shared object clears the pointer, so the next GetInstance creates a new one;
	// deleting any other leaves it alone.
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

void NControlConfig::SetDefaultPrimaryDevice()
{
	primaryDevice = HLD_KeyboardMouse;
}

float NControlConfig::GetValue(NHashedString, NHashedString)
{
	return 0.0f;
}

bool NControlConfig::IsDown(NHashedString, NHashedString, float)
{
	return false;
}

bool NControlConfig::IsUp(NHashedString, NHashedString, float)
{
	return false;
}

bool NControlConfig::IsDownEdge(NHashedString, NHashedString, float)
{
	return false;
}

bool NControlConfig::IsUpEdge(NHashedString, NHashedString, float)
{
	return false;
}

bool NControlConfig::IsRepeating(NHashedString, NHashedString)
{
	return false;
}

void NControlConfig::SaveControlFile(const char*) {}

void NControlConfig::LoadControlFile(const char*) {}
