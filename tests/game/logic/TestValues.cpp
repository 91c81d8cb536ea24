#include "TestValues.h"

GenericData IntValue(int value)
{
	GenericData data;
	data.type = GenericData::Int;
	data.data.intValue = value;
	return data;
}

GenericData FloatValue(float value)
{
	GenericData data;
	data.type = GenericData::Float;
	data.data.floatValue = value;
	return data;
}

GenericData BoolValue(bool value)
{
	GenericData data;
	data.type = GenericData::Bool;
	data.data.boolValue = value;
	return data;
}

GenericData StringValue(const char* text)
{
	GenericData data;
	data.type = GenericData::String;
	data.data.stringValue = text;
	return data;
}

GenericData NameValue(const char* text)
{
	GenericData data;
	data.type = GenericData::HashedString;
	data.data.nameValue = NHashedString(text);
	return data;
}
