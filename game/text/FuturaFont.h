#pragma once

#include "NFont.h"

// The game's menu font, drawn at window resolution over the picture, from "ProbaPro_40_1024.uv".
class FuturaFont : public NFont
{
public:
	FuturaFont();
};
