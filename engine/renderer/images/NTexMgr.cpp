/*
 * Shares textures by name and counts their users. A load or make first tries addReference and
 * builds a texture only on a miss, starting at a count of 1. unloadTexture and free both go
 * through dropReference, which hands the texture back when the last user leaves, so each load or
 * make needs one matching release.
 */
#include "NTexMgr.h"

#include "NTexture.h"

NTexMgr* NTexMgr::Instance = nullptr;

NTexMgr* NTexMgr::GetInstance()
{
	if (!Instance)
		Instance = new NTexMgr();
	return Instance;
}

NTexture* NTexMgr::add(NTexture* texture, NHashedString name)
{
	NRefCtdTexture entry;
	entry.texture = texture;
	entry.count = 1;
	textures.insert(entry, name);
	return texture;
}

NTexture* NTexMgr::addReference(NHashedString name)
{
	auto* node = textures.find(name);
	if (!node)
		return nullptr;
	++node->entry.value.count;
	return node->entry.value.texture;
}

NTexture* NTexMgr::dropReference(NHashedString name)
{
	auto* node = textures.find(name);
	// A count of 2 drops to 1 and yields null; a count of 1 drops to 0 and goes on to unlist the
	// texture.
	if (!node || --node->entry.value.count > 0)
		return nullptr;
	// Read out first, since remove takes the node away.
	NTexture* texture = node->entry.value.texture;
	textures.remove(name);
	return texture;
}

NTexture* NTexMgr::loadTexture(const char* file, NHashedString name, const char* palette)
{
	if (!file)
		return nullptr;
	if (NTexture* cached = addReference(name))
		return cached;
	return add(new NTexture(file, name, palette), name);
}

NTexture* NTexMgr::makeTexture(int width, int height, NTextureFormat format, NHashedString name,
                               bool openLevels, bool extraFlag, bool cube)
{
	if (NTexture* cached = addReference(name))
		return cached;
	return add(new NTexture(width, height, format, name, openLevels, extraFlag, cube), name);
}

bool NTexMgr::registerRenderTargetTexture(void* handle, NHashedString name, NRenderTarget* target)
{
	if (auto* node = textures.find(name))
	{
		// Deleting a render target's wrapper leaves its GL texture alone. Pointers to the old
		// wrapper end here, so holders must look the name up again.
		delete node->entry.value.texture;
		node->entry.value.texture = new NTexture(handle, name, target);
		return true;
	}
	add(new NTexture(handle, name, target), name);
	return true;
}

void NTexMgr::unloadTexture(NHashedString name)
{
	// Deleting null does nothing, which covers both an unknown name and a texture still in use.
	delete dropReference(name);
}

void NTexMgr::free(NHashedString name)
{
	if (NTexture* texture = dropReference(name))
		texture->free();
}

NTexture* NTexMgr::get(NHashedString name) const
{
	auto* node = textures.find(name);
	return node ? node->entry.value.texture : nullptr;
}

bool NTexMgr::isLoaded(NHashedString name) const
{
	return textures.exists(name);
}

void NTexMgr::freeAll()
{
	// Counts are ignored. The nodes stay in place until clear, so the walk can go on past deleted
	// textures.
	for (auto* node = textures.first(); node; node = node->next())
		delete node->entry.value.texture;
	textures.clear();
}

void NTexMgr::DoShutdownMessaging() {}
