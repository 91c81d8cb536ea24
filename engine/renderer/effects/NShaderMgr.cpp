/*
 * Shares one NShader among all users of a name and counts them. loadShader raises the count;
 * unloadShader and free each lower it, and differ in what happens to the object when it runs out.
 * Two loads followed by one unload leave a count of 1 and the effect cached; a second unload
 * deletes it.
 */
#include "NShaderMgr.h"

#include "NShader.h"
#include "NUtilMapIter.h"

NShaderMgr* NShaderMgr::Instance = nullptr;

NShaderMgr* NShaderMgr::GetInstance()
{
	if (!Instance)
		Instance = new NShaderMgr();
	return Instance;
}

NShaderMgr::~NShaderMgr()
{
	freeAll();
}

NShader* NShaderMgr::loadShader(const char* file, NHashedString name)
{
	// Tested before the lookup, so a null file gives null even when the name is cached.
	if (!file)
		return nullptr;
	if (auto* node = shaders.find(name))
	{
		++node->entry.value.count;
		return node->entry.value.shader;
	}
	NRefCtdShader entry;
	entry.shader = new NShader(file, name);
	entry.count = 1;
	shaders.insert(entry, name);
	return entry.shader;
}

void NShaderMgr::unloadShader(NHashedString name)
{
	auto* node = shaders.find(name);
	if (!node)
		return;
	NRefCtdShader& entry = node->entry.value;
	// Runs on every unload, so remaining users also have their values cleared and must set them
	// again.
	entry.shader->ClearAllParams();
	if (--entry.count >= 1)
		return;
	// The entry is a reference into the map, so it has to be used before the remove.
	delete entry.shader;
	shaders.remove(name);
}

void NShaderMgr::free(NHashedString name)
{
	auto* node = shaders.find(name);
	if (!node)
		return;
	NRefCtdShader& entry = node->entry.value;
	if (--entry.count > 0)
		return;
	entry.shader->free();
	shaders.remove(name);
}

NShader* NShaderMgr::get(NHashedString name) const
{
	auto* node = shaders.find(name);
	return node ? node->entry.value.shader : nullptr;
}

bool NShaderMgr::isLoaded(NHashedString name) const
{
	return shaders.exists(name);
}

void NShaderMgr::OnLostDevice()
{
	for (NUtilMapIter<NRefCtdShader, NHashedString> it(shaders); it.isValid(); it.next())
		it.value().shader->OnLostDevice();
}

void NShaderMgr::OnResetDevice()
{
	for (NUtilMapIter<NRefCtdShader, NHashedString> it(shaders); it.isValid(); it.next())
		it.value().shader->OnResetDevice();
}

void NShaderMgr::ClearAllParams()
{
	for (NUtilMapIter<NRefCtdShader, NHashedString> it(shaders); it.isValid(); it.next())
		it.value().shader->ClearAllParams();
}

// Ignores the counts: pointers handed out earlier dangle afterwards.
void NShaderMgr::freeAll()
{
	for (NUtilMapIter<NRefCtdShader, NHashedString> it(shaders); it.isValid(); it.next())
		delete it.value().shader;
	shaders.clear();
}
