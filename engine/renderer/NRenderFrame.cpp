/*
 * Keeps the stages, passes and groups of a frame and links them by name. Stages list passes,
 * passes list groups and groups list renderables, all through plain pointers. Three templates do
 * the finding, creating and removing for all three kinds. Destroying a pass or group therefore has
 * to clear the links to it before the memory goes.
 */
#include "NRenderFrame.h"

#include "NPointerList.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderStage.h"

NRenderFrame* NRenderFrame::Instance = nullptr;

namespace
{
// Linear search in list order, so with duplicate names the oldest entry wins.
template <typename T> T* FindNamed(const NUtilVector<T*>& list, NHashedString name)
{
	for (T* item : list)
	{
		if (item->name == name)
			return item;
	}
	return nullptr;
}

// Asking twice for one name returns the same object, so callers can share it without checking
// first.
template <typename T> T* CreateNamed(NUtilVector<T*>& list, NHashedString name)
{
	if (T* found = FindNamed(list, name))
		return found;
	T* made = new T(name);
	list.push(made);
	return made;
}

// Takes the first of that name out of the list; null when there is none.
template <typename T> T* TakeNamed(NUtilVector<T*>& list, NHashedString name)
{
	// The caller takes over ownership of the returned object.
	T* found = FindNamed(list, name);
	if (found)
		ListRemoveFirst(list, found);
	return found;
}
} // namespace

NRenderFrame* NRenderFrame::GetInstance()
{
	// Created on first use and without a lock, so first calls must not race.
	if (!Instance)
		Instance = new NRenderFrame();
	return Instance;
}

NRenderFrame::~NRenderFrame()
{
	// Passes go while the stages listing them still exist. Each step also empties its own list, so
	// the group step finds no deleted pass to walk.
	DestroyAllRenderPasses();
	DestroyAllRenderGroups();
	DestroyAllRenderStages();
	// Clearing the pointer lets a later GetInstance build a new frame instead of returning a
	// deleted one.
	if (Instance == this)
		Instance = nullptr;
}

NRenderStage* NRenderFrame::CreateRenderStage(NHashedString name)
{
	return CreateNamed(renderStages, name);
}

NRenderPass* NRenderFrame::CreateRenderPass(NHashedString name)
{
	return CreateNamed(renderPasses, name);
}

NRenderGroup* NRenderFrame::CreateRenderGroup(NHashedString name)
{
	return CreateNamed(renderGroups, name);
}

NRenderStage* NRenderFrame::GetRenderStage(NHashedString name) const
{
	return FindNamed(renderStages, name);
}

NRenderPass* NRenderFrame::GetRenderPass(NHashedString name) const
{
	return FindNamed(renderPasses, name);
}

NRenderGroup* NRenderFrame::GetRenderGroup(NHashedString name) const
{
	return FindNamed(renderGroups, name);
}

void NRenderFrame::DestroyRenderStage(NHashedString name)
{
	// No list here refers to stages, so there is nothing to unlink; an unknown name deletes null,
	// which does nothing.
	delete TakeNamed(renderStages, name);
}

void NRenderFrame::DestroyRenderPass(NHashedString name)
{
	NRenderPass* pass = TakeNamed(renderPasses, name);
	if (!pass)
		return;
	// Any stage may list the pass, so all are asked before the delete; otherwise one could keep a
	// dangling pointer.
	for (NRenderStage* stage : renderStages)
		stage->RemovePass(pass);
	delete pass;
}

void NRenderFrame::DestroyRenderGroup(NHashedString name)
{
	NRenderGroup* group = TakeNamed(renderGroups, name);
	if (!group)
		return;
	for (NRenderPass* pass : renderPasses)
		pass->RemoveGroup(group);
	delete group;
}

void NRenderFrame::DestroyAllRenderStages()
{
	for (NRenderStage* stage : renderStages)
		delete stage;
	renderStages.clear();
}

void NRenderFrame::DestroyAllRenderPasses()
{
	// Every pass is about to go, so emptying the lists whole replaces removing passes one by one.
	for (NRenderStage* stage : renderStages)
		stage->passes.clear();
	for (NRenderPass* pass : renderPasses)
		delete pass;
	renderPasses.clear();
}

void NRenderFrame::DestroyAllRenderGroups()
{
	// The passes survive this call, so they must not keep pointers to deleted groups.
	for (NRenderPass* pass : renderPasses)
		pass->groups.clear();
	for (NRenderGroup* group : renderGroups)
		delete group;
	renderGroups.clear();
}

void NRenderFrame::AddPassToRenderStage(NHashedString passName, NHashedString stageName)
{
	// Lookup only: a misspelt name links nothing and creates nothing.
	NRenderPass* pass = GetRenderPass(passName);
	NRenderStage* stage = GetRenderStage(stageName);
	if (pass && stage)
		stage->AddPass(pass);
}

void NRenderFrame::RemovePassFromRenderStage(NHashedString passName, NHashedString stageName)
{
	NRenderPass* pass = GetRenderPass(passName);
	NRenderStage* stage = GetRenderStage(stageName);
	if (pass && stage)
		stage->RemovePass(pass);
}

void NRenderFrame::AddGroupToRenderPass(NHashedString groupName, NHashedString passName)
{
	NRenderGroup* group = GetRenderGroup(groupName);
	NRenderPass* pass = GetRenderPass(passName);
	if (group && pass)
		pass->AddGroup(group);
}

void NRenderFrame::RemoveGroupFromRenderPass(NHashedString groupName, NHashedString passName)
{
	NRenderGroup* group = GetRenderGroup(groupName);
	NRenderPass* pass = GetRenderPass(passName);
	if (group && pass)
		pass->RemoveGroup(group);
}

void NRenderFrame::AddRenderableToRenderGroup(NRenderableInterface* renderable, NHashedString groupName)
{
	if (NRenderGroup* group = GetRenderGroup(groupName))
		group->AddRenderable(renderable);
}

void NRenderFrame::RemoveRenderableFromRenderGroup(NRenderableInterface* renderable, NHashedString groupName)
{
	if (NRenderGroup* group = GetRenderGroup(groupName))
		group->RemoveRenderable(renderable);
}

void NRenderFrame::RemoveRenderableFromAll(NRenderableInterface* renderable)
{
	// A renderable can sit in several groups, so the search does not stop at the first. The
	// renderable itself is not deleted here.
	for (NRenderGroup* group : renderGroups)
		group->RemoveRenderable(renderable);
}
