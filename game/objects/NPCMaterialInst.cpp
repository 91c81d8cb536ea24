/*
 * Answers the shader's parameter requests for one character. FindParam turns the requested name
 * into a Param index, and SetParam writes the matching value into the mapping. The values are read
 * at each request, so a changed colour or stereo setting shows at the next one.
 */
#include "NPCMaterialInst.h"

#include "NBaseGame.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"

namespace
{
enum Param
{
	Param_AnaglyphDistance,
	Param_AnaglyphDistanceOffset,
	Param_AnaglyphColor,
	Param_AnaglyphDesat,
	Param_AnaglyphGamma,
	Param_AnaglyphSilhFix,
	Param_RedColor,
	Param_GreenColor,
	Param_BlueColor,
	Param_Count
};

// -1 for a name not among them.
int FindParam(NHashedString name)
{
	// Must stay in the order of the Param enumerators, because the position found here is used as
	// the Param value.
	static const NHashedString Names[Param_Count] = {
	    NHashedString("AnaglyphDistance"), NHashedString("AnaglyphDistanceOffset"),
	    NHashedString("AnaglyphColor"),    NHashedString("AnaglyphDesat"),
	    NHashedString("AnaglyphGamma"),    NHashedString("AnaglyphSilhFix"),
	    NHashedString("RedColor"),         NHashedString("GreenColor"),
	    NHashedString("BlueColor")};
	for (int i = 0; i < Param_Count; ++i)
	{
		if (Names[i] == name)
			return i;
	}
	return -1;
}

NVec4 Vector(const NColor32f& colour)
{
	return NVec4(colour.r, colour.g, colour.b, colour.a);
}

// Without a running game the picture is flat: no eye distance, white.
void SetStereo(NShaderParamMapping* mapping, int param)
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	switch (param)
	{
	case Param_AnaglyphDistance:
		// Half the game's distance goes out, so 4 becomes 2; the offset is passed on unscaled.
		mapping->SetFloatValue(game ? 0.5f * game->HACK_GetAnaglyphDistance() : 0.0f);
		break;
	case Param_AnaglyphDistanceOffset:
		mapping->SetFloatValue(game ? game->HACK_GetAnaglyphDistanceOffset() : 0.0f);
		break;
	// SetParam sends just three parameters here, so this is the colour; another one routed here
	// without its own case would get the colour too.
	default: // AnaglyphColor
		mapping->SetVectorValue(game ? game->HACK_GetAnaglyphColor() : NVec4(1.0f, 1.0f, 1.0f, 1.0f));
		break;
	}
}
} // namespace

bool NPCMaterialInst::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	const int param = FindParam(mapping->name);
	switch (param)
	{
	case Param_AnaglyphDistance:
	case Param_AnaglyphDistanceOffset:
	case Param_AnaglyphColor:
		SetStereo(mapping, param);
		return true;
	case Param_AnaglyphDesat:
	case Param_AnaglyphSilhFix:
		// Answered here although constant: without these cases the names would fall through to the
		// base class.
		mapping->SetFloatValue(0.0f);
		return true;
	case Param_AnaglyphGamma:
		mapping->SetVectorValue(NVec4(0.0f, 0.0f, 0.0f, 0.0f));
		return true;
	case Param_RedColor:
		mapping->SetVectorValue(Vector(RedColor));
		return true;
	case Param_GreenColor:
		mapping->SetVectorValue(Vector(GreenColor));
		return true;
	case Param_BlueColor:
		mapping->SetVectorValue(Vector(BlueColor));
		return true;
	// FindParam's -1 matches no case and lands here.
	default:
		return NMaterialInst::SetParam(mapping, pass, source);
	}
}
