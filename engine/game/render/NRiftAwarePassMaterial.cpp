/*
 * Answers six lens parameters with constants, 0 for the shifts and 1 for the scales, and passes
 * other names on. Derived pass materials call it last, after their own names.
 */
#include "NRiftAwarePassMaterial.h"

#include "NShaderParamMapping.h"
#include "NVec4.h"

bool NRiftAwarePassMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                      NShaderParamInformant* source)
{
	// Function statics are built on the first call, so later requests only compare names.
	static const NHashedString lensCenter("LensCenter");
	static const NHashedString scale("Rift_Scale");
	static const NHashedString offset("Rift_Offset");
	static const NHashedString vertScale("VertScale");
	static const NHashedString fovScale("FOVScale");
	static const NHashedString warp("HmdWarpParam");
	const NHashedString name = mapping->name;
	if (name == lensCenter || name == offset)
		mapping->SetFloatValue(0.0f);
	else if (name == scale || name == vertScale || name == fovScale)
		mapping->SetFloatValue(1.0f);
	else if (name == warp)
		mapping->SetVectorValue(NVec4(1.0f, 0.0f, 0.0f, 0.0f));
	else
		return NShaderParamInformant::SetParam(mapping, pass, source);
	return true;
}
