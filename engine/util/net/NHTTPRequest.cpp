/*
 * Carries one request from connecting to the final callbacks. Run calls Exchange, which connects,
 * sends and then passes each received block to Consume until the server closes; a step that
 * returns false ends the exchange. Blocks collect in the record's response until the header is
 * complete and AcceptHeader has judged it. From then on a download writes its blocks straight out,
 * while an in-memory answer keeps growing in that buffer. Whatever the outcome, Run closes the
 * connection, stores the totals and calls one of the two finish methods.
 */
#include "NHTTPRequest.h"

#include <cstdint>
#include <cstring>

#include "NHTTPDownload.h"
#include "NHTTPMgr.h"
#include "NHTTPMsg.h"
#include "NLogger.h"
#include "NStringMgr.h"

NHTTPRequest::NHTTPRequest(NHTTPMsg& msg)
    : msg(msg), download(msg.downloadPath ? new NHTTPDownload(msg) : nullptr), responseCapacity(0),
      bytesReceived(0), contentLength(-1), nextProgress(msg.statusStep), headerDone(false)
{
}

NHTTPRequest::~NHTTPRequest()
{
	delete download;
}

void NHTTPRequest::Run()
{
	bool ok = Exchange();
	connection.Close();
	// Comes before the finish methods, because the response callback is given the expectedTotal
	// stored here.
	StoreTotals();
	if (download)
	{
		FinishDownload(ok);
	}
	else
	{
		FinishInMemory(ok);
	}
}

bool NHTTPRequest::Exchange()
{
	char* bytes = nullptr;
	int length = 0;
	if (!NHTTPMgr::AllocSendStringFromMessage(msg, bytes, length))
	{
		return false;
	}
	NHTTPConnection::Result result = connection.Connect(msg.host, msg.idleTimeout);
	if (result == NHTTPConnection::Result::Ready)
	{
		result = connection.SendAll(bytes, length, msg.idleTimeout);
	}
	// The request bytes are freed whether or not the connection was made, before the result is
	// judged.
	delete[] bytes;
	return Settle(result, "no connection, or the request could not be sent") && ReceiveAll();
}

bool NHTTPRequest::ReceiveAll()
{
	char block[NHTTPMgr::ReceiveBlockSize];
	for (;;)
	{
		int received = 0;
		NHTTPConnection::Result result = connection.Receive(block, sizeof(block), msg.idleTimeout, received);
		// Tested before Settle, which would count it as a failure: here a close is the normal end,
		// and EndOfResponse decides whether enough had arrived.
		if (result == NHTTPConnection::Result::Closed)
		{
			return EndOfResponse();
		}
		if (!Settle(result, "receive error") || !Consume(block, received))
		{
			return false;
		}
		ReportProgress();
	}
}

bool NHTTPRequest::Settle(NHTTPConnection::Result result, const char* failure)
{
	switch (result)
	{
	case NHTTPConnection::Result::Ready:
		return true;
	case NHTTPConnection::Result::TimedOut:
		return TimeOut();
	default:
		return Fail(failure);
	}
}

bool NHTTPRequest::Consume(const char* block, int length)
{
	bytesReceived += length;
	// Keeps the byte counts within the 32-bit fields and callback arguments they end up in.
	if (msg.rangeStart + bytesReceived > INT32_MAX)
	{
		return Fail("the response is too big");
	}
	if (headerDone && download)
	{
		return download->Write(block, length) || Fail("broken chunked coding, or the partial file cannot be written");
	}
	// The length before this block is added; earlier bytes have been searched already, and
	// FindHeaderEnd steps back by itself for a split empty line.
	int searchFrom = msg.responseLength;
	return AppendResponse(block, length) && (headerDone || ReadHeaderIfEnded(searchFrom));
}

// Doubles the buffer as it fills, keeping the response NUL-terminated.
bool NHTTPRequest::AppendResponse(const char* block, int length)
{
	if (headerDone && msg.responseLength + length - msg.headerLength > NHTTPMgr::MaxMemoryBodyBytes)
	{
		return Fail("the body is too big to keep in memory");
	}
	int needed = msg.responseLength + length + 1;
	if (needed > responseCapacity)
	{
		// With full blocks of 1024 bytes the capacity goes from 1025 to 2050 and then 4100, so the
		// copying stays rare. The size limits on header and body keep the doubling far from int
		// overflow.
		responseCapacity = needed > 2 * responseCapacity ? needed : 2 * responseCapacity;
		char* grown = new char[responseCapacity];
		int kept = msg.response ? msg.responseLength : 0;
		if (kept > 0)
		{
			memcpy(grown, msg.response, kept);
		}
		msg.AdoptResponse(grown, kept);
	}
	memcpy(msg.response + msg.responseLength, block, length);
	msg.responseLength += length;
	msg.response[msg.responseLength] = 0;
	return true;
}

