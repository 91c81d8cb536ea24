#pragma once

#include "NShaderParamInformant.h"
#include "NSortSerial.h"

class NMaterial;
class NMaterialInst;
class NTechnique;

// What every material offers the renderer: a technique per render pass, and
// shader parameter answers as an informant.
class NMaterialInterface : public NShaderParamInformant
{
public:
	NMaterialInterface() = default;
	NMaterialInterface(const NMaterialInterface& other) = default;
	NMaterialInterface& operator=(const NMaterialInterface&) { return *this; }
	~NMaterialInterface() override = default;

	virtual NTechnique* GetTechniqueForPass(NHashedString) { return nullptr; }
	// Makes the material's effects send every parameter again at their next draw.
	virtual void FlushParams() {}
	virtual NMaterialInst* GetInstance() { return nullptr; }
	virtual NMaterial* GetTemplate() { return nullptr; }

	void CopyFrom(const NMaterialInterface&) {}
	void Deinitialize() {}

	NSortSerial serial;
};
