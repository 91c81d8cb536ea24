#pragma once

#include "NSerialComponent.h"
#include "NShaderParamInformant.h"

// Lets an entity answer shader parameters through a function its owner installs; without one it
// passes requests on like a plain informant. It reads only events and saves nothing.
class NSPIComponent : public NSerialComponent, public NShaderParamInformant
{
	NRTTI_DECLARE(NSPIComponent, NSerialComponent)

public:
	// The owner entity (null when there is none) first; true when the parameter was set.
	typedef bool (*Callback)(NEntity* owner, NShaderParamMapping* mapping, NHashedString pass,
	                         NShaderParamInformant* source);

	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;
	// The callback's answer when one is installed, else the deferred informant's.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
	// Null restores the plain informant.
	virtual void SetCallback(Callback function);
	virtual Callback GetCallback();

	Callback callback = nullptr;
};
