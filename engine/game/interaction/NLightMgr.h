#pragma once

#include "NEntity.h"
#include "NUtilVector.h"

class NLightComponent;

// The entity that keeps every light of the world; the application files it as "Light Manager".
// Lights join its list when made and leave it when destroyed.
class NLightMgr : public NEntity
{
	NRTTI_DECLARE(NLightMgr, NEntity)

public:
	// The manager filed under "Light Manager", when that entry is one.
	static NLightMgr* Find();

	// Not owned.
	NUtilVector<NLightComponent*> lights;
};
