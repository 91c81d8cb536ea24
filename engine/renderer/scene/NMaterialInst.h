#pragma once

#include "NMaterialInterface.h"

// A material instance: a light object attached to one template, drawing with
// the template's techniques while answering shader parameters for itself.
class NMaterialInst : public NMaterialInterface
{
public:
	NMaterialInst() = default;
	// Attached to the other's template, if it has one.
	NMaterialInst(const NMaterialInst& other);
	NMaterialInst& operator=(const NMaterialInst& other);
	~NMaterialInst() override;

	NTechnique* GetTechniqueForPass(NHashedString pass) override;
	void FlushParams() override;
	NMaterialInst* GetInstance() override { return this; }
	NMaterial* GetTemplate() override { return materialTemplate; }

	// Detaches from the current template (if any), then attaches to t (if not null).
	void SetTemplate(NMaterial* t);
	void Deinitialize();
	// Attaches to the other's template without releasing the current one.
	void CopyFrom(const NMaterialInst& other);

	NMaterial* materialTemplate = nullptr;
};
