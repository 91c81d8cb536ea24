/*
 * Runs a timed intro from one clock, the elapsed time kept by the base cinematic. Init builds two
 * meshes and a camera and borrows the default pass's clear settings. Update then moves the camera
 * and starts the sound, while the materials, which defer to this object, pull matrices and fade
 * levels through SetParam. The camera must exist before Update or a matrix request, so Init comes
 * first; Deinit releases everything and gives the clear settings back.
 */
#include "NZUPIntroSplashShiny.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "M3DFile.h"
#include "NAudioMgr.h"
#include "NBaseGame.h"
#include "NMat4.h"
#include "NMath.h"
#include "NMesh.h"
#include "NRenderPass.h"
#include "NRenderer.h"
#include "NResSensCamera.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"
#include "SplashMeshes.h"
#include "ZUP_Mesh_Material.h"

namespace
{
const NHashedString& StingerName()
{
	static const NHashedString name("ZUP Stinger");
	return name;
}

// Both fades are clamped and eased, and set as grey levels.
void SetFade(NShaderParamMapping* mapping, float x)
{
	const float v = Smootherstep(std::clamp(x, 0.0f, 1.0f));
	mapping->SetVectorValue(NVec4(v, v, v, 1.0f));
}
} // namespace

NZUPIntroSplashShiny::NZUPIntroSplashShiny()
{
	duration = IsQuickStart() ? 0.0f : 4.5f;
	blocksInput = true;
}

NZUPIntroSplashShiny::~NZUPIntroSplashShiny()
{
	// Deinit leaves these pointers null, so after it these releases do nothing.
	DestroySplashMesh(quad);
	DestroySplashMesh(logoMesh);
	delete splashCamera;
}

void NZUPIntroSplashShiny::Init()
{
	NDefaultSplashCinematic::Init();
	NBaseGame* game = NBaseGame::GetRunningInstance();
	quad = CreateLogoQuad(this);
	logoMesh = new NMesh();
	LoadM3D("zup.m3d", *logoMesh);
	ShowSplashMesh(*logoMesh, new ZUP_Mesh_Material(), this, game->GetDefaultGroupName());
	if (NRenderPass* pass = NRenderer::GetInstance()->GetRenderPass(game->GetDefaultPassName()))
	{
		// The old values are read before they are overwritten, since Deinit can only put back what
		// was kept here.
		passClearFlag = pass->clearColorFlag;
		passClearColor = pass->clearColorValue;
		pass->clearColorFlag = true;
		pass->clearColorValue = NColor8(0, 0, 0, 255);
	}
	const float aspect = game->logicalAspect > 0.0f ? game->logicalAspect : 4.0f / 3.0f;
	splashCamera = new NResSensCamera(1.5707964f, aspect, 0.1f, 100.0f);
	splashCamera->setTargetAspectRatio(1.3333334f);
	splashCamera->useWorldUp = false;
	// The swing keeps the camera at the target's x, so an up vector along x stays perpendicular to
	// the view all the way round.
	splashCamera->setUp(NVec3(1.0f, 0.0f, 0.0f));
	splashCamera->setPos(NVec3(-0.425f, -0.0875f, LOGO_HALF_HEIGHT));
	splashCamera->setForward(NVec3(0.0f, 0.0f, -1.0f));
	NAudioMgr::GetInstance()->LoadSound("zup.wav", StingerName(), game->GetAudioGroupSFX(), false);
}

