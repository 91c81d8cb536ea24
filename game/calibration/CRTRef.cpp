/*
 * Makes the reference quad, hands the same pointer to the renderer's group and to the entity's own
 * component, and deletes it through that component at the end.
 */
#include "CRTRef.h"

#include "CRTRefQuad.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"

CRTRef::CRTRef()
{
	CRTRefQuad* quad = new CRTRefQuad();
	NRenderer::GetInstance()->AddRenderableToRenderGroup(quad, NHashedString("Debug Background Group"));
	AddComponent<NRenderableComponent>()->AddRenderable(quad, gNullStr);
}

CRTRef::~CRTRef()
{
	if (NRenderableComponent* renderables = GetComponent<NRenderableComponent>())
		renderables->DeleteRenderables();
}

NHashedString CRTRef::Name()
{
	static const NHashedString name("Debug Background Entity");
	return name;
}
