/*
 * Supplies the last full-screen pass with its source texture, a turn of the picture and a
 * brightness. The turns are built once in the constructor, while the preferences are read from the
 * running game at each request, so a change needs no new material.
 */
#include "NFinalPassMaterial.h"

#include "MaterialEffect.h"
#include "NBaseGame.h"
#include "NShaderParamMapping.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("__Final_Pass Shader");
	return name;
}

// The identity with its upper 2 x 2 replaced: the turn of the picture in the screen's plane.
NMat4 Turn(float m0, float m1, float m4, float m5)
{
	NMat4 turn;
	turn.m[0] = m0;
	turn.m[1] = m1;
	turn.m[4] = m4;
	turn.m[5] = m5;
	return turn;
}
} // namespace

// The index is the Tate value: entry 2 negates both axes, and entries 1 and 3 undo each other.
NFinalPassMaterial::NFinalPassMaterial()
    : tateMatrices{NMat4(), Turn(0.0f, -1.0f, 1.0f, 0.0f), Turn(-1.0f, 0.0f, 0.0f, -1.0f),
                   Turn(0.0f, 1.0f, -1.0f, 0.0f)}
{
	UseEffect(*this, "__ZELM_Final_Pass.fxo", ShaderName(), NHashedString("FinalPassTechnique"));
}

NFinalPassMaterial::~NFinalPassMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

const NMat4& NFinalPassMaterial::TateMatrix(int tate) const
{
	// The range is checked before indexing, so -1 or 4 gives entry 0, the identity.
	return tateMatrices[tate >= 0 && tate < TATE_TURNS ? tate : 0];
}

bool NFinalPassMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                  NShaderParamInformant* source)
{
	static const NHashedString backbuffer("FinalPassBackbuffer");
	static const NHashedString texture("__ZELM_Final_Pass_Texture");
	static const NHashedString tateMat("tateMat");
	static const NHashedString brightness("Brightness");
	const NHashedString name = mapping->name;
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	// The effect is given the name of a texture here, not the texture itself.
	if (name == backbuffer)
		mapping->SetStringValue(texture);
	else if (name == tateMat)
		mapping->SetMatrixValue(TateMatrix(game ? game->Tate : 0));
	else if (name == brightness)
		mapping->SetFloatValue(game ? game->brightnessFactor : 1.0f);
	else
		return NRiftAwarePassMaterial::SetParam(mapping, pass, source);
	return true;
}
