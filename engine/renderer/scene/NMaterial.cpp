/*
 * Resolves the technique for a render pass and tracks attached instances. The count drives the two
 * instance hooks, while the linked list lets the destructor reach instances that outlive the
 * template. AddInstance and ReleaseInstance update both, and NMaterialInst calls them when it
 * changes template.
 */
#include "NMaterial.h"

#include "NMaterialInst.h"
#include "NPointerList.h"
#include "NShader.h"
#include "NTechnique.h"
#include "NUtilMapIter.h"

NMaterial::NMaterial(const NMaterial& other) : NMaterialInterface(other)
{
	CopyFrom(other);
}

NMaterial& NMaterial::operator=(const NMaterial& other)
{
	// Assigning to itself would clear the map before CopyFrom could read it.
	if (&other != this)
	{
		Deinitialize();
		CopyFrom(other);
	}
	return *this;
}

NMaterial::~NMaterial()
{
	passTechniques.clear();
	// With a null link, an instance destroyed later returns early from Deinitialize instead of
	// calling into the deleted template.
	for (NMaterialInst* instance : linked)
		instance->materialTemplate = nullptr;
}

NTechnique* NMaterial::GetTechniqueForPass(NHashedString pass)
{
	if (auto* node = passTechniques.find(pass))
		return node->entry.value;
	return defaultTechnique;
}

void NMaterial::FlushParams()
{
	if (defaultTechnique)
		defaultTechnique->shader->ClearAllParams();
	for (NUtilMapIter<NTechnique*, NHashedString> it(passTechniques); it.isValid(); it.next())
		it.value()->shader->ClearAllParams();
}

void NMaterial::SetDefaultTechnique(NShader* effect, NHashedString technique)
{
	if (NTechnique* found = effect->GetTechnique(technique))
		defaultTechnique = found;
}

void NMaterial::AddTechniqueForPass(NShader* effect, NHashedString technique, NHashedString pass)
{
	if (NTechnique* found = effect->GetTechnique(technique))
		passTechniques.insert(found, pass);
}

NMaterialInst* NMaterial::CreateInstance()
{
	return AddInstance(new NMaterialInst());
}

NMaterialInst* NMaterial::AddInstance(NMaterialInst* instance)
{
	// The hook runs before the count rises, so it still sees 0.
	if (instanceCount == 0)
		OnFirstInstanceAdded();
	// Only the list entry leaves the former template; its count stays, which is why SetTemplate
	// releases first.
	if (instance->materialTemplate)
		ListRemoveFirst(instance->materialTemplate->linked, instance);
	instance->materialTemplate = this;
	linked.push(instance);
	++instanceCount;
	return instance;
}

// The instance still points here afterwards; its own Deinitialize clears that pointer.
void NMaterial::ReleaseInstance(NMaterialInst* instance)
{
	ListRemoveFirst(linked, instance);
	if (--instanceCount == 0)
		OnLastInstanceReleased();
}

void NMaterial::Deinitialize()
{
	passTechniques.clear();
}

void NMaterial::CopyFrom(const NMaterial& other)
{
	passTechniques.clear();
	for (NUtilMapIter<NTechnique* const, NHashedString> it(other.passTechniques); it.isValid(); it.next())
		passTechniques.insert(it.value(), it.key());
}
