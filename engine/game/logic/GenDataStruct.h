#pragma once

#include "NHandle.h"
#include "NHashedString.h"
#include "NMat4.h"
#include "NQuat.h"
#include "NString.h"
#include "NVec2.h"
#include "NVec3.h"
#include "NVec4.h"

// One field per kind of logic value, all present side by side; the value's type code says
// which one means anything.
struct GenDataStruct
{
	using Callback = void (*)();

	// Every field zero: the matrix and the quaternion included, and a name id of 0, which is
	// not the null name.
	GenDataStruct();

	int intValue;
	float floatValue;
	bool boolValue;
	NVec2 vec2Value;
	NVec3 vec3Value;
	NVec4 vec4Value;
	NMat4 matrixValue;
	NQuat quatValue;
	NString stringValue;
	NHashedString nameValue;
	NHandle handleValue;
	void* pointerValue;
	Callback callbackValue;
};
