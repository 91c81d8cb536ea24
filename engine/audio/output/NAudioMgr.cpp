#include "NAudioMgr.h"

#include "NSoundGroup.h"

NAudioMgr* NAudioMgr::Instance = nullptr;

NAudioMgr::NAudioMgr() {}

NAudioMgr::~NAudioMgr()
{
	DestroyAllSoundGroups();
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

NAudioMgr* NAudioMgr::GetInstance()
{
	if (!Instance)
	{
		Instance = new NAudioMgr();
	}
	return Instance;
}

void NAudioMgr::init(SDL_Window*, NUtilVector<NHashedString>&) {}

void NAudioMgr::postinit() {}

void NAudioMgr::Update() {}

void NAudioMgr::StopAllSounds() {}

void NAudioMgr::UnloadAllSounds()
{
	soundRefCounts.clear();
}

void NAudioMgr::ShutDownStreamingSounds() {}

void NAudioMgr::SetMasterVolume(float volume)
{
	masterVolume = volume;
}

NSoundGroup* NAudioMgr::CreateSoundGroup(NHashedString name)
{
	NSoundGroup* group = new NSoundGroup();
	if (auto* old = soundGroups.find(name))
	{
		delete old->entry.value;
	}
	soundGroups.insert(group, name);
	return group;
}

NSoundGroup* NAudioMgr::GetSoundGroup(NHashedString name)
{
	auto* node = soundGroups.find(name);
	return node ? node->entry.value : nullptr;
}

NAudioInterface* NAudioMgr::LoadSound(const char*, NHashedString name, NHashedString group, bool)
{
	const bool known = soundRefCounts.exists(name);
	++soundRefCounts[name];
	if (!known && group != gNullStr && !GetSoundGroup(group))
	{
		CreateSoundGroup(group);
	}
	return nullptr;
}

void NAudioMgr::UnloadSound(NHashedString name)
{
	auto* node = soundRefCounts.find(name);
	if (node && --node->entry.value == 0)
	{
		soundRefCounts.remove(name);
	}
}

int NAudioMgr::GetSoundRefCount(NHashedString name) const
{
	return soundRefCounts[name];
}

NAudioInterface* NAudioMgr::PlaySound(NHashedString, bool)
{
	return nullptr;
}

void NAudioMgr::DestroyAllSoundGroups()
{
	for (auto* node = soundGroups.first(); node; node = node->next())
	{
		delete node->entry.value;
	}
	soundGroups.clear();
}
