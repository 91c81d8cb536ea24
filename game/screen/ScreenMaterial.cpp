/*
 * Holds the effect of screen.fxo from construction to destruction, under one name shared by
 * UseEffect and ReleaseEffect, and offers each shader parameter to the camera before the CRT base.
 */
#include "ScreenMaterial.h"

#include "CameraParams.h"
#include "MaterialEffect.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("Screen Shader");
	return name;
}
} // namespace

ScreenMaterial::ScreenMaterial()
{
	UseEffect(*this, "screen.fxo", ShaderName(), NHashedString("Screen"));
}

ScreenMaterial::~ScreenMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

bool ScreenMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	// The base is asked only when CameraParams::Answer returns false.
	return CameraParams::Answer(mapping, true) || CRTBaseMaterial::SetParam(mapping, pass, source);
}
