/*
 * Runs a state machine over the chunked body, and since the state outlives each Decode call, a
 * size line or chunk may be split between blocks. Chunk data is copied in bulk, while the bytes
 * around it go through Step one at a time. Once Done or Broken is reached, further input is
 * ignored.
 */
#include "NHTTPChunkDecoder.h"

#include <cstring>

#include "NTextHelpers.h"

NHTTPChunkDecoder::NHTTPChunkDecoder()
    : state(State::Size), remaining(0), sizeHasDigits(false), trailerLineEmpty(true)
{
}

bool NHTTPChunkDecoder::IsComplete() const
{
	// Trailer lines carry no body bytes, so the body is whole as soon as the zero-size chunk's
	// line has ended.
	return state == State::Trailer || state == State::Done;
}

int NHTTPChunkDecoder::Decode(const char* in, int length, char* out)
{
	int written = 0;
	for (int i = 0; i < length && state != State::Broken && state != State::Done;)
	{
		if (state == State::Data)
		{
			int64_t take = length - i < remaining ? length - i : remaining;
			memcpy(out + written, in + i, (size_t)take);
			written += (int)take;
			i += (int)take;
			remaining -= take;
			state = remaining == 0 ? State::DataEnd : State::Data;
		}
		else
		{
			Step(in[i++]);
		}
	}
	return written;
}

void NHTTPChunkDecoder::Step(char c)
{
	switch (state)
	{
	case State::Size:
		SizeDigit(c);
		break;
	case State::Extension:
		if (c == '\n')
		{
			EndSizeLine();
		}
		break;
	case State::DataEnd:
		state = c == '\r' ? State::DataLineFeed : c == '\n' ? State::Size : State::Broken;
		break;
	case State::DataLineFeed:
		state = c == '\n' ? State::Size : State::Broken;
		break;
	case State::Trailer:
		TrailerByte(c);
		break;
	default:
		break;
	}
}

void NHTTPChunkDecoder::SizeDigit(char c)
{
	int digit = HexCharToInt(c);
	if (digit >= 0)
	{
		// The size of the last chunk has been counted down to 0 by now. "1A" gives 1, then 1 * 16
		// + 10 = 26; checking the limit after each digit keeps the 64-bit product from
		// overflowing.
		remaining = remaining * 16 + digit;
		sizeHasDigits = true;
		state = remaining > MaxChunkSize ? State::Broken : State::Size;
	}
	else if (c == '\n')
	{
		EndSizeLine();
	}
	else
	{
		// An extension (";name=value") or the line's CR follows the digits.
		state = sizeHasDigits ? State::Extension : State::Broken;
	}
}

void NHTTPChunkDecoder::EndSizeLine()
{
	if (!sizeHasDigits)
	{
		state = State::Broken;
		return;
	}
	sizeHasDigits = false;
	state = remaining > 0 ? State::Data : State::Trailer;
}

void NHTTPChunkDecoder::TrailerByte(char c)
{
	if (c == '\n')
	{
		state = trailerLineEmpty ? State::Done : State::Trailer;
		// CR does not count as content, so a line of just CR LF is empty and ends the trailer.
		trailerLineEmpty = true;
	}
	else if (c != '\r')
	{
		trailerLineEmpty = false;
	}
}
