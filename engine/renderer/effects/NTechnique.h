#pragma once

#include "NHashedString.h"
#include "NSortSerial.h"

class NShader;

// A technique of an effect as materials choose it: the effect, the technique's
// name (case ignored) and its GL object. Made by uniform reflection, deleted by
// the effect's free.
class NTechnique
{
public:
	NTechnique(NShader* shader, const char* name);

	NShader* shader;
	NHashedString name;
	// The effect's NGLObjectTechnique of that name; null when it has none.
	void* handle;
	NSortSerial serial;
};
