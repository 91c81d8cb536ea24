#pragma once

#include <cstdint>

// Undoes the chunked transfer coding as the bytes arrive, in blocks of any size: chunk data is
// joined, size lines, extensions and trailers are dropped.
class NHTTPChunkDecoder
{
public:
	NHTTPChunkDecoder();

	// Decodes length bytes into out, which must hold length bytes; returns the bytes written.
	int Decode(const char* in, int length, char* out);

	// The last (empty) chunk has been read: the body is whole.
	bool IsComplete() const;
	// The coding is malformed; nothing more is decoded.
	bool IsBroken() const { return state == State::Broken; }

private:
	enum class State
	{
		Size,
		Extension,
		Data,
		DataEnd,
		DataLineFeed,
		Trailer,
		Done,
		Broken
	};

	// Chunks bigger than this are refused rather than counted into an overflow.
	static const int64_t MaxChunkSize = INT32_MAX;

	void Step(char c);
	void SizeDigit(char c);
	void EndSizeLine();
	void TrailerByte(char c);

	State state;
	int64_t remaining;
	bool sizeHasDigits;
	bool trailerLineEmpty;
};
