#pragma once

#include "NHashedString.h"

class NDefinedComponent;
class NEntity;

// The engine's creation callback. No engine component reads definitions yet, so it
// knows no tag.
class NDefaultCreationCallbacks
{
public:
	static NDefinedComponent* DefaultCreation(NEntity* entity, NHashedString tag);
};
