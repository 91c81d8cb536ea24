/*
 * Feeds the composite effect two pictures, this frame's signal and the previous composite, by
 * answering its two texture parameters.
 */
#include "CompositeMaterial.h"

#include "CompositeFrameName.h"
#include "MaterialEffect.h"
#include "NShaderParamMapping.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("Composite Shader");
	return name;
}
} // namespace

CompositeMaterial::CompositeMaterial()
{
	UseEffect(*this, "composite.fxo", ShaderName(), NHashedString("Composite"));
}

CompositeMaterial::~CompositeMaterial()
{
	ReleaseEffect(*this, ShaderName());
}

bool CompositeMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString current("curFrameMap");
	static const NHashedString previous("prevFrameMap");
	static const NHashedString signal("NTSC Frame");
	// The toggle tells which composite frame is being written, so its opposite names the one
	// finished last time. Without the negation the pass would sample its own target.
	if (mapping->name == current)
		mapping->SetStringValue(signal);
	else if (mapping->name == previous)
		mapping->SetStringValue(CompositeFrameName(!compositeFrameIndex));
	else
		return NMaterial::SetParam(mapping, pass, source);
	return true;
}
