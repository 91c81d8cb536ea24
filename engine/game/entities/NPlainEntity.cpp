/*
 * Feeds shaders the transforms of one entity and keeps its renderables linked to it. The
 * constructor adds the components that the ticks, SetParam and the destructor later fetch, so
 * these must stay attached. AddRenderable links each renderable to the entity in both directions,
 * and the destructor undoes both links.
 */
#include "NPlainEntity.h"

#include "NBaseGame.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"
#include "NStringMgr.h"
#include "NUtilMapIter.h"

int NPlainEntity::PlainEntityRenderableNum = 0;

NPlainEntity::NPlainEntity()
{
	AddComponent<NRenderableComponent>();
	NBaseGame* game = NBaseGame::GetInstance();
	// Without a game instance the camera component is still added, holding a null camera.
	AddComponent<NCameraComponent>()->camera = game ? game->GetCamera() : nullptr;
	AddComponent<NSpatialComponent>();
}

NPlainEntity::~NPlainEntity()
{
	NRenderableComponent* renderables = GetComponent<NRenderableComponent>();
	for (NUtilMapIter<NRenderableInterface*, NHashedString> it(renderables->renderables); it.isValid(); it.next())
	{
		// A renderable that has since been given another informant keeps it.
		if (it.value()->deferredSPI == this)
		{
			it.value()->SetDeferredSPI(nullptr);
		}
	}
	// Runs in this body because the component itself goes later, with the entity base.
	renderables->RemoveRenderables();
}

void NPlainEntity::AddRenderable(NRenderableInterface* renderable, NMaterialInterface* material, NHashedString group)
{
	// Each call overwrites the field, so it holds the group of the latest renderable only.
	renderGroup = group;
	renderable->SetDeferredSPI(this);
	if (material != nullptr)
	{
		renderable->material = material;
	}
	NRenderer::GetInstance()->AddRenderableToRenderGroup(renderable, renderGroup);
	GetComponent<NRenderableComponent>()->AddRenderable(renderable,
	                                                    NHashedString(Text("__PLAIN_%d", PlainEntityRenderableNum)));
	// Never counted down, so a name is not reused after its entity is gone: the first is
	// "__PLAIN_0", the next "__PLAIN_1".
	++PlainEntityRenderableNum;
}

void NPlainEntity::Tick_CalcUpdate(float, unsigned char) {}

void NPlainEntity::Tick_CommitUpdate(float time, unsigned char group)
{
	NSpatialComponent* spatial = GetComponent<NSpatialComponent>();
	if (group & NTickGroup_Game)
	{
		spatial->Integrate(time);
	}
	NBaseGame* game = NBaseGame::GetInstance();
	if ((group & NTickGroup_Render) && game != nullptr)
	{
		// When both group bits are set, the step has been integrated before this interpolation.
		spatial->Interpolate(game->interpolationAlpha);
	}
}

bool NPlainEntity::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString WorldMat("worldMat");
	static const NHashedString WvpMat("wvpMat");
	if (mapping->name == WorldMat)
	{
		mapping->SetMatrixValue(GetComponent<NSpatialComponent>()->GetWorldMatrix());
		return true;
	}
	if (mapping->name == WvpMat)
	{
		NBaseGame* game = NBaseGame::GetInstance();
		NCamera* camera = game ? game->GetCameraForPass(pass) : nullptr;
		// With no camera for the pass, a default-constructed matrix stands in for the view
		// projection.
		const NMat4 viewProj = camera ? camera->getViewProjMatrix() : NMat4();
		mapping->SetMatrixValue(GetComponent<NSpatialComponent>()->GetWorldMatrix() * viewProj);
		return true;
	}
	return NShaderParamInformant::SetParam(mapping, pass, source);
}
