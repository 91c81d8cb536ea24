#pragma once

#include "NMaterial.h"

// The 3D studio logo's material: its grid texture; the splash answers everything else.
class ZUP_Mesh_Material : public NMaterial
{
public:
	ZUP_Mesh_Material();
	~ZUP_Mesh_Material() override;
	ZUP_Mesh_Material(const ZUP_Mesh_Material&) = delete;
	ZUP_Mesh_Material& operator=(const ZUP_Mesh_Material&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
};
