/*
 * Turns the sections of a pass's parsed state file into lookup maps. Each Build method clears its
 * own map and refills it from stateFile, so the file has to be loaded first and a rebuild leaves
 * no old entries. "Attributes" and "RenderStates" feed one map each, and sections without a
 * reserved name are taken as texture state.
 */
#include "NGLObjectTechniquePass.h"

#include <cstring>
#include <strings.h>

#include "NUtilMapIter.h"

// Shared by all passes: for each render state, the set of values met so far. Rebuilding a pass
// adds to it and removes nothing.
NUtilMap<NUtilMap<bool, NHashedString>, NHashedString> NGLObjectTechniquePass::DEBUG_RSM;

namespace
{
typedef NUtilMap<NString, NHashedString> NINIValueMap;

bool HasPrefix(const char* text, const char* prefix)
{
	return strncasecmp(text, prefix, strlen(prefix)) == 0;
}

// The section's entries, or null when the state file lacks it. Section names
// are interned case-sensitively, as the state file is parsed.
const NINIValueMap* FindSection(const NINIFile& file, const char* section)
{
	const auto* node = file.Entries.find(NHashedString(section, true));
	return node ? &node->entry.value : nullptr;
}

// Keeps the sections with a fixed meaning out of the texture state map.
bool IsReservedSection(NHashedString section)
{
	static const NHashedString uniforms("Uniforms", true);
	static const NHashedString attributes("Attributes", true);
	static const NHashedString renderStates("RenderStates", true);
	return section == uniforms || section == attributes || section == renderStates;
}
} // namespace

StreamUsage NGLObjectTechniquePass::UsageOfSemantic(const char* semantic)
{
	static const struct
	{
		const char* prefix;
		StreamUsage usage;
	} fixed[] = {{"POSITION", SU_POSITION},      {"NORMAL", SU_NORMAL},     {"COLOR", SU_COLOR},
	             {"TANGENT", SU_TANGENT},        {"BINORMAL", SU_BINORMAL}, {"BLENDINDICES", SU_BLENDINDICES},
	             {"BLENDWEIGHT", SU_BLENDWEIGHT}};
	// A prefix match lets an index follow the semantic: "COLOR0" and "COLOR" both give SU_COLOR.
	for (const auto& entry : fixed)
	{
		if (HasPrefix(semantic, entry.prefix))
			return entry.usage;
	}
	if (!HasPrefix(semantic, "TEXCOORD"))
		return SU_NONE;
	// The prefix test guarantees at least eight characters, so the index cannot fall before the
	// text. "TEXCOORD3" gives SU_TEXCOORD0 + 3; plain "TEXCOORD" ends in a letter and gives
	// SU_TEXCOORD0.
	const char last = semantic[strlen(semantic) - 1];
	const int index = (last >= '0' && last <= '9') ? last - '0' : 0;
	return static_cast<StreamUsage>(SU_TEXCOORD0 + index);
}

void NGLObjectTechniquePass::BuildAttributeMap()
{
	attributeMap.clear();
	const NINIValueMap* section = FindSection(stateFile, "Attributes");
	if (!section)
		return;
	// Turns the section round: the usage becomes the key and the attribute name the value.
	for (NUtilMapIter<const NString, NHashedString> it(*section); it.isValid(); it.next())
		attributeMap.insert(it.key(), UsageOfSemantic(it.value().GetText()));
}

void NGLObjectTechniquePass::BuildRenderStateMap()
{
	renderStateMap.clear();
	const NINIValueMap* section = FindSection(stateFile, "RenderStates");
	if (!section)
		return;
	for (NUtilMapIter<const NString, NHashedString> it(*section); it.isValid(); it.next())
	{
		// Values are interned ignoring case, unlike the section names.
		const NHashedString value(it.value().GetText(), false);
		renderStateMap.insert(value, it.key());
		DEBUG_RSM[it.key()].insert(true, value);
	}
}

void NGLObjectTechniquePass::BuildTextureStateMap()
{
	textureStateMap.clear();
	for (NUtilMapIter<const NINIValueMap, NHashedString> section(stateFile.Entries); section.isValid();
	     section.next())
	{
		if (IsReservedSection(section.key()))
			continue;
		// The outer key is added while copying entries, so an empty section leaves no trace in the
		// map.
		for (NUtilMapIter<const NString, NHashedString> it(section.value()); it.isValid(); it.next())
			textureStateMap[section.key()].insert(NHashedString(it.value().GetText(), false), it.key());
	}
}
