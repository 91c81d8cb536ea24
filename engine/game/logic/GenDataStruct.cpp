/*
 * Gives the fields fixed starting values, so that reading an unselected one is well defined.
 */
#include "GenDataStruct.h"

GenDataStruct::GenDataStruct()
    : intValue(0), floatValue(0.0f), boolValue(false), quatValue(0.0f, NVec3()), pointerValue(nullptr),
      callbackValue(nullptr)
{
	for (float& element : matrixValue.m)
	{
		element = 0.0f;
	}
	nameValue.id = 0;
}
