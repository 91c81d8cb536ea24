// libFuzzer target: any bytes a server sends must go through the response header reader, the body
// extraction and the chunked decoder without fault, never read past what was received.

#include "NHTTPChunkDecoder.h"
#include "NHTTPMgr.h"
#include "NHTTPMsg.h"

#include <cstdint>
#include <cstring>

namespace
{
// The same bytes as a chunked body arriving in blocks, as a download decodes them.
void DecodeInBlocks(const char* data, int size)
{
	NHTTPChunkDecoder decoder;
	char out[NHTTPMgr::ReceiveBlockSize];
	for (int at = 0; at < size; at += NHTTPMgr::ReceiveBlockSize)
	{
		int block = size - at < NHTTPMgr::ReceiveBlockSize ? size - at : NHTTPMgr::ReceiveBlockSize;
		decoder.Decode(data + at, block, out);
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > (size_t)NHTTPMgr::MaxHeaderBytes + NHTTPMgr::MaxMemoryBodyBytes)
	{
		return 0;
	}
	// The received bytes end at their count, as the request thread keeps them: no NUL after them.
	NHTTPMsg msg;
	char* response = new char[size > 0 ? size : 1];
	memcpy(response, data, size);
	msg.AdoptResponse(response, (int)size);
	int end = NHTTPMgr::FindHeaderEnd(msg.response, msg.responseLength, 0);
	if (end > 0)
	{
		msg.responseHeaderLength = end;
		NHTTPMgr::ReadResponseHeader(msg);
		NHTTPMgr::StripResult(msg);
	}
	DecodeInBlocks(reinterpret_cast<const char*>(data), (int)size);
	return 0;
}
