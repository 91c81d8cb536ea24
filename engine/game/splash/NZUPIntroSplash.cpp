/*
 * Shows a logo quad whose brightness follows the elapsed time. Init builds the quad and passes it
 * this object, and SetParam answers for ModColor with the smoothed result of LogoFade.
 */
#include "NZUPIntroSplash.h"

#include "NMath.h"
#include "NMesh.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"
#include "SplashMeshes.h"

NZUPIntroSplash::NZUPIntroSplash()
{
	duration = IsQuickStart() ? 0.0f : 2.5f;
	blocksInput = true;
}

NZUPIntroSplash::~NZUPIntroSplash()
{
	DestroySplashMesh(quad);
}

void NZUPIntroSplash::Init()
{
	NDefaultSplashCinematic::Init();
	quad = CreateLogoQuad(this);
}

// In over the first 30 percent after 0.2 s, held, out over the last 30 percent.
float NZUPIntroSplash::LogoFade() const
{
	// With a duration of 2.5 the fade rises from 0.2 s to 0.95 s, holds until 1.75 s and reaches 0
	// at 2.5 s; at 2.125 s it is 0.5.
	const float t = elapsed;
	const float d = duration;
	if (t <= 0.2f)
		return 0.0f;
	if (t <= 0.3f * d + 0.2f)
		return (t - 0.2f) / (0.3f * d);
	if (t < d - 0.3f * d)
		return 1.0f;
	return (t - d) / ((d - 0.3f * d) - d);
}

bool NZUPIntroSplash::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString modColor("ModColor");
	if (mapping->name != modColor)
		return NShaderParamInformant::SetParam(mapping, pass, source);
	const float v = Smootherstep(LogoFade());
	mapping->SetVectorValue(NVec4(v, v, v, 1.0f));
	return true;
}

void NZUPIntroSplash::Deinit()
{
	NDefaultSplashCinematic::Deinit();
	DestroySplashMesh(quad);
}