bool NHTTPRequest::ReadHeaderIfEnded(int searchFrom)
{
	int end = NHTTPMgr::FindHeaderEnd(msg.response, msg.responseLength, searchFrom);
	// Checked in both cases, since the last block may bring the end of the header and still take
	// it past the limit.
	if ((end < 0 && msg.responseLength > NHTTPMgr::MaxHeaderBytes) || end > NHTTPMgr::MaxHeaderBytes)
	{
		return Fail("the header is too long");
	}
	if (end < 0)
	{
		return true;
	}
	headerDone = true;
	msg.responseHeaderLength = end;
	msg.headerLength = end;
	NHTTPMgr::ReadResponseHeader(msg);
	return AcceptHeader();
}

bool NHTTPRequest::AcceptHeader()
{
	if (!AcceptsStatus())
	{
		return Fail(msg.statusCode ? Text("answered with status %d", (int)msg.statusCode) : "no status line");
	}
	// A 200 answer is the whole resource, whatever range was asked for.
	if (msg.statusCode == 200)
	{
		msg.rangeStart = 0;
	}
	// Needs the range start corrected above, because it adds that to the length when it checks the
	// 32-bit limit.
	if (NHTTPMgr::GetContentLength(msg, contentLength) == NHTTPMgr::ContentLength::Invalid)
	{
		return Fail("bad \"Content-Length\"");
	}
	if (!download)
	{
		return true;
	}
	int end = msg.headerLength;
	// The block that ended the header may already hold the start of the body, so those bytes are
	// written first.
	bool written = download->Begin(contentLength, NHTTPMgr::IsChunked(msg)) &&
	               download->Write(msg.response + end, msg.responseLength - end);
	msg.AdoptResponse(nullptr, 0);
	// Reset along with the buffer, as AppendResponse goes by this value alone to tell whether a
	// block fits.
	responseCapacity = 0;
	return written || Fail("the partial file cannot be written");
}

// A download takes the whole resource (200) or, for a range, its rest (206); in memory any
// success will do.
bool NHTTPRequest::AcceptsStatus() const
{
	if (download)
	{
		return msg.statusCode == 200 || (msg.statusCode == 206 && msg.rangeStart > 0);
	}
	return msg.statusCode >= 200 && msg.statusCode <= 299;
}

bool NHTTPRequest::EndOfResponse()
{
	if (!headerDone)
	{
		return Fail("the connection closed before the header ended");
	}
	if (download && !download->IsComplete())
	{
		return Fail("the body is shorter than announced");
	}
	return true;
}

bool NHTTPRequest::TimeOut()
{
	NLogger::Log(Text("HTTP request to %s%.*s timed out", msg.host, msg.LoggableTargetLength(), msg.target));
	// The finish method still runs after this, so the no-response callback follows the timeout
	// callback.
	msg.ReportTimeout();
	if (!download)
	{
		msg.AdoptResponse(nullptr, 0);
	}
	return false;
}

bool NHTTPRequest::Fail(const char* reason)
{
	NLogger::Log(Text("HTTP request to %s%.*s failed: %s", msg.host, msg.LoggableTargetLength(), msg.target, reason));
	return false;
}

void NHTTPRequest::ReportProgress()
{
	// A step of 0 must return here, as the lines below divide by it. With a step of 1000 and 3500
	// bytes received, the next report is due at 4000.
	if (msg.statusStep <= 0 || bytesReceived < nextProgress)
	{
		return;
	}
	// One report however many steps the block crossed.
	nextProgress = (bytesReceived / msg.statusStep + 1) * msg.statusStep;
	if (contentLength >= 0)
	{
		msg.ReportStatus(msg.rangeStart + BodyReceived(), msg.rangeStart + contentLength, HTTP_STATUS_PROGRESS_OF_TOTAL);
	}
	else
	{
		msg.ReportStatus(msg.rangeStart + bytesReceived, -1, HTTP_STATUS_PROGRESS);
	}
}

void NHTTPRequest::StoreTotals()
{
	int64_t received = msg.rangeStart + bytesReceived;
	msg.receivedTotal = (int32_t)(received < INT32_MAX ? received : INT32_MAX);
	// contentLength is still -1 when no header was accepted, which gives range start - 1 for a
	// failed request too.
	msg.expectedTotal = (int32_t)(msg.rangeStart + contentLength);
}

void NHTTPRequest::FinishInMemory(bool ok)
{
	// Stripping is tried only after a complete exchange; if it fails, the request ends like any
	// other failed one.
	if (ok && !NHTTPMgr::StripResult(msg))
	{
		ok = Fail("the body is shorter than its \"Content-Length\", or its chunked coding is broken");
	}
	if (!ok)
	{
		msg.AdoptResponse(nullptr, 0);
		msg.ReportNoResponse();
		return;
	}
	msg.ReportResponse(msg.response);
	msg.ReportStatus(msg.rangeStart + BodyReceived(), msg.expectedTotal, HTTP_STATUS_FINISHED);
}

// A download never has an in-memory response, so the no-response callback is always called.
void NHTTPRequest::FinishDownload(bool ok)
{
	msg.AdoptResponse(nullptr, 0);
	msg.ReportNoResponse();
	download->Finish(ok, BodyReceived());
}

int64_t NHTTPRequest::BodyReceived() const
{
	// bytesReceived counts the header as well, so 1500 bytes with a header of 300 give 1200. Chunk
	// sizes and line ends of a chunked body are included.
	return headerDone ? bytesReceived - msg.headerLength : 0;
}
