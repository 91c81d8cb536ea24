#pragma once

#include <cstdint>

#include "NHashedString.h"
#include "NTextureFormat.h"
#include "NUtilMap.h"

class NRenderTarget;
class NTexture;

// The process-wide texture cache: every texture under its name with a count of the loads and
// makes not yet matched by an unload. A cached name only raises the count, whatever file or
// size is asked for.
class NTexMgr
{
public:
	class NRefCtdTexture
	{
	public:
		NTexture* texture = nullptr;
		int32_t count = 0;
	};

	NUtilMap<NRefCtdTexture, NHashedString> textures;

	static NTexMgr* Instance;
	static NTexMgr* GetInstance();

	// Null for a null file name.
	NTexture* loadTexture(const char* file, NHashedString name, const char* palette);
	NTexture* makeTexture(int width, int height, NTextureFormat format, NHashedString name, bool openLevels,
	                      bool extraFlag, bool cube);
	// A render target's texture; re-registering a name replaces the wrapper and keeps the count.
	bool registerRenderTargetTexture(void* handle, NHashedString name, NRenderTarget* target);
	// Deletes the texture when its count falls below 1.
	void unloadTexture(NHashedString name);
	// Frees the texture's GL texture when its count falls to 0, without deleting the object.
	void free(NHashedString name);
	NTexture* get(NHashedString name) const;
	bool isLoaded(NHashedString name) const;
	// Deletes every texture, in ascending name order, and empties the cache.
	void freeAll();
	void DoShutdownMessaging();

private:
	NTexture* add(NTexture* texture, NHashedString name);
	// The cached texture with its count raised; null for a name not cached.
	NTexture* addReference(NHashedString name);
	// Lowers the count; at 0 unlists the texture and hands it back, otherwise null.
	NTexture* dropReference(NHashedString name);
};
