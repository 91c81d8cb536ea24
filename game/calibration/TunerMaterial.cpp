/*
 * Takes the effect and both pictures at construction and gives them back at destruction, while
 * shader requests are answered from the object's own placement and texture name.
 */
#include "TunerMaterial.h"

#include "FramePlacement.h"
#include "MaterialEffect.h"
#include "MaterialTexture.h"
#include "NShaderParamMapping.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("Tuner Shader");
	return name;
}

struct TunerPicture
{
	const char* file;
	NHashedString name;
};

// The constructor and the destructor walk this one table, so the uses taken and released match
// name for name. Returning a reference to the array keeps its length for the range loops.
const TunerPicture (&Pictures())[2]
{
	static const TunerPicture pictures[2] = {{"crttuner_back.bmp", NHashedString("Tuner Texture (Back)")},
	                                         {"crttuner_ball.bmp", NHashedString("Tuner Texture (Ball)")}};
	return pictures;
}
} // namespace

TunerMaterial::TunerMaterial()
{
	UseEffect(*this, "tuner.fxo", ShaderName(), NHashedString("TunerTech"));
	for (const TunerPicture& picture : Pictures())
		UseTexture(picture.file, picture.name);
}

TunerMaterial::~TunerMaterial()
{
	ReleaseEffect(*this, ShaderName());
	for (const TunerPicture& picture : Pictures())
		ReleaseTexture(picture.name);
}

bool TunerMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString WVP("wvpMat");
	static const NHashedString DIFFUSE("DiffuseMap");
	// Worked out anew at each request, so a changed position or size needs no further call.
	if (mapping->name == WVP)
		mapping->SetMatrixValue(FramePlacement(position, size));
	else if (mapping->name == DIFFUSE)
		mapping->SetStringValue(textureName);
	else
		return NMaterial::SetParam(mapping, pass, source);
	return true;
}
