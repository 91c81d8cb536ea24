/*
 * Checks the chunk decoder on coded text held in memory. One test feeds a valid coding in pieces
 * of each size from one byte up to the whole text, the other runs cut and malformed codings in one
 * piece. Both go through DecodeInPieces, which keeps one decoder across the pieces and reads its
 * two end states after the last.
 */
#include <gtest/gtest.h>

#include <string>

#include "NHTTPChunkDecoder.h"

namespace
{
struct Decoded
{
	std::string body;
	bool complete;
	bool broken;
};

// Feeds the coded text in pieces of the given size, as a network would hand it over.
Decoded DecodeInPieces(const std::string& coded, size_t piece)
{
	NHTTPChunkDecoder decoder;
	Decoded result;
	for (size_t at = 0; at < coded.size(); at += piece)
	{
		std::string part = coded.substr(at, piece);
		// Decoding only takes bytes away, so room for the coded piece is enough for its output.
		std::string out(part.size(), '?');
		int written = decoder.Decode(part.data(), (int)part.size(), out.data());
		result.body += out.substr(0, written);
	}
	result.complete = decoder.IsComplete();
	result.broken = decoder.IsBroken();
	return result;
}

TEST(NHTTPChunkDecoder, JoinsChunksHoweverTheBytesArrive)
{
	// Sizes are hexadecimal: 1A is 26 and f is 15. The text also has a chunk extension, line ends
	// without CR and a trailer.
	const std::string coded = "3\r\nabc\r\n1A;name=value\r\n" + std::string(26, 'z') + "\r\nf\n0123456789ABCDE\n0\r\nX-Trailer: 1\r\n\r\n";
	const std::string body = "abc" + std::string(26, 'z') + "0123456789ABCDE";
	for (size_t piece = 1; piece <= coded.size(); ++piece)
	{
		Decoded decoded = DecodeInPieces(coded, piece);
		EXPECT_EQ(decoded.body, body) << "pieces of " << piece;
		EXPECT_TRUE(decoded.complete) << "pieces of " << piece;
		EXPECT_FALSE(decoded.broken) << "pieces of " << piece;
	}
}

TEST(NHTTPChunkDecoder, IncompleteAndMalformedCodings)
{
	struct Case
	{
		const char* coded;
		const char* body;
		bool complete;
		bool broken;
	};
	// A cut coding is neither complete nor broken. 80000000 is 2^31, one more than a 32-bit int
	// holds, and twenty F digits exceed 64 bits.
	const Case cases[] = {
	    {"", "", false, false},
	    {"5\r\nab", "ab", false, false},
	    {"2\r\nab\r\n", "ab", false, false},
	    // The last chunk ends the body even when its closing line is cut off.
	    {"2\r\nab\r\n0\r\n", "ab", true, false},
	    {"2\r\nab\r\n0\r\n\r\nnot read", "ab", true, false},
	    {"\r\nab", "", false, true},
	    {"x\r\nab", "", false, true},
	    {"2\r\nabc\r\n", "ab", false, true},
	    {"2\r\nab\rX", "ab", false, true},
	    {"80000000\r\n", "", false, true},
	    {"FFFFFFFFFFFFFFFFFFFF\r\n", "", false, true},
	};
	for (const Case& c : cases)
	{
		Decoded decoded = DecodeInPieces(c.coded, 1024);
		EXPECT_EQ(decoded.body, c.body) << c.coded;
		EXPECT_EQ(decoded.complete, c.complete) << c.coded;
		EXPECT_EQ(decoded.broken, c.broken) << c.coded;
	}
}
} // namespace
