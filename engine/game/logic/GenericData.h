#pragma once

#include "GenDataStruct.h"

// The logic layer's value: a type code and one field per type. Comparisons and arithmetic
// follow the left operand's type alone and read the same field of the right operand, with
// no conversion, so an integer compared with a float meets the float's (zero) integer field.
class GenericData
{
public:
	enum Type
	{
		Empty = 0,
		Int = 1,
		Float = 2,
		Bool = 3,
		Vec2 = 4,
		Vec3 = 5,
		Vec4 = 6,
		Matrix = 7,
		Quat = 8,
		String = 9,
		HashedString = 10,
		Handle = 11,
		VoidPtr = 12,
		Callback = 13,
	};

	// A value of one type: its type code and that type's field, every other field as a default
	// value holds it.
	static GenericData FromInt(int value);
	static GenericData FromFloat(float value);
	static GenericData FromBool(bool value);
	static GenericData FromString(const NString& text);
	static GenericData FromName(NHashedString name);

	bool operator==(const GenericData& right) const;
	bool operator!=(const GenericData& right) const;
	bool operator<(const GenericData& right) const;
	bool operator<=(const GenericData& right) const;
	bool operator>(const GenericData& right) const;
	bool operator>=(const GenericData& right) const;

	// Integers wrap in two's complement; any type but integer and float gives the empty value.
	GenericData operator+(const GenericData& right) const;
	GenericData operator-(const GenericData& right) const;

	int type = Empty;
	GenDataStruct data;
};
