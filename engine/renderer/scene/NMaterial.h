#pragma once

#include <cstdint>

#include "NMaterialInterface.h"
#include "NUtilMap.h"
#include "NUtilVector.h"

class NShader;

// A material template: the technique it draws each render pass with (a default
// and optional ones per pass) and the count of instances attached to it. It
// owns neither its techniques nor its instances; deleting it detaches the
// instances still linked to it.
class NMaterial : public NMaterialInterface
{
public:
	NMaterial() = default;
	// The copy has the source's pass techniques, no default technique and no instances.
	NMaterial(const NMaterial& other);
	// Keeps the target's default technique and instances.
	NMaterial& operator=(const NMaterial& other);
	~NMaterial() override;

	NTechnique* GetTechniqueForPass(NHashedString pass) override;
	void FlushParams() override;
	NMaterial* GetTemplate() override { return this; }
	virtual void OnFirstInstanceAdded() {}
	virtual void OnLastInstanceReleased() {}

	// A technique the effect lacks changes nothing. The effect must not be null.
	void SetDefaultTechnique(NShader* effect, NHashedString technique);
	void AddTechniqueForPass(NShader* effect, NHashedString technique, NHashedString pass);

	// A new instance attached to this template; the caller owns it.
	NMaterialInst* CreateInstance();
	// Attaches the instance; it does not detach it from a template it had.
	NMaterialInst* AddInstance(NMaterialInst* instance);
	void ReleaseInstance(NMaterialInst* instance);

	void Deinitialize();
	void CopyFrom(const NMaterial& other);

	NTechnique* defaultTechnique = nullptr;
	NUtilMap<NTechnique*, NHashedString> passTechniques;
	int32_t instanceCount = 0;

private:
	// Instances whose link points here, so that none keeps it after deletion.
	NUtilVector<NMaterialInst*> linked;
};
