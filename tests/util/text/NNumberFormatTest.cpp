#include <gtest/gtest.h>

#include "NNumberFormat.h"

// Formats from string tables and dialog lines: only one conversion of the value's kind passes, so
// that printf never reads an argument that is not there or writes through one.

TEST(NNumberFormat, TakesOneConversionOfTheValuesKindAndNothingThatReadsOrWritesMore)
{
	const struct
	{
		const char* format;
		NNumberFormat::Kind kind;
		bool accepted;
	} cases[] = {
	    {"%d", NNumberFormat::Integer, true},
	    {"%02d:", NNumberFormat::Integer, true},
	    {"%-+5i min", NNumberFormat::Integer, true},
	    {"%.3d", NNumberFormat::Integer, true},
	    {"100%% %u", NNumberFormat::Integer, true},
	    {"%#x %%", NNumberFormat::Integer, true},
	    {"%#08o", NNumberFormat::Integer, true},
	    {"%c", NNumberFormat::Integer, true},
	    {"%-3c", NNumberFormat::Integer, true},
	    {"%.2f", NNumberFormat::Float, true},
	    {"%+10.4e", NNumberFormat::Float, true},
	    {"%#G", NNumberFormat::Float, true},
	    {"%a", NNumberFormat::Float, true},
	    // Nothing to fill, or more than one value asked for.
	    {"", NNumberFormat::Integer, false},
	    {"seconds", NNumberFormat::Integer, false},
	    {"%%", NNumberFormat::Integer, false},
	    {"%d:%d", NNumberFormat::Integer, false},
	    // A conversion of another kind, a pointer or a write.
	    {"%f", NNumberFormat::Integer, false},
	    {"%d", NNumberFormat::Float, false},
	    {"%s", NNumberFormat::Integer, false},
	    {"%n", NNumberFormat::Integer, false},
	    {"%p", NNumberFormat::Integer, false},
	    // Arguments read for widths, positions and sizes that are not the value's.
	    {"%*d", NNumberFormat::Integer, false},
	    {"%.*d", NNumberFormat::Integer, false},
	    {"%1$d", NNumberFormat::Integer, false},
	    {"%ld", NNumberFormat::Integer, false},
	    {"%hhd", NNumberFormat::Integer, false},
	    {"%Lf", NNumberFormat::Float, false},
	    // Widths and precisions of three digits, and a cut-off conversion.
	    {"%100d", NNumberFormat::Integer, false},
	    {"%.100f", NNumberFormat::Float, false},
	    {"%", NNumberFormat::Integer, false},
	    {"%-", NNumberFormat::Integer, false},
	    {"%5.", NNumberFormat::Integer, false},
	    // What printf leaves undefined.
	    {"%#d", NNumberFormat::Integer, false},
	    {"%05c", NNumberFormat::Integer, false},
	    {"%.2c", NNumberFormat::Integer, false},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(NNumberFormat::AcceptsOne(c.format, c.kind), c.accepted) << '"' << c.format << '"';
	}
	EXPECT_FALSE(NNumberFormat::AcceptsOne(nullptr, NNumberFormat::Integer));
}
