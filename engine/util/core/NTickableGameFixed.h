#pragma once

#include "NTickableBase.h"

// Ticked with every game step and again with every render update.
class NTickableGameFixed : public NTickableBase
{
public:
	NTickableGameFixed() : NTickableBase(NTickGroup_Game | NTickGroup_Render) {}
};
