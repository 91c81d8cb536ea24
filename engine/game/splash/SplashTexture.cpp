/*
 * Loads a splash picture under a shared name and releases it by that name; a material whose
 * picture fails is stripped of its techniques.
 */
#include "SplashTexture.h"

#include "NLogger.h"
#include "NMaterial.h"
#include "NRenderer.h"
#include "NStringMgr.h"
#include "NTexMgr.h"
#include "NTexture.h"

NTexture* UseSplashTexture(NMaterial& material, const char* file, NHashedString name)
{
	NTexture* texture = NRenderer::GetInstance()->loadTexture(file, name, nullptr);
	// An object alone is not enough: it needs a handle and a real size, because NZUPMaterial
	// divides by the height.
	if (texture && texture->handle && texture->width > 0 && texture->height > 0)
	{
		return texture;
	}
	// Without its picture the logo would show whatever texture was bound before it.
	NLogger::Log(Text("The texture %s could not be read; the splash goes on without it", file));
	material.defaultTechnique = nullptr;
	material.passTechniques.clear();
	return nullptr;
}

void ReleaseSplashTexture(NHashedString name)
{
	if (NTexMgr::Instance)
	{
		NTexMgr::Instance->unloadTexture(name);
	}
}
