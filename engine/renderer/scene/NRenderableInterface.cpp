/*
 * Holds the visibility and material shared by templates and instances, and takes a dying
 * renderable out of the renderer's groups.
 */
#include "NRenderableInterface.h"

#include "NMaterialInterface.h"
#include "NRenderer.h"

NRenderableInterface::NRenderableInterface(const NRenderableInterface& other) : NShaderParamInformant(other)
{
	CopyFrom(other);
}

NRenderableInterface& NRenderableInterface::operator=(const NRenderableInterface& other)
{
	if (&other != this)
	{
		Deinitialize();
		CopyFrom(other);
	}
	return *this;
}

NRenderableInterface::~NRenderableInterface()
{
	// A group must never list a renderable that is gone.
	if (NRenderer::Instance)
		NRenderer::Instance->RemoveRenderableFromAll(this);
	Deinitialize();
}

void NRenderableInterface::FlushParams()
{
	if (material)
		material->FlushParams();
}

void NRenderableInterface::Deinitialize()
{
	// The material is not owned, so it is only forgotten here.
	visible = true;
	material = nullptr;
}

// The serial is not copied: render groups sort by it, and each object keeps its own.
void NRenderableInterface::CopyFrom(const NRenderableInterface& other)
{
	visible = other.visible;
	material = other.material;
}
