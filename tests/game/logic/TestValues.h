#pragma once

#include "GenericData.h"

// Logic values of one type each, built the way the engine builds them: a default value, then
// its type and that type's field.
GenericData IntValue(int value);
GenericData FloatValue(float value);
GenericData BoolValue(bool value);
GenericData StringValue(const char* text);
GenericData NameValue(const char* text);
