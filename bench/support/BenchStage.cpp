/*
 * Registers a named stage holding just the given passes, renders it between Begin and End, and
 * unregisters it on destruction.
 */
#include "BenchStage.h"

#include <GL/glew.h>

#include "NRenderer.h"

BenchStage::BenchStage(NHashedString stageName, std::initializer_list<NHashedString> passes) : name(stageName)
{
	NRenderer* renderer = NRenderer::GetInstance();
	renderer->CreateRenderStage(name);
	for (const NHashedString& pass : passes)
		renderer->AddPassToRenderStage(pass, name);
}

BenchStage::~BenchStage()
{
	// The renderer may be gone before this object is, and then no stage is left to destroy.
	if (NRenderer::Instance)
		NRenderer::Instance->DestroyRenderStage(name);
}

void BenchStage::Draw() const
{
	NRenderer* renderer = NRenderer::Instance;
	renderer->Begin();
	renderer->RenderAll(name);
	renderer->End();
	glFinish();
}
