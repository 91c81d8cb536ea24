/*
 * Converts preference values between typed fields, text and one shared union. Nothing in the union
 * records which member is in use, so the type passed to each operation must be the one the value
 * was made with. FromText and Load build values, Store and ToText carry them out again, and
 * Differs compares two of the same type. An unknown type yields zeroed bytes, empty text or no
 * action.
 */
#include "ConfigValue.h"

#include "NStringMgr.h"
#include "NTextHelpers.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

// Zeroes all sixteen bytes first; the scalar constructors delegate here, so the bytes beyond their
// own member are 0.
NConfigFile::ConfigValue::ConfigValue() : vector{} {}

NConfigFile::ConfigValue::ConfigValue(int value) : ConfigValue()
{
	intValue = value;
}

NConfigFile::ConfigValue::ConfigValue(float value) : ConfigValue()
{
	floatValue = value;
}

NConfigFile::ConfigValue::ConfigValue(bool value) : ConfigValue()
{
	boolValue = value;
}

NConfigFile::ConfigValue::ConfigValue(NHashedString const& value) : ConfigValue()
{
	nameId = value.id;
}

NConfigFile::ConfigValue::ConfigValue(NVec4 const& value) : vector{value.x, value.y, value.z, value.w} {}

NHashedString NConfigFile::ConfigValue::Name() const
{
	NHashedString name;
	name.id = nameId;
	return name;
}

NVec4 NConfigFile::ConfigValue::Vector() const
{
	return NVec4(vector[0], vector[1], vector[2], vector[3]);
}

NConfigFile::ConfigValue NConfigFile::ConfigValue::FromText(int type, const char* text)
{
	switch (type)
	{
	case TYPE_INT:
		return ConfigValue(ParseInt(text));
	case TYPE_FLOAT:
	{
		float value;
		char* end;
		// The result can be ignored because ParseFloat leaves 0 in value on failure.
		ParseFloat(text, value, &end);
		return ConfigValue(value);
	}
	case TYPE_BOOL:
		return ConfigValue(StringToBool(text));
	case TYPE_NAME:
		return ConfigValue(NHashedString(text));
	case TYPE_VECTOR:
		return ConfigValue(ParseVector(text));
	}
	return ConfigValue();
}

NConfigFile::ConfigValue NConfigFile::ConfigValue::Empty(int type)
{
	// Built through the null name's own constructor, so that nothing depends on its id being 0.
	return type == TYPE_NAME ? ConfigValue(NHashedString()) : ConfigValue();
}

NConfigFile::ConfigValue NConfigFile::ConfigValue::Load(int type, const void* field)
{
	if (!field)
	{
		return Empty(type);
	}
	switch (type)
	{
	case TYPE_INT:
		return ConfigValue(*static_cast<const int*>(field));
	case TYPE_FLOAT:
		return ConfigValue(*static_cast<const float*>(field));
	case TYPE_BOOL:
		return ConfigValue(*static_cast<const bool*>(field));
	case TYPE_NAME:
		return ConfigValue(*static_cast<const NHashedString*>(field));
	case TYPE_VECTOR:
		return ConfigValue(*static_cast<const NVec4*>(field));
	}
	return ConfigValue();
}

// The field must be of the given type and not null; with TYPE_NONE no case matches, so an entry
// without a field is left alone.
void NConfigFile::ConfigValue::Store(int type, void* field) const
{
	switch (type)
	{
	case TYPE_INT:
		*static_cast<int*>(field) = intValue;
		break;
	case TYPE_FLOAT:
		*static_cast<float*>(field) = floatValue;
		break;
	case TYPE_BOOL:
		*static_cast<bool*>(field) = boolValue;
		break;
	case TYPE_NAME:
		*static_cast<NHashedString*>(field) = Name();
		break;
	case TYPE_VECTOR:
		*static_cast<NVec4*>(field) = Vector();
		break;
	}
}

bool NConfigFile::ConfigValue::Differs(int type, ConfigValue const& other) const
{
	switch (type)
	{
	case TYPE_INT:
		return intValue != other.intValue;
	case TYPE_NAME:
		return nameId != other.nameId;
	case TYPE_BOOL:
		return boolValue != other.boolValue;
	// The allowance is a hundred-thousandth of the smaller magnitude: about 0.001 at 100, so 100
	// and 100.0005 count as equal.
	case TYPE_FLOAT:
		// Relative, so a default of 0 differs from every other value.
		return std::fabs(floatValue - other.floatValue) >
		       0.00001f * std::min(std::fabs(floatValue), std::fabs(other.floatValue));
	case TYPE_VECTOR:
	{
		float sum = 0.0f;
		for (int i = 0; i < 4; i++)
		{
			sum += (vector[i] - other.vector[i]) * (vector[i] - other.vector[i]);
		}
		// An absolute limit on the squared distance: a change of 0.003 in one component gives
		// 0.000009 and is ignored, while 0.004 gives 0.000016 and counts.
		return sum > 0.00001f;
	}
	}
	return false;
}

const char* NConfigFile::ConfigValue::ToText(int type, const char* separator) const
{
	switch (type)
	{
	case TYPE_INT:
		return Text("%d", intValue);
	case TYPE_FLOAT:
		return Text("%f", floatValue);
	case TYPE_BOOL:
		return boolValue ? "true" : "false";
	case TYPE_NAME:
		return Name().getString();
	case TYPE_VECTOR:
		return Text("%f%s%f%s%f%s%f", vector[0], separator, vector[1], separator, vector[2], separator,
		            vector[3]);
	}
	return "";
}

// Names and vectors have no single number to give and yield 0.
float NConfigFile::ConfigValue::AsFloat(int type) const
{
	switch (type)
	{
	case TYPE_INT:
		return (float)intValue;
	case TYPE_FLOAT:
		return floatValue;
	case TYPE_BOOL:
		return boolValue ? 1.0f : 0.0f;
	}
	return 0.0f;
}

// Text after the digits is ignored and text without digits gives 0: "12abc" is 12, and
// "3000000000" becomes 2147483647.
int NConfigFile::ConfigValue::ParseInt(const char* text)
{
	// Saturates, so that a huge number in the file cannot wrap into a negative size.
	long long value = strtoll(text, nullptr, 10);
	return (int)std::clamp<long long>(value, INT_MIN, INT_MAX);
}

bool NConfigFile::ConfigValue::ParseFloat(const char* text, float& value, char** end)
{
	// On failure strtof sets the end to the start of the text, which is how the test below tells
	// "no number" from a real 0. The end pointer must not be null.
	value = strtof(text, end);
	// NaN and infinity would reach window sizes, steps and volumes through the callbacks.
	if (*end == text || !std::isfinite(value))
	{
		value = 0.0f;
		return false;
	}
	return true;
}

NVec4 NConfigFile::ConfigValue::ParseVector(const char* text)
{
	// Starts at zero so that an early stop leaves the remaining components 0: "1, 2" gives (1, 2,
	// 0, 0), and "1, x, 3" gives (1, 0, 0, 0).
	float values[4] = {};
	const char* next = text;
	for (int i = 0; i < 4; i++)
	{
		char* end;
		if (!ParseFloat(next, values[i], &end))
		{
			break;
		}
		// Allows blanks before the comma; those after it are skipped by strtof. The cast is needed
		// because isspace is undefined for negative characters.
		while (isspace((unsigned char)*end))
		{
			end++;
		}
		if (*end != ',')
		{
			break;
		}
		next = end + 1;
	}
	return NVec4(values[0], values[1], values[2], values[3]);
}
