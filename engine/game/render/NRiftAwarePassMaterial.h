#pragma once

#include "NMaterial.h"

// Base of the full-screen pass materials. It answers the lens parameters a head-mounted display
// would need with values that leave the picture as it is, since no such display is driven.
class NRiftAwarePassMaterial : public NMaterial
{
public:
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
