#include "CompositeMaterial.h"

#include "CameraParams.h"
#include "CompositeFrameName.h"
#include "HalcyraGame.h"
#include "MaterialEffect.h"
#include "MaterialTexture.h"
#include "NMenuMgr.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"
#include "ParamIndex.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("Composite Shader");
	return name;
}

const NHashedString& HackTexture()
{
	static const NHashedString name("NTSCHackTex");
	return name;
}

enum Param
{
	CUR_FRAME_MAP,
	PREV_FRAME_MAP,
	SHARP,
	PERSISTENCE,
	BLEED,
	NTSC_AMOUNT,
	HACK_TEX,
	NTSC_LERP,
	PARAM_COUNT
};

int FindParam(NHashedString name)
{
	static const NHashedString names[PARAM_COUNT] = {
	    NHashedString("curFrameMap"),        NHashedString("prevFrameMap"), NHashedString("Tuning_Sharp"),
	    NHashedString("Tuning_Persistence"), NHashedString("Tuning_Bleed"), NHashedString("Tuning_NTSC"),
	    NHashedString("NTSCHackTex"),        NHashedString("NTSCLerp")};
	return ParamIndex(names, name);
}

// While the title's static shows (and the CRT options page is not tuning the picture) the
// picture smears under the static; otherwise the preference's persistence, tinted.
NVec4 Persistence(const HalcyraGame& game)
{
	if (game.GetShownStatic() && !game.crtMenuOpen)
		return CompositeMaterial::TitlePersistence(NMenuMgr::GetInstance()->GetOpacityForBackdrop());
	const NVec4& tint = game.PersColor;
	return NVec4(game.Pers * tint.x, game.Pers * tint.y, game.Pers * tint.z, game.Pers * tint.w);
}

// The artefact's weighting swings between alternate frames, unless the frames do not reach the
// screen one by one (no vertical sync) or one is being kept (a screenshot): then it stays halfway.
float NTSCLerp(const HalcyraGame& game, bool index)
{
	if (game.screenshotStaged || !game.VSync)
		return 0.5f;
	const float b = index ? 0.0f : 1.0f;
	return b + (0.5f - b) * game.NTSCBlend;
}
} // namespace

CompositeMaterial::CompositeMaterial()
{
	UseEffect(*this, "composite.fxo", ShaderName(), NHashedString("Composite"));
	UseTexture("ntschack.bmp", HackTexture());
}

CompositeMaterial::~CompositeMaterial()
{
	ReleaseEffect(*this, ShaderName());
	ReleaseTexture(HackTexture());
}

NVec4 CompositeMaterial::TitlePersistence(float backdropOpacity)
{
	const float a = 0.725f * backdropOpacity + 0.25f;
	return NVec4(a, a, a, 1.0f);
}

bool CompositeMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                 NShaderParamInformant* source)
{
	static const NHashedString signal("NTSC Frame");
	const int param = FindParam(mapping->name);
	if (param < 0)
		return CameraParams::Answer(mapping, false) || NMaterial::SetParam(mapping, pass, source);
	// The tunings are the game's.
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return NMaterial::SetParam(mapping, pass, source);
	switch (param)
	{
	case CUR_FRAME_MAP:
		mapping->SetStringValue(signal);
		break;
	case PREV_FRAME_MAP:
		mapping->SetStringValue(CompositeFrameName(!compositeFrameIndex));
		break;
	case SHARP:
		mapping->SetFloatValue(game->Sharp);
		break;
	case PERSISTENCE:
		mapping->SetVectorValue(Persistence(*game));
		break;
	case BLEED:
		mapping->SetFloatValue(game->Bleed);
		break;
	case NTSC_AMOUNT:
		mapping->SetFloatValue(game->NTSC);
		break;
	case HACK_TEX:
		mapping->SetStringValue(HackTexture());
		break;
	default:
		mapping->SetFloatValue(NTSCLerp(*game, compositeFrameIndex));
		break;
	}
	return true;
}
