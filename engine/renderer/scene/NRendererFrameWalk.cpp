/*
 * Draws one frame by walking the render passes with a Walk that remembers what is bound, so that
 * unchanged state is not set again. DrawPass binds targets, clears, sets the viewport and hands
 * each enabled group to DrawGroup. There the sorted members are cut into runs that share a
 * technique, and DrawRun draws a whole run once per technique pass. SelectTechnique must come
 * before RunEnd and DrawRun, because they work from the technique it made current.
 */
#include "NRenderer.h"

#include <GL/glew.h>

#include "NColor8.h"
#include "NImage.h"
#include "NMaterial.h"
#include "NMaterialInst.h"
#include "NPassTimes.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderStage.h"
#include "NRenderTarget.h"
#include "NRenderViewport.h"
#include "NRenderable.h"
#include "NRenderableInst.h"
#include "NShader.h"
#include "NStringMgr.h"
#include "NTechnique.h"

namespace
{
// The storage of the walk's bound targets, kept from frame to frame so that a warm walk allocates
// nothing; it never shrinks. Frames are drawn on the main thread alone.
NUtilVector<NRenderTarget*>& BoundTargetStorage()
{
	// One list serves every walk, so walks must not nest: a second one would overwrite the targets
	// the first remembers.
	static NUtilVector<NRenderTarget*> storage;
	storage.noShrink = true;
	return storage;
}

// What the walk remembers for the length of one frame.
struct Walk
{
	NRenderer* renderer = nullptr;
	// Empty when the frame starts.
	NUtilVector<NRenderTarget*>& boundTargets = BoundTargetStorage();
	NRenderTarget* lastDefaultTarget = nullptr;
	NRenderViewport lastViewport;
	NHashedString passName;
	NShader* lastShader = nullptr;
	const void* lastTechnique = nullptr;
	NTechnique* lastTechniqueEntry = nullptr;
};

// The integer part of a product rounded half up, as viewports are placed.
int Scaled(int size, float fraction)
{
	// A size of 1025 at 0.5 gives 512.5, which becomes 513.
	return static_cast<int>(static_cast<float>(size) * fraction + 0.5f);
}

NTechnique* TemplateTechnique(NRenderableInterface* member, NHashedString pass)
{
	NMaterialInterface* material = member->GetMaterial();
	NMaterial* materialTemplate = material ? material->GetTemplate() : nullptr;
	return materialTemplate ? materialTemplate->GetTechniqueForPass(pass) : nullptr;
}

// A hidden template hides all its instances. For a member that is itself a template, ri is null
// and the first two tests read the same object.
bool IsShown(NRenderableInterface* member, NRenderable* rt, NRenderableInst* ri)
{
	return member->visible && rt->visible && (!ri || ri->visible);
}

void BindDefaultTarget(NRenderer* renderer)
{
	if (renderer->defaultRenderTarget)
		renderer->defaultRenderTarget->setAsActiveTarget(0);
	else
		renderer->restoreBackBuffer();
}

bool TargetsChanged(const Walk& walk, const NRenderPass* pass)
{
	// Equal counts also keep the slot loop below inside both lists.
	if (pass->targets.count != walk.boundTargets.count)
		return true;
	for (unsigned int slot = 0; slot < pass->targets.count; ++slot)
	{
		if (pass->targets[slot] != walk.boundTargets[slot])
			return true;
	}
	// A switched default target counts as a change even for a pass with its own targets.
	return walk.renderer->defaultRenderTarget != walk.lastDefaultTarget;
}

// Re-binds only the slots whose target differs from the one bound there.
void BindTargets(Walk& walk, const NRenderPass* pass)
{
	const unsigned int wanted = pass->targets.count;
	const unsigned int bound = walk.boundTargets.count;
	const unsigned int slots = wanted > bound ? wanted : bound;
	for (unsigned int slot = 0; slot < slots; ++slot)
	{
		if (slot >= wanted)
		{
			// With no targets wanted and two bound, slot 0 goes back to the default target and
			// slot 1 does nothing. With none bound either, the loop does not run, so the default
			// target must already be bound.
			if (slot == 0)
				BindDefaultTarget(walk.renderer);
			continue;
		}
		NRenderTarget* target = pass->targets[slot];
		if (slot < bound && target == walk.boundTargets[slot])
			continue;
		if (target)
			target->setAsActiveTarget(static_cast<int>(slot));
	}
}

// The depth clear waits for a draw that tests depth: the engine's and the game's passes test none.
void ClearPass(NRenderer* renderer, const NRenderPass* pass)
{
	if (pass->clearColorFlag)
		renderer->clearColor(pass->clearColorValue);
	if (pass->clearDepthFlag)
		renderer->clearDepthWhenTested(pass->clearDepthValue);
}

// The viewport's y counts from the top of the target, GL's from the bottom.
void ApplyViewport(Walk& walk, const NRenderViewport& viewport)
{
	const int w = walk.renderer->targetWidth;
	const int h = walk.renderer->targetHeight;
	const int px = Scaled(w, viewport.x);
	const int pw = Scaled(w, viewport.width);
	const int ph = Scaled(h, viewport.height);
	const int py = Scaled(h, viewport.y);
	// On a target 600 high, y 0 and height 0.25 give ph 150 and py 0, so the GL origin is 450: the
	// top quarter.
	glViewport(px, h - ph - py, pw, ph);
	glDepthRange(viewport.minZ, viewport.maxZ);
	walk.lastViewport = viewport;
}

void DumpTarget(NRenderer* renderer, NRenderTarget* target)
{
	const int w = target->width;
	const int h = target->height;
	if (w <= 0 || h <= 0)
		return;
	NImage image;
	image.init(w, h, 3, -1);
	NUtilVector<NColor8> buffer;
	buffer.setSize(static_cast<unsigned int>(w * h));
	// Pixels the copy does not write stay opaque black.
	for (NColor8& pixel : buffer)
		pixel = NColor8(0, 0, 0, 255);
	// Four bytes per pixel, so a 2 by 2 target passes 16.
	target->CopyToBuffer(buffer.array, static_cast<unsigned int>(w * h * 4), NHashedString());
	// GL hands the rows over bottom row first.
	for (int row = 0; row < h; ++row)
	{
		// With four rows, row 0 of the buffer lands on image row 3.
		for (int x = 0; x < w; ++x)
			image.setPixel(x, h - 1 - row, buffer[static_cast<unsigned int>(row * w + x)]);
	}
	image.saveBMP(Text("RENDER_TARGET_OUTPUT_%04d.bmp", renderer->renderTargetDumpCounter));
	// Each dump gets its own number, so targets dumped in one frame do not overwrite each other.
	++renderer->renderTargetDumpCounter;
}

void DumpTargets(NRenderer* renderer, const NUtilVector<NRenderTarget*>& targets)
{
	for (NRenderTarget* target : targets)
	{
		if (target)
			DumpTarget(renderer, target);
	}
}

// Makes the member's effect and technique current unless they are already.
bool SelectTechnique(Walk& walk, NRenderableInterface* member)
{
	NMaterialInterface* material = member->GetMaterial();
	NTechnique* entry = material ? material->GetTechniqueForPass(walk.passName) : nullptr;
	// Visibility is not tested here, so a hidden member can still select the technique for its
	// run.
	if (!entry || !member->GetTemplate())
		return false;
	if (entry->shader != walk.lastShader)
	{
		walk.renderer->setShader(entry->shader);
		walk.lastShader = entry->shader;
		// A technique handle means something only within its effect, so a new effect forces the
		// technique to be set again.
		walk.lastTechnique = nullptr;
		walk.lastTechniqueEntry = nullptr;
	}
	if (entry->handle != walk.lastTechnique)
	{
		walk.renderer->setTechnique(entry->handle);
		walk.renderer->beginTechnique();
		walk.lastTechnique = entry->handle;
		walk.lastTechniqueEntry = entry;
	}
	return true;
}

// One past the last member whose material template draws with the current technique entry.
unsigned int RunEnd(const Walk& walk, const NRenderGroup* group, unsigned int start)
{
	const unsigned int count = group->renderables.count;
	// Searching from the back takes one comparison when the whole rest of the group shares the
	// entry. For entries A, A, B and start 0, B fails and the second A gives 2. Sorting has made
	// equal entries adjacent, which matters because everything from start to the result is drawn
	// with this technique. Both returns are greater than start, so DrawGroup always moves on.
	for (unsigned int m = count; m > start; --m)
	{
		if (TemplateTechnique(group->renderables[m - 1], walk.passName) == walk.lastTechniqueEntry)
			return m;
	}
	return count;
}

void DrawMember(Walk& walk, NRenderableInterface* member, void*& lastMaterial, void*& lastRenderable)
{
	NRenderable* rt = member->GetTemplate();
	NRenderableInst* ri = member->GetInstance();
	NMaterialInterface* material = member->GetMaterial();
	if (!rt || !material || !IsShown(member, rt, ri))
		return;
	NMaterial* mt = material->GetTemplate();
	NMaterialInst* mi = material->GetInstance();
	NShader* shader = walk.lastShader;
	void* techniquePass = walk.renderer->currentTechniquePass;
	bool assigned = false;
	// Members sorted by material template follow one another, so its parameters are assigned once
	// for all of them.
	if (mt != lastMaterial)
	{
		shader->AssignParams(EPS_MATERIAL, mt, walk.passName, assigned, techniquePass);
		lastMaterial = mt;
	}
	// Assigned for every member, because instances of one template can answer differently; without
	// an instance the template answers.
	shader->AssignParams(EPS_MATINST, mi ? static_cast<NMaterialInterface*>(mi) : mt, walk.passName, assigned,
	                     techniquePass);
	if (rt != lastRenderable)
	{
		shader->AssignParams(EPS_RENDERABLE, rt, walk.passName, assigned, techniquePass);
		lastRenderable = rt;
	}
	shader->AssignParams(EPS_RENDINST, ri ? static_cast<NRenderableInterface*>(ri) : rt, walk.passName,
	                     assigned, techniquePass);
	rt->RenderWith(walk.renderer, ri);
}

void DrawRun(Walk& walk, const NRenderGroup* group, unsigned int start, unsigned int end)
{
	NRenderer* renderer = walk.renderer;
	const unsigned int techniquePasses = renderer->techniquePassCount;
	// All members go through one technique pass before the next begins: three visible members and
	// two passes make six draws, not three pairs.
	for (unsigned int p = 0; p < techniquePasses; ++p)
	{
		renderer->beginPass(p);
		renderer->boundVertexBuffer = nullptr;
		// Starting from null makes each technique pass assign the template parameters again.
		void* lastMaterial = nullptr;
		void* lastRenderable = nullptr;
		for (unsigned int m = start; m < end; ++m)
			DrawMember(walk, group->renderables[m], lastMaterial, lastRenderable);
		renderer->endPass();
	}
}

void DrawGroup(Walk& walk, NRenderGroup* group)
{
	group->SortRenderableList(walk.passName);
	unsigned int start = 0;
	while (start < group->renderables.count)
	{
		// A member without a material, technique or template cannot be drawn.
		if (!SelectTechnique(walk, group->renderables[start]))
		{
			++start;
			continue;
		}
		const unsigned int end = RunEnd(walk, group, start);
		DrawRun(walk, group, start, end);
		start = end;
	}
}

void DrawPass(Walk& walk, NRenderPass* pass, unsigned int index)
{
	NRenderer* renderer = walk.renderer;
	// Set before the early returns and read by the technique lookups, which choose by pass name.
	walk.passName = pass->name;
	if (pass->callback)
		pass->callback(nullptr);
	if (pass->setsDefaultTarget)
	{
		renderer->defaultRenderTarget = pass->newDefaultTarget;
		// With no targets bound, the next pass without targets would find no slot to bind, so the
		// switch happens here. Otherwise BindTargets binds the new default once a pass needs it.
		if (walk.boundTargets.count == 0)
			BindDefaultTarget(renderer);
		return;
	}
	if (!pass->enabled)
		return;
	const bool changed = TargetsChanged(walk, pass);
	if (changed)
	{
		BindTargets(walk, pass);
		// The walk's list still holds the targets of the passes before, so they are dumped after
		// those passes have drawn.
		if (renderer->outputRenderTargets)
			DumpTargets(renderer, walk.boundTargets);
	}
	// Begin follows the binding and the early returns, so each Begin meets its End.
	if (renderer->passTimes)
		renderer->passTimes->Begin(pass->name, renderer->targetWidth, renderer->targetHeight);
	// Otherwise the pass draws over what the previous one left in the same targets.
	if (changed || index == 0 || pass->clearWhenSameTargets)
	{
		ClearPass(renderer, pass);
		// A copy of the pass's list in the kept storage.
		walk.boundTargets.setSize(pass->targets.count);
		for (unsigned int slot = 0; slot < pass->targets.count; ++slot)
			walk.boundTargets[slot] = pass->targets[slot];
		walk.lastDefaultTarget = renderer->defaultRenderTarget;
	}
	// The same fractions mean other pixels on a target of another size: a width of 0.5 is 400 of
	// 800 but 200 of 400.
	if (changed || pass->viewport != walk.lastViewport)
		ApplyViewport(walk, pass->viewport);
	for (NRenderGroup* group : pass->groups)
	{
		if (group->enabled)
			DrawGroup(walk, group);
	}
	if (renderer->passTimes)
		renderer->passTimes->End();
}
} // namespace

void NRenderer::RenderAll(NHashedString stage)
{
	clearDrawQueues = true;
	RenderAll_Inner(stage);
	// A request to dump the targets lasts for one frame.
	outputRenderTargets = false;
}

void NRenderer::RenderAll_Inner(NHashedString stageName)
{
	NRenderStage* stage = stageName != NHashedString() ? GetRenderStage(stageName) : nullptr;
	// An empty name, or a lookup that gives null, draws all the renderer's passes.
	const NUtilVector<NRenderPass*>& passes = stage ? stage->passes : renderPasses;
	Walk walk;
	walk.renderer = this;
	// The kept storage still lists the last frame's targets, and matching them would skip a
	// binding this frame needs.
	walk.boundTargets.setSize(0);
	if (passTimes)
		passTimes->BeginFrame();
	// BindTargets binds nothing when neither side has targets, so the first pass relies on this.
	BindDefaultTarget(this);
	for (unsigned int i = 0; i < passes.count; ++i)
		DrawPass(walk, passes[i], i);
}
