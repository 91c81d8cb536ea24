#pragma once

#include "NGLObject.h"
#include "NHashedString.h"
#include "NINIFile.h"
#include "NString.h"
#include "NUtilMap.h"
#include "StreamUsage.h"

class NGLObjectShaderParamHandle;

typedef NUtilMap<NHashedString, NHashedString> NStateMap;

// One pass of an effect technique: its linked program (glName), its parsed state
// file and the maps built from that file.
class NGLObjectTechniquePass : public NGLObject
{
public:
	unsigned int vertexShader = 0;
	unsigned int pixelShader = 0;
	// Uniform name (interned case-sensitively) -> handle; filled by uniform reflection.
	NUtilMap<NGLObjectShaderParamHandle*, NHashedString> paramHandles;
	NString name;
	NINIFile stateFile;
	// Stream usage -> the vertex shader's attribute variable.
	NUtilMap<NHashedString, StreamUsage> attributeMap;
	// Render state -> value.
	NStateMap renderStateMap;
	// Sampler uniform -> (texture state -> value).
	NUtilMap<NStateMap, NHashedString> textureStateMap;

	// Each empties its own map and rebuilds it from stateFile.
	void BuildAttributeMap();
	void BuildRenderStateMap();
	void BuildTextureStateMap();

	// The usage a semantic such as "TEXCOORD3" names; SU_NONE when none.
	static StreamUsage UsageOfSemantic(const char* semantic);

	// Every render state named by any pass built so far, with every value given to it.
	static NUtilMap<NUtilMap<bool, NHashedString>, NHashedString> DEBUG_RSM;
};
