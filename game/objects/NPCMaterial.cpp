/*
 * Pairs UseEffect at construction with ReleaseEffect at destruction, both under the one name from
 * ShaderName.
 */
#include "NPCMaterial.h"

#include "MaterialEffect.h"

namespace
{
const NHashedString& ShaderName()
{
	static const NHashedString name("NPC Shader");
	return name;
}
} // namespace

NPCMaterial::NPCMaterial()
{
	UseEffect(*this, "npc.fxo", ShaderName(), NHashedString("NPCTech"));
}

NPCMaterial::~NPCMaterial()
{
	ReleaseEffect(*this, ShaderName());
}
