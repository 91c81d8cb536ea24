/*
 * Keeps the renderer's named stages, passes and groups in three lists and links them: stages hold
 * passes, passes hold groups, groups hold renderables. The lists own the objects, while the links
 * between levels are plain pointers to the same objects. Lookup, creation and removal share three
 * templates, and creation looks the name up first, so a name stays unique within its list.
 * Deleting a pass or group has to take its pointer out of the level above. Apart from creation, a
 * call with an unknown name does nothing or returns null.
 */
#include "NRenderer.h"

#include "NPointerList.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderStage.h"

namespace
{
template <typename T> T* FindNamed(const NUtilVector<T*>& list, NHashedString name)
{
	for (T* item : list)
	{
		if (item->name == name)
			return item;
	}
	return nullptr;
}

template <typename T> T* CreateNamed(NUtilVector<T*>& list, NHashedString name)
{
	// Asking for a name that exists hands back the old object, so creating "Main" twice yields one
	// object and one list entry.
	if (T* found = FindNamed(list, name))
		return found;
	T* made = new T(name);
	list.push(made);
	return made;
}

// Takes the first of that name out of the list; null when there is none.
template <typename T> T* TakeNamed(NUtilVector<T*>& list, NHashedString name)
{
	T* found = FindNamed(list, name);
	if (found)
		ListRemoveFirst(list, found);
	return found;
}
} // namespace

NRenderStage* NRenderer::CreateRenderStage(NHashedString name)
{
	return CreateNamed(renderStages, name);
}

NRenderPass* NRenderer::CreateRenderPass(NHashedString name)
{
	return CreateNamed(renderPasses, name);
}

NRenderGroup* NRenderer::CreateRenderGroup(NHashedString name)
{
	return CreateNamed(renderGroups, name);
}

NRenderStage* NRenderer::GetRenderStage(NHashedString name) const
{
	return FindNamed(renderStages, name);
}

NRenderPass* NRenderer::GetRenderPass(NHashedString name) const
{
	return FindNamed(renderPasses, name);
}

NRenderGroup* NRenderer::GetRenderGroup(NHashedString name) const
{
	return FindNamed(renderGroups, name);
}

void NRenderer::DestroyRenderStage(NHashedString name)
{
	// Neither passes nor groups are told about stages here, so there is nothing to unlink, and
	// deleting null for an unknown name does nothing.
	delete TakeNamed(renderStages, name);
}

void NRenderer::DestroyRenderPass(NHashedString name)
{
	NRenderPass* pass = TakeNamed(renderPasses, name);
	if (!pass)
		return;
	// More than one stage may hold the pass, so each drops its pointer before the delete;
	// otherwise a stage would keep a dangling one.
	for (NRenderStage* stage : renderStages)
		stage->RemovePass(pass);
	delete pass;
}

void NRenderer::DestroyRenderGroup(NHashedString name)
{
	NRenderGroup* group = TakeNamed(renderGroups, name);
	if (!group)
		return;
	for (NRenderPass* pass : renderPasses)
		pass->RemoveGroup(group);
	delete group;
}

void NRenderer::DestroyAllRenderStages()
{
	for (NRenderStage* stage : renderStages)
		delete stage;
	renderStages.clear();
}

void NRenderer::DestroyAllRenderPasses()
{
	// The stages outlive the passes here, so their pointers go first; clearing whole lists spares
	// a search per pass.
	for (NRenderStage* stage : renderStages)
		stage->passes.clear();
	for (NRenderPass* pass : renderPasses)
		delete pass;
	renderPasses.clear();
}

void NRenderer::DestroyAllRenderGroups()
{
	for (NRenderPass* pass : renderPasses)
		pass->groups.clear();
	for (NRenderGroup* group : renderGroups)
		delete group;
	renderGroups.clear();
}

void NRenderer::AddPassToRenderStage(NHashedString passName, NHashedString stageName)
{
	NRenderPass* pass = GetRenderPass(passName);
	NRenderStage* stage = GetRenderStage(stageName);
	if (pass && stage)
		stage->AddPass(pass);
}

void NRenderer::RemovePassFromRenderStage(NHashedString passName, NHashedString stageName)
{
	NRenderPass* pass = GetRenderPass(passName);
	NRenderStage* stage = GetRenderStage(stageName);
	if (pass && stage)
		stage->RemovePass(pass);
}

void NRenderer::AddGroupToRenderPass(NHashedString groupName, NHashedString passName)
{
	NRenderGroup* group = GetRenderGroup(groupName);
	NRenderPass* pass = GetRenderPass(passName);
	if (group && pass)
		pass->AddGroup(group);
}

void NRenderer::RemoveGroupFromRenderPass(NHashedString groupName, NHashedString passName)
{
	NRenderGroup* group = GetRenderGroup(groupName);
	NRenderPass* pass = GetRenderPass(passName);
	if (group && pass)
		pass->RemoveGroup(group);
}

void NRenderer::AddRenderableToRenderGroup(NRenderableInterface* renderable, NHashedString groupName)
{
	if (NRenderGroup* group = GetRenderGroup(groupName))
		group->AddRenderable(renderable);
}

void NRenderer::RemoveRenderableFromRenderGroup(NRenderableInterface* renderable, NHashedString groupName)
{
	if (NRenderGroup* group = GetRenderGroup(groupName))
		group->RemoveRenderable(renderable);
}

void NRenderer::RemoveRenderableFromAll(NRenderableInterface* renderable)
{
	// The caller needn't know which groups hold the renderable; the object itself isn't deleted
	// here.
	for (NRenderGroup* group : renderGroups)
		group->RemoveRenderable(renderable);
}
