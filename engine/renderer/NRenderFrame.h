#pragma once

#include "NHashedString.h"
#include "NRenderViewport.h"
#include "NUtilVector.h"

class NRenderableInterface;
class NRenderer;
class NRenderGroup;
class NRenderPass;
class NRenderStage;
class NRenderTarget;
class NShader;
class NTechnique;
class NGLObjectTechnique;

// The renderer's render stages, passes and groups, found by interned name, and
// the frame walk that draws them. It owns every stage, pass and group; a pass or
// group that is destroyed is first taken out of the stages or passes listing it.
class NRenderFrame
{
public:
	static NRenderFrame* GetInstance();
	static NRenderFrame* Instance;

	NRenderFrame() = default;
	~NRenderFrame();
	NRenderFrame(const NRenderFrame&) = delete;
	NRenderFrame& operator=(const NRenderFrame&) = delete;

	// The first of that name, made and appended when there is none.
	NRenderStage* CreateRenderStage(NHashedString name);
	NRenderPass* CreateRenderPass(NHashedString name);
	NRenderGroup* CreateRenderGroup(NHashedString name);
	NRenderStage* GetRenderStage(NHashedString name) const;
	NRenderPass* GetRenderPass(NHashedString name) const;
	NRenderGroup* GetRenderGroup(NHashedString name) const;
	void DestroyRenderStage(NHashedString name);
	void DestroyRenderPass(NHashedString name);
	void DestroyRenderGroup(NHashedString name);
	void DestroyAllRenderStages();
	void DestroyAllRenderPasses();
	void DestroyAllRenderGroups();

	// Member name first, container name second; nothing when either is missing.
	void AddPassToRenderStage(NHashedString pass, NHashedString stage);
	void RemovePassFromRenderStage(NHashedString pass, NHashedString stage);
	void AddGroupToRenderPass(NHashedString group, NHashedString pass);
	void RemoveGroupFromRenderPass(NHashedString group, NHashedString pass);
	void AddRenderableToRenderGroup(NRenderableInterface* renderable, NHashedString group);
	void RemoveRenderableFromRenderGroup(NRenderableInterface* renderable, NHashedString group);
	void RemoveRenderableFromAll(NRenderableInterface* renderable);

	// Draws the stage of that name, or every pass in creation order when there is none.
	void RenderAll(NHashedString stage);
	void RenderAll_Inner(NHashedString stage);

	NUtilVector<NRenderStage*> renderStages;
	// In creation order: the default stage.
	NUtilVector<NRenderPass*> renderPasses;
	NUtilVector<NRenderGroup*> renderGroups;

private:
	// What the walk remembers for the length of one frame.
	struct Walk
	{
		NRenderer* renderer = nullptr;
		NUtilVector<NRenderTarget*> boundTargets;
		NRenderTarget* lastDefaultTarget = nullptr;
		NRenderViewport lastViewport;
		NHashedString passName;
		NShader* lastShader = nullptr;
		const void* lastTechnique = nullptr;
		NTechnique* lastTechniqueEntry = nullptr;
	};

	void DrawPass(Walk& walk, NRenderPass* pass, unsigned int index);
	static bool TargetsChanged(const Walk& walk, const NRenderPass* pass);
	static void BindTargets(Walk& walk, const NRenderPass* pass);
	static void BindDefaultTarget(NRenderer* renderer);
	static void ClearPass(NRenderer* renderer, const NRenderPass* pass);
	static void ApplyViewport(Walk& walk, const NRenderViewport& viewport);
	static void DumpTargets(NRenderer* renderer, const NUtilVector<NRenderTarget*>& targets);
	static void DumpTarget(NRenderer* renderer, NRenderTarget* target);
	static void DrawGroup(Walk& walk, NRenderGroup* group);
	static bool SelectTechnique(Walk& walk, NRenderableInterface* member);
	static unsigned int RunEnd(const Walk& walk, const NRenderGroup* group, unsigned int start);
	static void DrawRun(Walk& walk, const NRenderGroup* group, unsigned int start, unsigned int end);
	static void DrawMember(Walk& walk, NRenderableInterface* member, void*& lastMaterial,
	                       void*& lastRenderable);
};
