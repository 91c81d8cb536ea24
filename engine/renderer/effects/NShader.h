#pragma once

#include "EParamScope.h"
#include "NHashedString.h"
#include "NSortSerial.h"
#include "NUtilMap.h"

class NShaderParamInformant;
class NShaderParamSetWrapper;
class NTechnique;

// A compiled effect: its GL object tree (through an opaque handle), its
// techniques by name and, per technique pass, the four scope parameter sets.
// Built complete by the constructor; the shader cache creates and deletes it.
class NShader
{
public:
	// Compiles the effect the ".fxo" key names and reflects its uniforms.
	NShader(const char* key, NHashedString name);
	virtual ~NShader();
	NShader(const NShader&) = delete;
	NShader& operator=(const NShader&) = delete;

	// Files the technique under its name, replacing (and deleting) one filed before.
	void AddTechnique(NTechnique* technique);
	NTechnique* GetTechnique(NHashedString technique) const;
	// Offers the scope's mappings of the technique pass (its handle) to the
	// informant; sets assigned when the set had any mapping.
	void AssignParams(EParamScope scope, NShaderParamInformant* informant, NHashedString pass, bool& assigned,
	                  void* techniquePass);
	void ClearAllParams();
	// Releases the GL objects, techniques and parameter sets; a second call finds nothing.
	void free();
	void OnLostDevice();
	void OnResetDevice();

	// Technique pass handle -> its parameter sets; the null pass has one too.
	NUtilMap<NShaderParamSetWrapper*, void*> wrappers;
	NHashedString name;
	// The effect's NGLObjectShader; null when compilation produced no pass.
	void* handle = nullptr;
	NUtilMap<NTechnique*, NHashedString> techniqueMap;
	NSortSerial serial;
};
