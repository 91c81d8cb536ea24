#pragma once

// The declared type of a shader parameter, as the pass state file names it.
enum EShaderParamType
{
	ESPT_NONE = 0,
	ESPT_INT = 1,
	ESPT_FLOAT = 2,
	ESPT_VECTOR = 3,
	ESPT_MATRIX = 4,
	ESPT_BOOL = 5,
	ESPT_TEXTURE = 6
};
