/*
 * Collects a response body in a partial file beside the target and swaps it in at the end. The
 * calls come in order: the constructor, Begin once the status and range are known, Write for each
 * block, then Finish with the caller's verdict on completeness. Begin picks the chunked or plain
 * path that Write and IsComplete follow. A failed download keeps its partial file, from which a
 * resuming request can go on.
 */
#include "NHTTPDownload.h"

#include <cstdio>
#include <cstring>

#include "NFileHelpers.h"
#include "NHTTPMsg.h"
#include "NLogger.h"
#include "NStringMgr.h"

NHTTPDownload::NHTTPDownload(NHTTPMsg& msg)
    : msg(msg), partialPath(NString(msg.downloadPath) + ".part"), chunked(false), contentLength(-1), written(0)
{
	if (!msg.resume)
	{
		remove(partialPath.GetText());
	}
	NLogger::Log(Text("#### Downloading %s to %s", msg.downloadPath, partialPath.GetText()));
}

bool NHTTPDownload::Begin(int64_t length, bool isChunked)
{
	contentLength = length;
	chunked = isChunked;
	if (msg.statusCode == 200)
	{
		FILE* file = fopen(partialPath.GetText(), "wb");
		return file && fclose(file) == 0;
	}
	// The rest of the resource only fits a partial file that ends where the range starts.
	FILE* file = fopen(partialPath.GetText(), "rb");
	// A missing partial file counts as 0 bytes, so it fits just a range that starts at 0.
	int size = file ? GetFileSize(file) : 0;
	if (file)
	{
		fclose(file);
	}
	if (size != msg.rangeStart)
	{
		NLogger::Log(Text("#### %s holds %d bytes, not the %d the answer continues from", partialPath.GetText(), size,
		                  msg.rangeStart));
		return false;
	}
	return true;
}

bool NHTTPDownload::Write(const char* data, int length)
{
	if (!chunked)
	{
		// With a contentLength of 100 and 90 bytes written, a block of 30 adds 10 and the surplus
		// is dropped without an error. A negative contentLength means unknown, and the block is
		// taken whole.
		int64_t left = contentLength >= 0 ? contentLength - written : length;
		return Append(data, length < left ? length : left);
	}
	// Decoding never yields more bytes than it reads, so the block's own length is room enough.
	char* decoded = new char[length > 0 ? length : 1];
	int decodedLength = decoder.Decode(data, length, decoded);
	bool ok = !decoder.IsBroken() && Append(decoded, decodedLength);
	delete[] decoded;
	return ok;
}

// Opened for each block, so the partial file always holds what has arrived and a later request
// can resume it.
bool NHTTPDownload::Append(const char* data, int64_t length)
{
	if (length <= 0)
	{
		return true;
	}
	FILE* file = fopen(partialPath.GetText(), "ab");
	if (!file)
	{
		return false;
	}
	bool ok = fwrite(data, 1, (size_t)length, file) == (size_t)length;
	// fclose comes first in the condition so that the file is closed even after a short write; its
	// result counts because buffered bytes may fail to reach the disk there.
	ok = fclose(file) == 0 && ok;
	written += length;
	return ok;
}

bool NHTTPDownload::IsComplete() const
{
	if (chunked)
	{
		return decoder.IsComplete();
	}
	// Both numbers cover this response's body alone, without the bytes a resumed file already
	// held. With an unknown length nothing here can show a gap, so the caller has to judge the end
	// of the body.
	return contentLength < 0 || written == contentLength;
}

void NHTTPDownload::Finish(bool complete, int64_t bodyBytes)
{
	if (!complete)
	{
		NLogger::Log(Text("#### Download of %s failed; the target is left as it was", msg.downloadPath));
		return;
	}
	int64_t bytes = msg.rangeStart + bodyBytes;
	bool verified = Verify(bytes);
	NLogger::Log(Text("#### Renaming %s to %s (or deferring)", partialPath.GetText(), msg.downloadPath));
	if (!verified)
	{
		NLogger::Log(Text("#### Checksum mismatch: %s kept, %s left as it was", partialPath.GetText(),
		                  msg.downloadPath));
		return;
	}
	if (msg.renameCallback)
	{
		// The callback takes over the rename and may put it off, so the finished status below does
		// not prove that the target has been replaced.
		msg.renameCallback(NString(msg.downloadPath), partialPath);
	}
	else if (!Replace())
	{
		return;
	}
	msg.ReportResponse(nullptr);
	msg.ReportStatus(bytes, msg.expectedTotal, HTTP_STATUS_FINISHED);
}

bool NHTTPDownload::Verify(int64_t bytes) const
{
	// The comparison is made just for an expected checksum of 8 characters; otherwise the download
	// passes without a verifying status.
	if (!msg.expectedChecksum || strlen(msg.expectedChecksum) != 8)
	{
		return true;
	}
	msg.ReportStatus(bytes, msg.expectedTotal, HTTP_STATUS_VERIFYING);
	uint32_t partialSum = 0;
	uint32_t targetSum = 0;
	bool havePartial = GetChecksum(partialPath.GetText(), partialSum);
	bool haveTarget = GetChecksum(msg.downloadPath, targetSum);
	char partialText[16];
	// Eight lower-case digits with leading zeros, so 0x1a2b becomes "00001a2b"; an expected
	// checksum in upper-case letters would not match.
	snprintf(partialText, sizeof(partialText), "%08x", partialSum);
	bool mismatch = !havePartial || strcmp(partialText, msg.expectedChecksum) != 0;
	// Equality with the current target affects the reported status alone; Finish still replaces
	// the file.
	bool unchanged = havePartial && haveTarget && partialSum == targetSum;
	msg.ReportStatus(bytes, msg.expectedTotal,
	                 mismatch ? HTTP_STATUS_CHECKSUM_MISMATCH : unchanged ? HTTP_STATUS_UNCHANGED : HTTP_STATUS_CHANGED);
	return !mismatch;
}

// One rename over the target: at every moment the target is either the old file or the new one.
bool NHTTPDownload::Replace() const
{
	if (rename(partialPath.GetText(), msg.downloadPath) == 0)
	{
		return true;
	}
	NLogger::Log(Text("#### Cannot rename %s to %s; the target is left as it was", partialPath.GetText(),
	                  msg.downloadPath));
	return false;
}
