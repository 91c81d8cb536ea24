/*
 * Forwards technique and flush requests to the attached template, and releases that template on
 * reassignment and destruction.
 */
#include "NMaterialInst.h"

#include "NMaterial.h"

NMaterialInst::NMaterialInst(const NMaterialInst& other) : NMaterialInterface(other)
{
	CopyFrom(other);
}

NMaterialInst& NMaterialInst::operator=(const NMaterialInst& other)
{
	if (&other != this)
	{
		Deinitialize();
		CopyFrom(other);
	}
	return *this;
}

NMaterialInst::~NMaterialInst()
{
	Deinitialize();
}

NTechnique* NMaterialInst::GetTechniqueForPass(NHashedString pass)
{
	return materialTemplate ? materialTemplate->GetTechniqueForPass(pass) : nullptr;
}

void NMaterialInst::FlushParams()
{
	if (materialTemplate)
		materialTemplate->FlushParams();
}

void NMaterialInst::SetTemplate(NMaterial* t)
{
	// Setting the same template again also releases first: for its only instance the count goes 1,
	// 0, 1 and both hooks run.
	Deinitialize();
	if (t)
		t->AddInstance(this);
}

void NMaterialInst::Deinitialize()
{
	// The link is also null when the template was deleted first.
	if (!materialTemplate)
		return;
	materialTemplate->ReleaseInstance(this);
	materialTemplate = nullptr;
}

void NMaterialInst::CopyFrom(const NMaterialInst& other)
{
	if (other.materialTemplate)
		other.materialTemplate->AddInstance(this);
}
