#pragma once

#include "NTickableBase.h"

// Ticked once per frame with the engine list.
class NTickableEngine : public NTickableBase
{
public:
	NTickableEngine() : NTickableBase(NTickGroup_Engine) {}
};
