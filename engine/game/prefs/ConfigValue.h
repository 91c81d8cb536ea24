#pragma once

#include "NConfigFile.h"

// One preference value of any type in sixteen bytes; which member holds it is told by
// the variable's type, so every operation takes that type.
class NConfigFile::ConfigValue
{
public:
	union
	{
		int intValue;
		float floatValue;
		bool boolValue;
		int nameId;
		float vector[4];
	};

	ConfigValue();
	explicit ConfigValue(int value);
	explicit ConfigValue(float value);
	explicit ConfigValue(bool value);
	explicit ConfigValue(NHashedString const& value);
	explicit ConfigValue(NVec4 const& value);

	NHashedString Name() const;
	NVec4 Vector() const;

	// Integers saturate to 32 bits; a float that does not convert to a finite number is 0;
	// a vector is up to four such floats separated by commas, the rest 0.
	static ConfigValue FromText(int type, const char* text);
	// Zero, or the null name, for a variable of the type that has no value to give.
	static ConfigValue Empty(int type);
	// The field's value; empty for an entry without a field.
	static ConfigValue Load(int type, const void* field);
	void Store(int type, void* field) const;

	bool Differs(int type, ConfigValue const& other) const;
	// Scratch text of the value; vector components are joined by the separator.
	const char* ToText(int type, const char* separator) const;
	float AsFloat(int type) const;

private:
	static int ParseInt(const char* text);
	// False, with value 0, when the text does not start with a finite float.
	static bool ParseFloat(const char* text, float& value, char** end);
	static NVec4 ParseVector(const char* text);
};