bool NZUPIntroSplashShiny::Update(float time, float delta)
{
	const bool more = NDefaultSplashCinematic::Update(time, delta);
	const float t = elapsed;
	if (t > 0.2f && !stingerPlayed)
	{
		stingerPlayed = true;
		NAudioMgr::GetInstance()->PlaySound(StingerName(), false);
	}
	// The camera swings over the x axis from behind the logo and dollies out while its view
	// narrows from 120 to 5 degrees.
	const float d = (duration - 0.25f) * 0.4f + 0.2f;
	// With a duration of 4.5, d is 1.9 and the move runs from 0.2 to 1.9 seconds. With a duration
	// of 0, d is 0.1 and both branches give 1, so the camera is at its final place from the start.
	const float e = t > d ? 1.0f : std::clamp((t - 0.2f) / (d - 0.2f), 0.0f, 1.0f);
	const float s = Smootherstep(e);
	const float fov = 120.0f - 115.0f * s;
	// Half the logo's height exactly fills half the view at this distance. The next line starts at
	// 31 percent of it, about 0.42 units at 120 degrees, and ends at all of it, about 54 units at
	// 5 degrees, within the far plane of 100.
	const float distance = LOGO_HALF_HEIGHT / std::tan(fov / 2.0f * DEGREES_TO_RADIANS);
	const float z = distance * (0.69f * s + 0.31f);
	const NVec3 target(-0.425f * s, -0.0875f * s, 0.0f);
	splashCamera->setFOV(fov);
	splashCamera->setPos(target + CreateRotationMatrixX(std::numbers::pi_v<float> * (1.0f - s)) *
	                                  NVec3(0.0f, 0.0f, z));
	splashCamera->lookAt(target);
	return more;
}

float NZUPIntroSplashShiny::MeshFade() const
{
	// With a duration of 4.5, a is 1.275 and b is 1.475: the value rises from 0 at 0.2 seconds to
	// 1 at 1.475, then falls to 0 at 2.75. Outside that span it is negative, which SetFade clamps
	// to black.
	const float t = elapsed;
	const float a = (duration - 0.25f) * 0.3f;
	const float b = a + 0.2f;
	return t <= b ? (t - 0.2f) / (b - 0.2f) : (t - (a + b)) / (b - (a + b));
}

float NZUPIntroSplashShiny::LogoFade() const
{
	// With a duration of 4.5 the rise runs from about 1.16 to 2.43 seconds, overlapping the mesh's
	// fall, and the fall from 3.175 to 4.45. Between them the value may exceed 1 until SetFade
	// clamps it.
	const float t = elapsed;
	const float a = (duration - 0.25f) * 0.3f;
	if (t <= 2.0f * a + 0.2f)
	{
		const float start = (duration - 0.25f) * 0.225f + 0.2f;
		return (t - start) / a;
	}
	const float end = duration - 0.05f;
	return t < end - a ? 1.0f : (t - end) / ((end - a) - end);
}

bool NZUPIntroSplashShiny::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                    NShaderParamInformant* source)
{
	static const NHashedString wvpMat("wvpMat");
	static const NHashedString worldMat("worldMat");
	static const NHashedString camPos("camPos");
	static const NHashedString meshModColor("MeshModColor");
	static const NHashedString modColor("ModColor");
	const NHashedString name = mapping->name;
	if (name == wvpMat)
		mapping->SetMatrixValue(splashCamera->getViewProjMatrix());
	else if (name == worldMat)
		mapping->SetMatrixValue(NMat4());
	else if (name == camPos)
		mapping->SetVectorValue(NVec4(splashCamera->pos.x, splashCamera->pos.y, splashCamera->pos.z, 0.0f));
	else if (name == meshModColor)
		SetFade(mapping, MeshFade());
	else if (name == modColor)
		SetFade(mapping, LogoFade());
	else
		return NShaderParamInformant::SetParam(mapping, pass, source);
	return true;
}

void NZUPIntroSplashShiny::Deinit()
{
	NDefaultSplashCinematic::Deinit();
	if (NAudioMgr::Instance)
	{
		NAudioMgr::Instance->UnloadSound(StingerName());
	}
	DestroySplashMesh(quad);
	DestroySplashMesh(logoMesh);
	delete splashCamera;
	splashCamera = nullptr;
	NBaseGame* game = NBaseGame::GetRunningInstance();
	NRenderPass* pass = game && NRenderer::Instance
	                        ? NRenderer::Instance->GetRenderPass(game->GetDefaultPassName())
	                        : nullptr;
	if (pass)
	{
		pass->clearColorFlag = passClearFlag;
		pass->clearColorValue = passClearColor;
	}
}
