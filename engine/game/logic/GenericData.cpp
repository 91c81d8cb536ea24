/*
 * Builds, compares and adds the logic layer's values through a few shared helpers. The factories
 * use Made, which sets the type code and its field together; the six comparisons go through
 * Compare, and plus and minus through Combine. Compare and Combine choose the field by the left
 * operand's type and do not look at the right one's, so callers must see to it that the types
 * agree.
 */
#include "GenericData.h"

namespace
{
// A default value with its type and that type's field set.
template <typename T> GenericData Made(int type, T GenDataStruct::*field, const T& value)
{
	GenericData made;
	made.type = type;
	made.data.*field = value;
	return made;
}

enum class Relation
{
	Equal,
	NotEqual,
	Less,
	LessOrEqual,
	Greater,
	GreaterOrEqual,
};

// With a float NaN on either side only NotEqual holds.
template <typename T> bool Holds(T left, T right, Relation relation)
{
	switch (relation)
	{
	case Relation::Equal:
		return left == right;
	case Relation::NotEqual:
		return left != right;
	case Relation::Less:
		return left < right;
	case Relation::LessOrEqual:
		return left <= right;
	case Relation::Greater:
		return left > right;
	case Relation::GreaterOrEqual:
		return left >= right;
	}
	return false;
}

bool Compare(const GenericData& left, const GenericData& right, Relation relation)
{
	switch (left.type)
	{
	case GenericData::Int:
		return Holds(left.data.intValue, right.data.intValue, relation);
	case GenericData::Float:
		return Holds(left.data.floatValue, right.data.floatValue, relation);
	case GenericData::Bool:
		// Compared as integers, so false (0) is less than true (1).
		return Holds<int>(left.data.boolValue, right.data.boolValue, relation);
	case GenericData::HashedString:
		// Names are ordered by id, which need not be alphabetical.
		return Holds(left.data.nameValue.id, right.data.nameValue.id, relation);
	default:
		// Types without a case fail every relation, NotEqual included: two empty values are
		// neither equal nor unequal, so != is not the negation of == here.
		return false;
	}
}

// Sign is +1 or -1; integers are summed as unsigned so that overflow wraps.
GenericData Combine(const GenericData& left, const GenericData& right, int sign)
{
	GenericData result;
	if (left.type == GenericData::Int)
	{
		// The right type is not checked: integer 5 minus float 2.0 reads the float's integer
		// field, 0, and gives 5.
		const unsigned int step = static_cast<unsigned int>(right.data.intValue);
		const unsigned int base = static_cast<unsigned int>(left.data.intValue);
		result.type = GenericData::Int;
		// 2147483647 plus 1 gives -2147483648.
		result.data.intValue = static_cast<int>(sign > 0 ? base + step : base - step);
	}
	else if (left.type == GenericData::Float)
	{
		result.type = GenericData::Float;
		result.data.floatValue = left.data.floatValue + static_cast<float>(sign) * right.data.floatValue;
	}
	return result;
}
} // namespace

GenericData GenericData::FromInt(int value)
{
	return Made(Int, &GenDataStruct::intValue, value);
}

GenericData GenericData::FromFloat(float value)
{
	return Made(Float, &GenDataStruct::floatValue, value);
}

GenericData GenericData::FromBool(bool value)
{
	return Made(Bool, &GenDataStruct::boolValue, value);
}

GenericData GenericData::FromString(const NString& text)
{
	return Made(String, &GenDataStruct::stringValue, text);
}

GenericData GenericData::FromName(NHashedString name)
{
	return Made(HashedString, &GenDataStruct::nameValue, name);
}

bool GenericData::operator==(const GenericData& right) const
{
	return Compare(*this, right, Relation::Equal);
}

bool GenericData::operator!=(const GenericData& right) const
{
	return Compare(*this, right, Relation::NotEqual);
}

bool GenericData::operator<(const GenericData& right) const
{
	return Compare(*this, right, Relation::Less);
}

bool GenericData::operator<=(const GenericData& right) const
{
	return Compare(*this, right, Relation::LessOrEqual);
}

bool GenericData::operator>(const GenericData& right) const
{
	return Compare(*this, right, Relation::Greater);
}

bool GenericData::operator>=(const GenericData& right) const
{
	return Compare(*this, right, Relation::GreaterOrEqual);
}

GenericData GenericData::operator+(const GenericData& right) const
{
	return Combine(*this, right, 1);
}

GenericData GenericData::operator-(const GenericData& right) const
{
	return Combine(*this, right, -1);
}
