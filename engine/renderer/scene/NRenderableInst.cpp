/*
 * Ties an instance to its template: assignment, SetTemplate and destruction release the old
 * template through Deinitialize before the link changes or ends.
 */
#include "NRenderableInst.h"

#include "NRenderable.h"

NRenderableInst::NRenderableInst(const NRenderableInst& other) : NRenderableInterface()
{
	CopyFrom(other);
}

NRenderableInst& NRenderableInst::operator=(const NRenderableInst& other)
{
	if (&other != this)
	{
		Deinitialize();
		CopyFrom(other);
	}
	return *this;
}

NRenderableInst::~NRenderableInst()
{
	Deinitialize();
}

NMaterialInterface* NRenderableInst::GetMaterial() const
{
	// The template is asked at each call, so a new template material reaches instances without
	// their own at once.
	if (material)
		return material;
	return renderableTemplate ? renderableTemplate->GetMaterial() : nullptr;
}

void NRenderableInst::SetTemplate(NRenderable* t)
{
	Deinitialize();
	if (t)
		t->AddInstance(this);
}

void NRenderableInst::Deinitialize()
{
	// A template deleted first has already cleared this link.
	if (!renderableTemplate)
		return;
	renderableTemplate->ReleaseInstance(this);
	renderableTemplate = nullptr;
}

void NRenderableInst::CopyFrom(const NRenderableInst& other)
{
	if (other.renderableTemplate)
		other.renderableTemplate->AddInstance(this);
}
