/*
 * Checks the bytes a stream writes, that reading restores the values, and what comes back from
 * short, malformed, closed or missing files. Most tests share one path in a temporary folder,
 * filled either through a stream or with raw bytes. The last one goes through the stream manager
 * and checks which source wins when several hold the same name.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "FreshStreamMgr.h"
#include "PackFixtures.h"
#include "NHashedString.h"
#include "NStream.h"
#include "NStreamMgr.h"
#include "TempFolder.h"

using namespace PackFixtures;

class Stream : public FreshStreamMgr
{
protected:
	void SetUp() override
	{
		FreshStreamMgr::SetUp();
		path = folder.File("stream.bin");
	}

	// Writes through a stream, then hands back the file's bytes.
	template <class Writer> std::string Written(Writer write)
	{
		{
			// The inner block ends the stream before the file is read, so the bytes aren't fetched
			// while it is still open for writing.
			NStream stream(path.c_str(), STREAM_MODE_WRITE);
			EXPECT_TRUE(stream.IsOpen());
			write(stream);
		}
		return ReadBytes(path);
	}

	TempFolder folder;
	std::string path;
};

TEST_F(Stream, ValuesAreStoredLittleEndianFieldByField)
{
	std::string bytes = Written(
	    [](NStream& s)
	    {
		    EXPECT_EQ(s.WriteShort(-2), 1);
		    EXPECT_EQ(s.WriteInt(0x01020304), 1);
		    EXPECT_EQ(s.WriteUShort(0xABCD), 1);
		    EXPECT_EQ(s.WriteByte(0x7F), 1);
		    EXPECT_EQ(s.WriteBool(true), 1);
		    EXPECT_EQ(s.WriteFloat(1.0f), 1);
		    EXPECT_EQ(s.WriteHeader(NFileHeader(0x64646E2E, 1, -1)), 1);
		    s.WriteString(NString(""));
		    s.WriteString(NString("hi"));
		    s.WriteHandle(NHandle(5));
	    });
	// The type 0x64646E2E comes out low byte first as the text .ndd. Strings are a four-byte
	// length and their characters without a terminator, so the empty one is four zeros. The handle
	// adds no bytes: nothing follows hi. Pieces with zeros inside need an explicit length, or
	// std::string would stop at the first zero.
	std::string expected = std::string("\xFE\xFF") + "\x04\x03\x02\x01" + "\xCD\xAB" + "\x7F" + "\x01" +
	                       std::string("\x00\x00\x80\x3F", 4) + ".ndd" + std::string("\x01\x00\xFF\xFF", 4) +
	                       std::string(4, '\0') + std::string("\x02\x00\x00\x00", 4) + "hi";
	EXPECT_EQ(bytes, expected);
}

TEST_F(Stream, EveryTypeReadsBackAsWritten)
{
	Written(
	    [](NStream& s)
	    {
		    s.WriteShort(-2);
		    s.WriteShort(-2);
		    s.WriteInt(-123456);
		    s.WriteUInt(0xFFFFFFFE);
		    s.WriteByte(200);
		    s.WriteByte(7);
		    s.WriteFloat(-2.5f);
		    EXPECT_EQ(s.WriteVec2(NVec2(1, 2)), 1);
		    EXPECT_EQ(s.WriteVec3(NVec3(3, 4, 5)), 1);
		    EXPECT_EQ(s.WriteVec4(NVec4(6, 7, 8, 9)), 1);
		    s.WriteString(NString("text"));
		    s.WriteHashedString(NHashedString("StreamTestName", true));
	    });
	NStream s(path.c_str(), STREAM_MODE_READ);
	ASSERT_TRUE(s.IsOpen());
	EXPECT_EQ(s.ReadShort(), -2);
	// The same two bytes as before, read unsigned: 65536 - 2 = 65534.
	EXPECT_EQ(s.ReadUShort(), 65534);
	EXPECT_EQ(s.ReadInt(), -123456);
	EXPECT_EQ(s.ReadUInt(), 0xFFFFFFFEu);
	EXPECT_EQ(s.ReadByte(), 200);
	// This byte was written as 7; a bool needs only a value other than zero.
	EXPECT_TRUE(s.ReadBool());
	EXPECT_EQ(s.ReadFloat(), -2.5f);
	EXPECT_EQ(s.ReadVec2(), NVec2(1, 2));
	EXPECT_EQ(s.ReadVec3(), NVec3(3, 4, 5));
	EXPECT_EQ(s.ReadVec4(), NVec4(6, 7, 8, 9));
	EXPECT_STREQ(s.ReadString().GetText(), "text");
	// Written in mixed case and compared in lower case, since names ignore case.
	EXPECT_EQ(s.ReadHashedString(), NHashedString("streamtestname"));
	EXPECT_EQ(s.ReadHandle().GetKey(), 0u);
	// Past the end everything reads as zero or empty.
	EXPECT_EQ(s.ReadInt(), 0);
	EXPECT_STREQ(s.ReadString().GetText(), "");
	NFileHeader header = s.ReadHeader();
	EXPECT_EQ(header.type, 0u);
	EXPECT_EQ(header.major, 0);
}

TEST_F(Stream, ShortReadsLeaveZerosInTheMissingBytes)
{
	WriteBytes(path, "\x01\x02");
	NStream s(path.c_str(), STREAM_MODE_READ);
	// Only two of the four bytes exist. They fill the low end, so 01 02 00 00 gives 0x0201.
	EXPECT_EQ(s.ReadInt(), 0x0201);
}

TEST_F(Stream, AnnouncedStringLengthBeyondTheFileIsNotTrusted)
{
	// The length announces 4294967295 characters where three follow; the string ends with the
	// file.
	WriteBytes(path, U32(0xFFFFFFFF) + "abc");
	NStream s(path.c_str(), STREAM_MODE_READ);
	EXPECT_STREQ(s.ReadString().GetText(), "abc");
	// Here the length is right, but the text is read as a C string and so ends at the zero byte.
	WriteBytes(path, U32(3) + std::string("a\0c", 3));
	s.Open(path.c_str(), STREAM_MODE_READ);
	EXPECT_STREQ(s.ReadString().GetText(), "a");
}

TEST_F(Stream, ClosedStreamReadsZerosAndWritesNothing)
{
	NStream closed;
	EXPECT_FALSE(closed.IsOpen());
	// Writes return the number of values written, not bytes: a whole vector counts as 1 when it
	// succeeds, and as 0 here.
	EXPECT_EQ(closed.WriteInt(1), 0);
	EXPECT_EQ(closed.WriteVec3(NVec3(1, 2, 3)), 0);
	EXPECT_EQ(closed.WriteHeader(NFileHeader(1, 2, 3)), 0);
	closed.WriteString(NString("x"));
	EXPECT_EQ(closed.ReadInt(), 0);
	EXPECT_EQ(closed.ReadVec4(), NVec4());
	EXPECT_STREQ(closed.ReadString().GetText(), "");
	EXPECT_EQ(closed.ReadHashedString(), NHashedString());

	// An unknown mode and a missing file both leave the stream closed, like one that was not
	// opened at all.
	NStream unknownMode(path.c_str(), 3);
	EXPECT_FALSE(unknownMode.IsOpen());
	NStream missing(folder.File("missing.bin").c_str(), STREAM_MODE_READ);
	EXPECT_FALSE(missing.IsOpen());
}

TEST_F(Stream, ReadingFindsContentInSourceOrderThenTheBarePath)
{
	// The pack holds 1, the loose folder 2 and the bare file 3, so the number read tells where the
	// content came from.
	std::string loose = folder.Path() + "/loose/";
	mkdir(loose.c_str(), 0777);
	WriteBytes(loose + "value.bin", U32(2));
	ASSERT_TRUE(BuildPack(folder.File("p.npk"), {{"value.bin", U32(1)}}));
	NStreamMgr* mgr = NStreamMgr::GetInstance();
	mgr->AddSourcePack(folder.File("p.npk").c_str());
	mgr->AddSourceFolder(loose.c_str());
	NStream s;
	// The pack was added first and wins over the folder; the lookup ignores case.
	EXPECT_EQ(mgr->sopen(s, "VALUE.bin"), 0);
	EXPECT_EQ(s.ReadInt(), 1);
	mgr->RemoveSourcePack(folder.File("p.npk").c_str());
	// With the pack removed, the same name falls through to the folder. The stream is reused
	// without an explicit close.
	s.Open("value.bin", STREAM_MODE_READ);
	EXPECT_EQ(s.ReadInt(), 2);
	// This file lies in neither source, so its full path is opened as it stands.
	WriteBytes(folder.File("bare.bin"), U32(3));
	s.Open(folder.File("bare.bin").c_str(), STREAM_MODE_READ);
	EXPECT_EQ(s.ReadInt(), 3);
}
