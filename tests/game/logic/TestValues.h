#pragma once

#include <string>

#include "GenericData.h"

// Logic values of one type each, through the logic library's own helpers.
GenericData IntValue(int value);
GenericData FloatValue(float value);
GenericData BoolValue(bool value);
GenericData StringValue(const char* text);
GenericData NameValue(const char* text);

// A value as text: its type and the field of its type ("int 4", "string coin", "type 0" for the
// empty value), for tests that must tell an integer 4 from a float 4.0.
std::string Describe(const GenericData& value);
