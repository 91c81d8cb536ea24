#pragma once

#include <cstdint>

#include "NHTTPChunkDecoder.h"
#include "NString.h"

class NHTTPMsg;

// The file side of a download: the body goes into "<path>.part", which replaces the target in one
// rename only once the whole body has arrived and passed the checksum check. Whatever fails,
// the target stays as it was.
class NHTTPDownload
{
public:
	// Deletes an old partial file unless the request resumes one.
	explicit NHTTPDownload(NHTTPMsg& msg);

	// The header has been accepted: a 200 answer (the whole resource) starts the partial file
	// again, a 206 answer continues it.
	bool Begin(int64_t contentLength, bool chunked);
	// Appends body bytes as received: chunks decoded, nothing past the "Content-Length".
	bool Write(const char* data, int length);
	// All of the body has arrived.
	bool IsComplete() const;
	// Verifies and renames a complete download and reports it; after a failure only logs.
	void Finish(bool complete, int64_t bodyBytes);

private:
	bool Append(const char* data, int64_t length);
	// False on a checksum mismatch.
	bool Verify(int64_t bytes) const;
	bool Replace() const;

	NHTTPMsg& msg;
	NString partialPath;
	NHTTPChunkDecoder decoder;
	bool chunked;
	int64_t contentLength;
	int64_t written;
};
