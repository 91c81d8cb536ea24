/*
 * Answers the shader parameters shared by the materials derived from it. SetParam turns the
 * parameter's name into a Param index, then sets a texture name, a fixed vector or a fitted value
 * itself, or lets Tuning fetch the matching preference. Names outside the table go on to
 * NMaterial, as do the entries past the two textures while no game is running. The mask texture is
 * taken at construction and released at destruction under the same name.
 */
#include "CRTBaseMaterial.h"

#include "CompositeFrameName.h"
#include "HalcyraGame.h"
#include "MaterialTexture.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"
#include "ParamIndex.h"
#include "PictureFit.h"

namespace
{
const NHashedString& ScanlinesName()
{
	static const NHashedString name("Scanlines");
	return name;
}

// Each value indexes the same place in FindParam's names, so an entry inserted here needs its name
// at that position there. The two texture parameters must stay first, because SetParam tests param
// > SCANLINES_MAP to tell which ones need the game.
enum Param
{
	COMP_FRAME_MAP,
	SCANLINES_MAP,
	MASK_SCALE,
	MASK_OFFSET,
	OVERSCAN,
	DIMMING,
	SATURATION,
	REFLECTION,
	BARREL,
	SCANLINE_BRIGHTNESS,
	SCANLINE_OPACITY,
	DIFFUSE,
	SPECULAR,
	SPECULAR_POWER,
	FRESNEL,
	LIGHT_POSITION,
	UV_SCALAR,
	UV_OFFSET,
	PARAM_COUNT
};

int FindParam(NHashedString name)
{
	static const NHashedString names[PARAM_COUNT] = {NHashedString("compFrameMap"),
	                                                 NHashedString("scanlinesMap"),
	                                                 NHashedString("CRTMask_Scale"),
	                                                 NHashedString("CRTMask_Offset"),
	                                                 NHashedString("Tuning_Overscan"),
	                                                 NHashedString("Tuning_Dimming"),
	                                                 NHashedString("Tuning_Satur"),
	                                                 NHashedString("Tuning_ReflScalar"),
	                                                 NHashedString("Tuning_Barrel"),
	                                                 NHashedString("Tuning_Scanline_Brightness"),
	                                                 NHashedString("Tuning_Scanline_Opacity"),
	                                                 NHashedString("Tuning_Diff_Brightness"),
	                                                 NHashedString("Tuning_Spec_Brightness"),
	                                                 NHashedString("Tuning_Spec_Power"),
	                                                 NHashedString("Tuning_Fres_Brightness"),
	                                                 NHashedString("Tuning_LightPos"),
	                                                 NHashedString("UVScalar"),
	                                                 NHashedString("UVOffset")};
	return ParamIndex(names, name);
}

// The preference's float behind each parameter that passes one on as it is.
float Tuning(const HalcyraGame& game, int param)
{
	switch (param)
	{
	case DIMMING:
		return game.Dim;
	case SATURATION:
		return game.Sat;
	case REFLECTION:
		return game.Refl;
	case BARREL:
		return game.Barrel;
	case SCANLINE_BRIGHTNESS:
		return game.ScanBright;
	case SCANLINE_OPACITY:
		return game.ScanOpacity;
	case DIFFUSE:
		return game.DiffuseLight;
	case SPECULAR:
		return game.SpecularLight;
	case SPECULAR_POWER:
		return game.SpecularPower;
	// FRESNEL lands here, and so would a new parameter given no case of its own here or in
	// SetParam.
	default:
		return game.FresnelLight;
	}
}
} // namespace

CRTBaseMaterial::CRTBaseMaterial()
{
	UseTexture("scanlines_tall_crt_wide.dds", ScanlinesName());
}

CRTBaseMaterial::~CRTBaseMaterial()
{
	ReleaseTexture(ScanlinesName());
}

bool CRTBaseMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                               NShaderParamInformant* source)
{
	const int param = FindParam(mapping->name);
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	// The tunings are the game's.
	if (param < 0 || (!game && param > SCANLINES_MAP))
		return NMaterial::SetParam(mapping, pass, source);
	// From here on game can be null only for the two texture cases, so the other cases read it
	// directly.
	switch (param)
	{
	case COMP_FRAME_MAP:
		mapping->SetStringValue(CompositeFrameName(compositeFrameIndex));
		break;
	case SCANLINES_MAP:
		mapping->SetStringValue(ScanlinesName());
		break;
	case MASK_SCALE:
		mapping->SetVectorValue(NVec4(128.0f, 224.0f, 0.0f, 0.0f));
		break;
	case MASK_OFFSET:
		mapping->SetVectorValue(NVec4(0.0f, 0.0f, 0.0f, 0.0f));
		break;
	case OVERSCAN:
		mapping->SetFloatValue(PictureFit::OverscanScale(game->Overscan));
		break;
	case LIGHT_POSITION:
		// Both preferences are negated: LightPosX 2 and LightPosY 3 give (-10, -2, -3, 0).
		mapping->SetVectorValue(NVec4(-10.0f, -game->LightPosX, -game->LightPosY, 0.0f));
		break;
	case UV_SCALAR:
		// The scalar here and the offset below take the same pixel aspect, so that the two
		// describe one fit.
		mapping->SetVectorValue(PictureFit::GlassScalar(game->PixelAspectRatio));
		break;
	case UV_OFFSET:
		mapping->SetVectorValue(PictureFit::GlassOffset(game->PixelAspectRatio));
		break;
	default:
		mapping->SetFloatValue(Tuning(*game, param));
		break;
	}
	return true;
}
