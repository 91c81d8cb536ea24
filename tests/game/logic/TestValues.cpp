/*
 * Makes GenericData values for tests and turns a value back into text. Describe lets the value's
 * type decide which field of the data it reads, and a type it has no case for gives only its
 * number.
 */
#include "TestValues.h"

#include <cstdio>

GenericData IntValue(int value)
{
	return GenericData::FromInt(value);
}

GenericData FloatValue(float value)
{
	return GenericData::FromFloat(value);
}

GenericData BoolValue(bool value)
{
	return GenericData::FromBool(value);
}

GenericData StringValue(const char* text)
{
	return GenericData::FromString(text);
}

GenericData NameValue(const char* text)
{
	return GenericData::FromName(NHashedString(text));
}

std::string Describe(const GenericData& value)
{
	const GenDataStruct& d = value.data;
	char text[256];
	switch (value.type)
	{
	case GenericData::Int:
		snprintf(text, sizeof(text), "int %d", d.intValue);
		break;
	case GenericData::Float:
		// %g drops trailing zeros, so 4.0 becomes "float 4", and only the word in front tells it
		// from "int 4".
		snprintf(text, sizeof(text), "float %g", d.floatValue);
		break;
	case GenericData::Bool:
		snprintf(text, sizeof(text), "bool %s", d.boolValue ? "true" : "false");
		break;
	case GenericData::Vec2:
		snprintf(text, sizeof(text), "vec2 %g %g", d.vec2Value.x, d.vec2Value.y);
		break;
	case GenericData::Vec3:
		snprintf(text, sizeof(text), "vec3 %g %g %g", d.vec3Value.x, d.vec3Value.y, d.vec3Value.z);
		break;
	case GenericData::Vec4:
		snprintf(text, sizeof(text), "vec4 %g %g %g %g", d.vec4Value.x, d.vec4Value.y, d.vec4Value.z,
		         d.vec4Value.w);
		break;
	case GenericData::String:
		// Built without the buffer, so that a text or name longer than its 256 bytes is not cut
		// short.
		return std::string("string ") + d.stringValue.GetText();
	case GenericData::HashedString:
		return std::string("name ") + d.nameValue.getString();
	default:
		snprintf(text, sizeof(text), "type %d", value.type);
		break;
	}
	return text;
}
