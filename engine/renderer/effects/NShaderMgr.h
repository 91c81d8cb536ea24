#pragma once

#include <cstdint>

#include "NHashedString.h"
#include "NUtilMap.h"

class NShader;

// The process-wide cache of effects by name, each with a count of its users. The
// file matters only when an effect is first created under its name.
class NShaderMgr
{
public:
	class NRefCtdShader
	{
	public:
		NShader* shader = nullptr;
		int32_t count = 0;
	};

	static NShaderMgr* GetInstance();
	static NShaderMgr* Instance;

	NShaderMgr() = default;
	~NShaderMgr();
	NShaderMgr(const NShaderMgr&) = delete;
	NShaderMgr& operator=(const NShaderMgr&) = delete;

	// The cached effect with its count raised, or a new one compiled from the file;
	// null for a null file.
	NShader* loadShader(const char* file, NHashedString name);
	// Clears the effect's parameter values, lowers its count and deletes it below 1.
	void unloadShader(NHashedString name);
	// Lowers the count and, at 0 or less, releases the effect's GL objects without
	// deleting the object.
	void free(NHashedString name);
	NShader* get(NHashedString name) const;
	bool isLoaded(NHashedString name) const;
	// Each over every cached effect in ascending name order.
	void OnLostDevice();
	void OnResetDevice();
	void ClearAllParams();
	void freeAll();
	void DoShutdownMessaging() {}

	NUtilMap<NRefCtdShader, NHashedString> shaders;
};
