#include "StaticMaterial.h"

#include <cmath>
#include <cstdio>

#include "AnaglyphParameters.h"
#include "MaterialEffect.h"
#include "MaterialTexture.h"
#include "NBaseGame.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"
#include "ParamIndex.h"

namespace
{
const double CYCLE_SECONDS = 15.0;
const double HALF_CYCLE = 7.5;
const double FADE_OUT_START = 5.5;
const double FADE_IN_START = 13.0;
const double TWO_TO_31 = 2147483648.0;
// How far the picture sits below its place at full static, in frame pixels.
const float ROLL_PIXELS = 8.0f;
// Frame heights of noise per frame, across and down.
const NVec4 NOISE_SCALE(1.0f, 1.75f, 0.0f, 0.0f);

const NHashedString& ShaderName()
{
	static const NHashedString name("Static Shader");
	return name;
}

// The ten textures in the order they are loaded: noise, band, tear, then the attract pictures,
// their names interned once so that no draw builds one.
enum Layer
{
	NOISE,
	LINE,
	TEAR,
	FIRST_ATTRACT,
	LAYER_COUNT = FIRST_ATTRACT + StaticMaterial::ATTRACT_IMAGES
};

struct LayerTable
{
	char files[LAYER_COUNT][24];
	NHashedString names[LAYER_COUNT];
};

LayerTable MakeLayers()
{
	LayerTable table{};
	const char* const fixed[FIRST_ATTRACT][2] = {{"static.dds", "Texture_Static"},
	                                             {"static_line.dds", "Texture_Static_Line"},
	                                             {"crt_dist_1.dds", "Texture_CRT_Dist"}};
	for (int i = 0; i < FIRST_ATTRACT; ++i)
	{
		snprintf(table.files[i], sizeof table.files[i], "%s", fixed[i][0]);
		table.names[i] = NHashedString(fixed[i][1]);
	}
	for (int i = 0; i < StaticMaterial::ATTRACT_IMAGES; ++i)
	{
		char name[24];
		snprintf(table.files[FIRST_ATTRACT + i], sizeof table.files[0], "demo_attr_%d.bmp", i + 1);
		snprintf(name, sizeof name, "Texture_Attract_%d", i + 1);
		table.names[FIRST_ATTRACT + i] = NHashedString(name);
	}
	return table;
}

const LayerTable& Layers()
{
	static const LayerTable table = MakeLayers();
	return table;
}

float EngineTime()
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	return game ? game->engineTime : 0.0f;
}

enum Param
{
	DIFFUSE_MAP,
	DIFFUSE_MAP_LINE,
	DIFFUSE_MAP_ATTRACT,
	DIFFUSE_MAP_DIST,
	ROLL,
	GLOBAL_AMP,
	IMAGE_LERP,
	VERT_OFFSET,
	TEX_SCALE,
	TEX_OFFSET,
	TEX_SCALE_LINE,
	TEX_OFFSET_LINE,
	STATIC_SCALAR,
	SILHOUETTE_FIX,
	PARAM_COUNT
};

int FindParam(NHashedString name)
{
	static const NHashedString names[PARAM_COUNT] = {
	    NHashedString("DiffuseMap"),     NHashedString("DiffuseMapLine"), NHashedString("DiffuseMapAttract"),
	    NHashedString("DiffuseMapDist"), NHashedString("Roll"),           NHashedString("GlobalAmp"),
	    NHashedString("ImageLerp"),      NHashedString("VertOffset"),     NHashedString("TexScale"),
	    NHashedString("TexOffset"),      NHashedString("TexScaleLine"),   NHashedString("TexOffsetLine"),
	    NHashedString("StaticScalar"),   NHashedString("AnaglyphSilhFix")};
	return ParamIndex(names, name);
}
} // namespace

StaticMaterial::StaticMaterial()
{
	Initialize();
	UseEffect(*this, "static.fxo", ShaderName(), NHashedString("StaticTech"));
	for (int i = 0; i < LAYER_COUNT; ++i)
		UseTexture(Layers().files[i], Layers().names[i]);
}

