#include "TestValues.h"

#include <cstdio>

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
		return std::string("string ") + d.stringValue.GetText();
	case GenericData::HashedString:
		return std::string("name ") + d.nameValue.getString();
	default:
		snprintf(text, sizeof(text), "type %d", value.type);
		break;
	}
	return text;
}
