/*
 * Places a blob shadow on the surface below an entity and hands its matrix to the shader. SetParam
 * takes the world matrix either fresh from GetWorldMat, which sweeps a probe downwards, or from
 * the cache of a static shadow, then applies the camera. SetStatic and UpdateStatic fill that
 * cache. The sweeps share one result list, so its contents last only until the next one.
 */
#include "NShadowComponent.h"

#include "NCamera.h"
#include "NCameraComponent.h"
#include "NCollisionPoint.h"
#include "NCollisionResult.h"
#include "NEntity.h"
#include "NGameOctree.h"
#include "NQuat.h"
#include "NRenderableInterface.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"

namespace
{
// Reused by every shadow and never shrunk.
NUtilVector<NCollisionResult>& ShadowResults()
{
	static NUtilVector<NCollisionResult> results;
	return results;
}

// The blob's axes: x and y in the surface, z along its normal.
NQuat SurfaceRotation(const NVec3& normal)
{
	// For level ground with normal (0, 0, 1), a is (0, 1, 0) and b is (1, 0, 0), so the rotation
	// is the identity.
	const NVec3 a = Normalize(Cross(normal, NVec3(1.0f, 0.0f, 0.0f)));
	const NVec3 b = Normalize(Cross(a, normal));
	return NQuat(CreateRotationMatrix(b, a, normal));
}
} // namespace

NShadowComponent::NShadowComponent() : probe(new NCollisionPoint()) {}

NShadowComponent::~NShadowComponent()
{
	if (blobRenderable != nullptr)
	{
		if (NRenderer::Instance != nullptr)
		{
			// Taken out of the renderer before deletion, so that no render group keeps a dangling
			// pointer.
			NRenderer::Instance->RemoveRenderableFromAll(blobRenderable);
		}
		delete blobRenderable;
	}
	delete probe;
}

NHashedString NShadowComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Shadow");
	return Tag;
}

void NShadowComponent::CollateSerialData(NDefFileNode&) {}

bool NShadowComponent::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                NShaderParamInformant* source)
{
	static const NHashedString WvpMat("wvpMat");
	if (mapping->name != WvpMat)
	{
		return NShaderParamInformant::SetParam(mapping, pass, source);
	}
	// A moving shadow sweeps the world at each request for this parameter; a static one skips that
	// but still follows the camera, which is applied afterwards.
	NMat4 matrix = isStatic ? cachedWorldMat : GetWorldMat();
	NCameraComponent* cameraComponent = Resolve<NCameraComponent>(this);
	if (cameraComponent != nullptr && cameraComponent->camera != nullptr)
	{
		matrix = matrix * cameraComponent->camera->getViewProjMatrix();
	}
	mapping->SetMatrixValue(matrix);
	return true;
}

NMat4 NShadowComponent::GetWorldMat()
{
	NUtilVector<NCollisionResult>& results = ShadowResults();
	results.noShrink = true;
	results.clear();
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(this);
	if (spatial == nullptr)
	{
		return NMat4();
	}
	const NVec3 from = spatial->renderState.position;
	NGameOctree* world = NGameOctree::GetInstance();
	NVec3 position = from;
	NQuat rotation;
	// A false return means the sweep was blocked, and the first result then gives the surface.
	// Otherwise the blob stays at the entity's own position with the default rotation.
	if (!world->Sweep(results, probe, from, from + NVec3(0.0f, 0.0f, -PROBE_DEPTH),
	                  NGameOctree::SWEEP_STOP_AT_FIRST_BLOCK, 0xFFFFFFFFu))
	{
		position = results[0].position;
		rotation = SurfaceRotation(results[0].normal);
	}
	position.z -= world->skinWidth;
	const NVec3& bodyScale = spatial->renderState.scale;
	const NVec3 blobScale(scale * bodyScale.x, scale * bodyScale.y, scale * bodyScale.z);
	// The rotation's rows are (b, a, n) for row vectors: the blob's own z lies along the normal.
	return CreateScaleMatrix(blobScale) * rotation.toMatrix(false) * CreateTranslationMatrix(position);
}

bool NShadowComponent::SetStatic(bool on)
{
	// Only the change from off to on fills the cache; switching on again keeps the old matrix, and
	// UpdateStatic is the way to refresh it after the entity moves.
	if (!isStatic && on)
	{
		cachedWorldMat = GetWorldMat();
	}
	isStatic = on;
	return on;
}

void NShadowComponent::UpdateStatic()
{
	if (isStatic)
	{
		cachedWorldMat = GetWorldMat();
	}
}