StaticMaterial::~StaticMaterial()
{
	ReleaseEffect(*this, ShaderName());
	for (int i = 0; i < LAYER_COUNT; ++i)
		ReleaseTexture(Layers().names[i]);
}

void StaticMaterial::Initialize()
{
	loopStart = EngineTime();
	imageOffset = RandomImageOffset();
}

float StaticMaterial::GetAlpha(bool& secondHalf)
{
	// A clock reset after the start would give a negative time and a picture before the first.
	const double elapsed = std::fmax((double)EngineTime() - (double)loopStart, 0.0);
	const double cycles = std::floor(elapsed / CYCLE_SECONDS);
	currentImage = (int)std::fmod(cycles + imageOffset, (double)ATTRACT_IMAGES);
	// The seconds into the cycle by subtraction, exact for times of a few binary digits.
	const double s = std::fmax(elapsed - cycles * CYCLE_SECONDS, 0.0);
	secondHalf = s >= HALF_CYCLE;
	if (!secondHalf)
		return s <= FADE_OUT_START ? 1.0f : (float)((s - HALF_CYCLE) * -0.5);
	return s <= FADE_IN_START ? 0.0f : (float)((s - FADE_IN_START) * 0.5);
}

bool StaticMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	bool secondHalf = false;
	switch (FindParam(mapping->name))
	{
	case DIFFUSE_MAP:
		mapping->SetStringValue(Layers().names[NOISE]);
		break;
	case DIFFUSE_MAP_LINE:
		mapping->SetStringValue(Layers().names[LINE]);
		break;
	case DIFFUSE_MAP_ATTRACT:
		mapping->SetStringValue(Layers().names[FIRST_ATTRACT + currentImage]);
		break;
	case DIFFUSE_MAP_DIST:
		mapping->SetStringValue(Layers().names[TEAR]);
		break;
	case ROLL:
		mapping->SetFloatValue(EngineTime() - loopStart);
		break;
	case GLOBAL_AMP:
		mapping->SetFloatValue(GetAlpha(secondHalf));
		break;
	case IMAGE_LERP:
		mapping->SetFloatValue(1.0f - GetAlpha(secondHalf));
		break;
	case VERT_OFFSET:
	{
		const float alpha = GetAlpha(secondHalf);
		mapping->SetFloatValue((secondHalf ? -ROLL_PIXELS : ROLL_PIXELS) * alpha * alpha);
		break;
	}
	case TEX_SCALE:
		mapping->SetVectorValue(NOISE_SCALE);
		break;
	case TEX_OFFSET:
	{
		const float u = Random();
		mapping->SetVectorValue(NVec4(u, Random(), 0.0f, 0.0f));
		break;
	}
	case TEX_SCALE_LINE:
	{
		const float s = (Random() * 1.875f + 0.125f) * 1.75f;
		mapping->SetVectorValue(NVec4(s, s, 0.0f, 0.0f));
		break;
	}
	case TEX_OFFSET_LINE:
		mapping->SetVectorValue(NVec4(0.0f, 2.0f * Random() - 1.0f, 0.0f, 0.0f));
		break;
	case STATIC_SCALAR:
		mapping->SetFloatValue(1.0f);
		break;
	case SILHOUETTE_FIX:
		mapping->SetFloatValue(0.0f);
		break;
	default:
		// On the screen's plane: no eye moves the static.
		return SetAnaglyphParameter(mapping, 0.0f) || NMaterial::SetParam(mapping, pass, source);
	}
	return true;
}

// In double: in float, rand() + 0.5 rounds to 2^31 at the top of the range, giving 7.
int StaticMaterial::ImageOffsetFor(int value)
{
	return (int)(((double)value + 0.5) / TWO_TO_31 * ATTRACT_IMAGES);
}

float StaticMaterial::UnitFor(int value)
{
	// Rounded to float the largest values would give 1.
	const float r = (float)((double)value / TWO_TO_31);
	return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
}
