/*
 * Turns one set of sample tables into a filled PerPaletteDatum, into the bytes of the three sheet
 * files, and into gtest checks of a datum that was read. SampleSheet is input for a writer, the
 * byte builders give what a writer should produce or a reader be fed, and the ExpectSample
 * functions compare a reader's result with the tables again. A changed sample value reaches all of
 * these through the tables, but a changed file layout has to be made by hand in the byte builders,
 * which follow the field order of the files.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "MapFixtures.h"
#include "NodeDump.h"
#include "PerPaletteDatum.h"
#include "XMLPropertyNode.h"

// A sample tile sheet's collision grid, animated tiles and custom tiles, as a datum and as the bytes
// of its three files, built here field by field from the files' layouts so that the readers and the
// writers are both checked against something other than each other.
namespace SheetFixtures
{
using MapFixtures::Str;
using MapFixtures::U32;
using MapFixtures::U8;

// Negative numbers keep their bit pattern, so -1 goes out as 0xFFFFFFFF.
inline std::string I32(int32_t value)
{
	return U32((uint32_t)value);
}

// The float's bits are copied unconverted, so that infinity and NaN can be written too; 0.5f goes
// out as 0x3F000000.
inline std::string F32(float value)
{
	return U32(std::bit_cast<uint32_t>(value));
}

// Version 1.0, as the writers put it.
inline const std::string VERSION = U8(1) + U8(0);

// 16 columns of 28 rows; every byte differs from its neighbours, so that a column read as a row
// shows.
constexpr int32_t SAMPLE_STRIDE = 28;
constexpr int32_t SAMPLE_COLUMNS = 16;

// Multiplying by an odd number gives 256 different bytes before the values repeat. Index 0 gives
// 5, index 1 gives 42, and index 28, one stride on, gives 17 because 1041 wraps at 256.
inline uint8_t SampleType(int index)
{
	return (uint8_t)(index * 37 + 5);
}

struct SampleAnimated
{
	const char* name;
	std::vector<AnimatedTileFrame> frames;
	float period;
	// A byte, not a flag: the samples hold 0, 1, 7 and 255, and these must come back as they are.
	uint8_t randomPhase;
};

// Periods are kept whatever they are; frames may name cells outside the sheet.
inline const SampleAnimated SAMPLE_ANIMATED[] = {
    {"Water", {{2, 3}, {4, 5}, {6, 7}}, 0.5f, 1},
    {"Torch", {{8, 0}}, 0.0f, 0},
    {"", {}, -std::numeric_limits<float>::infinity(), 7},
    {"Glitch", {{-1, 200}, {15, 27}}, std::numeric_limits<float>::quiet_NaN(), 255},
};

struct SampleState
{
	const char* name;
	const char* properties;
	int32_t column;
	int32_t row;
};

struct SampleCustom
{
	const char* name;
	const char* properties;
	std::vector<SampleState> states;
};

// Covers two states, one and none, and property texts that are empty or hold two elements side by
// side without a single root.
inline const SampleCustom SAMPLE_CUSTOM[] = {
    {"GhostRed", "<Ghost Aura=\"Red\"/>", {{"Off", "", 1, 2}, {"On", "<Glow Level=\"2\"/><Hum/>", 3, 4}}},
    {"Ladder", "<NoClimb/><Sound Name=\"creak\"/>", {{"Only", "<Rung/>", 5, 6}}},
    {"Bare", "", {}},
};

// sheetIndex goes only into the animated tiles. The property texts are set but no propertyNode is
// filled here, while ExpectSampleCustoms compares nodes as well.
inline PerPaletteDatum SampleSheet(int32_t sheetIndex = 0)
{
	PerPaletteDatum sheet;
	sheet.collisionStride = SAMPLE_STRIDE;
	sheet.collisionColumns = SAMPLE_COLUMNS;
	for (int index = 0; index < SAMPLE_STRIDE * SAMPLE_COLUMNS; ++index)
		sheet.collision.push(SampleType(index));
	for (const SampleAnimated& sample : SAMPLE_ANIMATED)
	{
		AnimatedTile tile;
		tile.name = sample.name;
		for (const AnimatedTileFrame& frame : sample.frames)
			tile.frames.push(frame);
		tile.period = sample.period;
		tile.randomPhase = sample.randomPhase;
		tile.sheet = sheetIndex;
		sheet.animatedTiles.push(tile);
	}
	for (const SampleCustom& sample : SAMPLE_CUSTOM)
	{
		CustomTile tile;
		tile.name = sample.name;
		tile.properties = sample.properties;
		for (const SampleState& sampleState : sample.states)
		{
			CustomTileState state;
			state.name = sampleState.name;
			state.properties = sampleState.properties;
			state.column = sampleState.column;
			state.row = sampleState.row;
			tile.states.push(state);
		}
		sheet.customTiles.push(tile);
	}
	return sheet;
}

// The types are appended as given, so a caller can pair a stride and column count with a cell
// string of another length.
inline std::string CollisionBytes(int32_t stride, int32_t columns, const std::string& types)
{
	return VERSION + I32(stride) + I32(columns) + types;
}

inline std::string SampleCollisionBytes()
{
	std::string types;
	for (int index = 0; index < SAMPLE_STRIDE * SAMPLE_COLUMNS; ++index)
		types += U8(SampleType(index));
	return CollisionBytes(SAMPLE_STRIDE, SAMPLE_COLUMNS, types);
}

// The frame count stands before the frames. The sheet index is not in the record, which is why the
// animations loader takes it as an argument.
inline std::string AnimatedBytes(const SampleAnimated& tile)
{
	std::string bytes = Str(tile.name) + I32((int32_t)tile.frames.size());
	for (const AnimatedTileFrame& frame : tile.frames)
		bytes += I32(frame.column) + I32(frame.row);
	return bytes + F32(tile.period) + U8(tile.randomPhase);
}

inline std::string SampleAnimationsBytes()
{
	std::string bytes = VERSION + I32((int32_t)std::size(SAMPLE_ANIMATED));
	for (const SampleAnimated& tile : SAMPLE_ANIMATED)
		bytes += AnimatedBytes(tile);
	return bytes;
}

inline std::string StateBytes(const SampleState& state)
{
	return Str(state.name) + Str(state.properties) + I32(state.column) + I32(state.row);
}

inline std::string CustomBytes(const SampleCustom& tile)
{
	std::string bytes = Str(tile.name) + Str(tile.properties) + I32((int32_t)tile.states.size());
	for (const SampleState& state : tile.states)
		bytes += StateBytes(state);
	return bytes;
}

inline std::string SampleCustomsBytes()
{
	std::string bytes = VERSION + I32((int32_t)std::size(SAMPLE_CUSTOM));
	for (const SampleCustom& tile : SAMPLE_CUSTOM)
		bytes += CustomBytes(tile);
	return bytes;
}

// The node a property text gives, built on its own.
inline std::string ExpectedNode(const char* properties)
{
	return NodeDump(XMLPropertyNode(NString(properties)));
}

inline void ExpectSampleCollision(const PerPaletteDatum& sheet)
{
	EXPECT_EQ(sheet.collisionStride, SAMPLE_STRIDE);
	EXPECT_EQ(sheet.collisionColumns, SAMPLE_COLUMNS);
	// An ASSERT, since the loop below indexes all 448 cells.
	ASSERT_EQ(sheet.collision.count, (unsigned int)(SAMPLE_STRIDE * SAMPLE_COLUMNS));
	int unlike = 0;
	// Mismatches are counted, so a misread grid gives one failure and not up to 448.
	for (int index = 0; index < SAMPLE_STRIDE * SAMPLE_COLUMNS; ++index)
		unlike += sheet.collision[(unsigned int)index] != SampleType(index);
	EXPECT_EQ(unlike, 0);
}

inline void ExpectSampleAnimations(const PerPaletteDatum& sheet, int32_t sheetIndex)
{
	ASSERT_EQ(sheet.animatedTiles.count, std::size(SAMPLE_ANIMATED));
	for (unsigned int i = 0; i < sheet.animatedTiles.count; ++i)
	{
		const SampleAnimated& expected = SAMPLE_ANIMATED[i];
		const AnimatedTile& tile = sheet.animatedTiles[i];
		SCOPED_TRACE(std::string("animated tile ") + expected.name);
		EXPECT_STREQ(tile.name.GetText(), expected.name);
		ASSERT_EQ(tile.frames.count, expected.frames.size());
		for (unsigned int f = 0; f < tile.frames.count; ++f)
		{
			EXPECT_EQ(tile.frames[f].column, expected.frames[f].column);
			EXPECT_EQ(tile.frames[f].row, expected.frames[f].row);
		}
		// Compared as bits because NaN is unequal to itself; a plain comparison would fail for
		// Glitch even after a perfect read.
		EXPECT_EQ(std::bit_cast<uint32_t>(tile.period), std::bit_cast<uint32_t>(expected.period));
		EXPECT_EQ(tile.randomPhase, expected.randomPhase);
		EXPECT_EQ(tile.sheet, sheetIndex);
	}
}

inline void ExpectSampleCustoms(const PerPaletteDatum& sheet)
{
	ASSERT_EQ(sheet.customTiles.count, std::size(SAMPLE_CUSTOM));
	for (unsigned int i = 0; i < sheet.customTiles.count; ++i)
	{
		const SampleCustom& expected = SAMPLE_CUSTOM[i];
		const CustomTile& tile = sheet.customTiles[i];
		SCOPED_TRACE(std::string("custom tile ") + expected.name);
		EXPECT_STREQ(tile.name.GetText(), expected.name);
		EXPECT_STREQ(tile.properties.GetText(), expected.properties);
		// The node is compared through its dump with one parsed afresh from the expected text, so
		// it is checked apart from the stored text.
		EXPECT_EQ(NodeDump(tile.propertyNode), ExpectedNode(expected.properties));
		ASSERT_EQ(tile.states.count, expected.states.size());
		for (unsigned int s = 0; s < tile.states.count; ++s)
		{
			const CustomTileState& state = tile.states[s];
			EXPECT_STREQ(state.name.GetText(), expected.states[s].name);
			EXPECT_STREQ(state.properties.GetText(), expected.states[s].properties);
			EXPECT_EQ(NodeDump(state.propertyNode), ExpectedNode(expected.states[s].properties));
			EXPECT_EQ(state.column, expected.states[s].column);
			EXPECT_EQ(state.row, expected.states[s].row);
		}
	}
}
} // namespace SheetFixtures
