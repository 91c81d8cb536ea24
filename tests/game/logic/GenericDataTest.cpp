/*
 * Pins down how GenericData compares, adds, subtracts, starts out and copies. A value carries a
 * type tag beside a struct that has a separate field for each type, so reading the wrong field
 * gives that field's zero and not a converted number. The operator tests are tables: each row
 * builds its operands, and one loop checks the outcome and names the row that failed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "GenericData.h"
#include "TestValues.h"

namespace
{
// Sets the tag and the matching field together, since the operators choose the field to read by
// the tag.
GenericData VectorValue(float x, float y)
{
	GenericData data;
	data.type = GenericData::Vec2;
	data.data.vec2Value = NVec2(x, y);
	return data;
}

// The six answers in the order == != < <= > >=, as T and F.
std::string Answers(const GenericData& left, const GenericData& right)
{
	const bool answers[] = {left == right, left != right, left<right, left <= right, left> right,
	                        left >= right};
	std::string text;
	for (bool answer : answers)
	{
		text += answer ? 'T' : 'F';
	}
	return text;
}
} // namespace

TEST(GenericData, ComparisonsFollowTheLeftTypeAndReadTheSameFieldOfTheRight)
{
	// A NaN is unequal to everything, itself included, so in the rows that use it only != answers
	// true.
	const float nan = std::nanf("");
	struct Case
	{
		const char* what;
		GenericData left;
		GenericData right;
		const char* answers;
	};
	// The left operand's type picks the field read on both sides. For float 1.5 against int 1, the
	// right side's float field is 0, so 1.5 is compared with 0 and the answers are FTFFTT. Types
	// without a comparison answer false to all six operators, so == and != are both false even for
	// identical strings.
	const Case cases[] = {
	    {"int 7, int 7", IntValue(7), IntValue(7), "TFFTFT"},
	    {"int -1, int 0 (signed)", IntValue(-1), IntValue(0), "FTTTFF"},
	    {"int 7, float 8.5 (reads its int field, 0)", IntValue(7), FloatValue(8.5f), "FTFFTT"},
	    {"int 3, float 3.0", IntValue(3), FloatValue(3.0f), "FTFFTT"},
	    {"float 1.5, float 1.5", FloatValue(1.5f), FloatValue(1.5f), "TFFTFT"},
	    {"float nan, float nan", FloatValue(nan), FloatValue(nan), "FTFFFF"},
	    {"float nan, float 1", FloatValue(nan), FloatValue(1.0f), "FTFFFF"},
	    {"float 1.5, int 1 (reads its float field, 0)", FloatValue(1.5f), IntValue(1), "FTFFTT"},
	    {"bool false, bool true", BoolValue(false), BoolValue(true), "FTTTFF"},
	    {"bool true, int 1 (its bool field is false)", BoolValue(true), IntValue(1), "FTFFTT"},
	    {"names differing in case", NameValue("Lantern"), NameValue("LANTERN"), "TFFTFT"},
	    {"name, string (its name id is 0)", NameValue("Lantern"), StringValue("Lantern"), "FTFFTT"},
	    {"string a, string a", StringValue("a"), StringValue("a"), "FFFFFF"},
	    {"string a, string b", StringValue("a"), StringValue("b"), "FFFFFF"},
	    {"empty, empty", GenericData(), GenericData(), "FFFFFF"},
	    {"empty, int 0", GenericData(), IntValue(0), "FFFFFF"},
	    {"vec2, the same vec2", VectorValue(1, 2), VectorValue(1, 2), "FFFFFF"},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(Answers(c.left, c.right), c.answers) << c.what;
	}
	// Names order by their ids, not alphabetically: the pair answers one way round only.
	const GenericData first = NameValue("zzz-first-interned");
	const GenericData second = NameValue("aaa-second-interned");
	// Equal ids would make both comparisons false, so this also fails if the two names were
	// interned as one.
	EXPECT_NE(first < second, second < first);
}

TEST(GenericData, ArithmeticFollowsTheLeftTypeAndWraps)
{
	struct Case
	{
		const char* what;
		GenericData result;
		int type;
		int intValue;
		float floatValue;
	};
	// Int results wrap at the limits, so INT_MAX + 1 gives INT_MIN. A mixed pair reads the left
	// type's field on the right: int 4 + float 1.5 adds the float's int field, 0, and stays 4.
	// Left types without arithmetic give an Empty result.
	const Case cases[] = {
	    {"int max + 1", IntValue(INT_MAX) + IntValue(1), GenericData::Int, INT_MIN, 0.0f},
	    {"int min - 1", IntValue(INT_MIN) - IntValue(1), GenericData::Int, INT_MAX, 0.0f},
	    {"int 4 - int 6", IntValue(4) - IntValue(6), GenericData::Int, -2, 0.0f},
	    {"int 4 + float 1.5", IntValue(4) + FloatValue(1.5f), GenericData::Int, 4, 0.0f},
	    {"float 1.5 - int 1", FloatValue(1.5f) - IntValue(1), GenericData::Float, 0, 1.5f},
	    {"float 1.5 + float 2.25", FloatValue(1.5f) + FloatValue(2.25f), GenericData::Float, 0, 3.75f},
	    {"float 1.5 - float 2.25", FloatValue(1.5f) - FloatValue(2.25f), GenericData::Float, 0, -0.75f},
	    {"vec2 + vec2", VectorValue(1, 2) + VectorValue(3, 4), GenericData::Empty, 0, 0.0f},
	    {"string + string", StringValue("a") + StringValue("b"), GenericData::Empty, 0, 0.0f},
	    {"bool - bool", BoolValue(true) - BoolValue(true), GenericData::Empty, 0, 0.0f},
	    {"empty + int", GenericData() + IntValue(2), GenericData::Empty, 0, 0.0f},
	};
	for (const Case& c : cases)
	{
		// Fields outside the result's type must be zero as well. A result that began as a copy of
		// the left operand would fail here, for example by keeping the text "a" or the vector (1,
		// 2).
		EXPECT_EQ(c.result.type, c.type) << c.what;
		EXPECT_EQ(c.result.data.intValue, c.intValue) << c.what;
		EXPECT_EQ(c.result.data.floatValue, c.floatValue) << c.what;
		EXPECT_FALSE(c.result.data.boolValue) << c.what;
		EXPECT_STREQ(c.result.data.stringValue.GetText(), "") << c.what;
		EXPECT_EQ(c.result.data.vec2Value, NVec2()) << c.what;
	}
}

TEST(GenericData, ADefaultValueIsZeroInEveryField)
{
	const GenericData value;
	const GenDataStruct& data = value.data;
	EXPECT_EQ(value.type, GenericData::Empty);
	EXPECT_EQ(data.intValue, 0);
	EXPECT_EQ(data.floatValue, 0.0f);
	EXPECT_FALSE(data.boolValue);
	EXPECT_EQ(data.vec2Value, NVec2());
	EXPECT_EQ(data.vec3Value, NVec3());
	EXPECT_EQ(data.vec4Value, NVec4());
	for (float element : data.matrixValue.m)
	{
		EXPECT_EQ(element, 0.0f);
	}
	EXPECT_EQ(data.quatValue.w, 0.0f);
	EXPECT_EQ(data.quatValue.x, 0.0f);
	EXPECT_STREQ(data.stringValue.GetText(), "");
	EXPECT_EQ(data.nameValue.id, 0);
	// The zeroed name is not equal to a default-constructed one, so comparing with NHashedString()
	// does not detect a name that was never set.
	EXPECT_NE(data.nameValue, NHashedString());
	EXPECT_EQ(data.handleValue.GetKey(), 0u);
	EXPECT_EQ(data.pointerValue, nullptr);
	EXPECT_EQ(data.callbackValue, nullptr);
}

TEST(GenericData, ACopyOwnsItsOwnText)
{
	GenericData original = StringValue("lantern");
	GenericData copy = original;
	copy.data.stringValue = "torch";
	GenericData assigned;
	assigned = original;
	// The copy was changed before this assignment source was, and the source changes after it.
	// "lantern" in the assigned value therefore shows that neither change leaked through shared
	// text.
	original.data.stringValue = "ember";
	EXPECT_STREQ(copy.data.stringValue.GetText(), "torch");
	EXPECT_STREQ(assigned.data.stringValue.GetText(), "lantern");
	EXPECT_EQ(assigned.type, GenericData::String);
}
