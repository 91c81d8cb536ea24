/*
 * Runs whole downloads against a local server and compares both the reported events and the files
 * left on disk. Data goes to a ".part" file beside the target, which takes the target's name only
 * after a complete download whose checksum, if one is expected, matches. Most tests are tables:
 * each case sets up the files, starts a server with its own script, runs one request and then
 * looks at target and partial file. The last test does the same with a real web server.
 */
#include "HTTPTest.h"

#include <cstdio>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "NFileHelpers.h"
#include "PythonFileServer.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace
{
const char OldContents[] = "old contents";

// Each test gets a fixture and so a folder of its own, but the cases inside one test share that
// folder and must set up or clear the files themselves.
class NHTTPDownloadTest : public HTTPTest
{
protected:
	std::string Target() const { return folder.File("save.bin"); }
	std::string Partial() const { return Target() + ".part"; }

	// Aims msg at a download of "/file" into the target.
	void Prepare(NHTTPMsg& msg, const std::string& host)
	{
		Aim(msg, host, "/file");
		NHTTPMsg::SetText(msg.downloadPath, Target().c_str());
	}

	// The "%08x" checksum of the bytes, as a download is checked against.
	std::string ChecksumOf(const std::string& bytes) const
	{
		// The bytes pass through a file because GetChecksum takes a path. The file is removed
		// again so that it does not stay beside the download.
		const std::string path = folder.File("checksum.tmp");
		WriteBytes(path, bytes);
		uint32_t checksum = 0;
		EXPECT_TRUE(GetChecksum(path.c_str(), checksum));
		remove(path.c_str());
		char text[16];
		snprintf(text, sizeof(text), "%08x", checksum);
		return text;
	}

	// What a case starts from: the partial file left (null: none) and how the request resumes it.
	struct Start
	{
		const char* partial;
		bool resume;
		int rangeStart;
	};

	// Leaves the target's old contents and the start's partial file, then downloads "/file" from
	// the server; returns the recorded events.
	std::string Download(const Start& start, LoopbackServer& server, float idleTimeout = 0.0f)
	{
		// The target always exists beforehand, so a case can tell a replaced file from an
		// untouched one.
		WriteBytes(Target(), OldContents);
		// An earlier failed case may have left a partial file, which would change how this one
		// starts.
		remove(Partial().c_str());
		if (start.partial)
		{
			WriteBytes(Partial(), start.partial);
		}
		// A record for this run alone, so that events of earlier cases do not show up in its
		// summary.
		RecordedRequest fresh;
		NHTTPMsg msg;
		Prepare(msg, server.Host());
		msg.resume = start.resume;
		msg.rangeStart = start.rangeStart;
		msg.idleTimeout = idleTimeout;
		fresh.Attach(msg);
		EXPECT_TRUE(fresh.Run(msg));
		return fresh.Summary();
	}

	TempFolder folder;
};


TEST_F(NHTTPDownloadTest, CompleteDownloadsReplaceTheTarget)
{
	struct Case
	{
		const char* name;
		Start start;
		std::vector<std::string> answer;
		const char* file;
		const char* events;
	};
	// The pair after a status is bytes received and total, -1 when the total is unknown. Received
	// counts what came over the wire: 6/3 for "abcdef" with a length of 3, and 20 for the chunked
	// body, whose five data bytes come with 15 bytes of coding. A resumed download counts from the
	// start of the resource: 4 bytes on disk and 6 received give 10/10. When the range is answered
	// whole, the count starts at 0 again, so it is 10 and not 14.
	const Case cases[] = {
	    {"whole file", {nullptr, false, 0}, {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n", "0123456789"}, "0123456789",
	     "no response, response (null)|10, status 2 10/10"},
	    {"stale partial file dropped", {"stale", false, 0}, {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nnew"}, "new",
	     "no response, response (null)|3, status 2 3/3"},
	    {"bytes past the length ignored", {nullptr, false, 0}, {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef"},
	     "abc", "no response, response (null)|3, status 2 6/3"},
	    {"no length: up to the close", {nullptr, false, 0}, {"HTTP/1.1 200 OK\r\n\r\nuntil", " closed"},
	     "until closed", "no response, response (null)|-1, status 2 12/-1"},
	    {"chunked", {nullptr, false, 0},
	     {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", "2\r\nde\r\n0\r\n\r\n"}, "abcde",
	     "no response, response (null)|-1, status 2 20/-1"},
	    {"resumed", {"0123", true, 4}, {"HTTP/1.1 206 Partial Content\r\nContent-Length: 6\r\n\r\n456789"},
	     "0123456789", "no response, response (null)|10, status 2 10/10"},
	    // A server that ignores the range sends the whole resource: the partial file starts again.
	    {"range answered whole", {"junk", true, 4}, {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0123456789"},
	     "0123456789", "no response, response (null)|10, status 2 10/10"},
	};
	for (const Case& c : cases)
	{
		LoopbackServer server(c.answer);
		EXPECT_EQ(Download(c.start, server), c.events) << c.name;
		EXPECT_EQ(ReadBytes(Target()), c.file) << c.name;
		EXPECT_FALSE(FileExists(Partial().c_str())) << c.name;
		// The range header is expected in fresh downloads too, as "bytes=0-". Received waits for
		// the connection to end, so the whole request is there to search.
		EXPECT_NE(server.Received().find("\r\nRange: bytes=" + std::to_string(c.start.rangeStart) + "-\r\n"),
		          std::string::npos)
		    << c.name;
	}
}

// Whatever goes wrong, the target stays byte for byte and no finish is reported.
TEST_F(NHTTPDownloadTest, FailedDownloadsLeaveTheTarget)
{
	struct Case
	{
		const char* name;
		Start start;
		std::vector<std::string> answer;
		LoopbackServer::Ending ending;
		// What the partial file holds afterwards; null when there is none.
		const char* partial;
		const char* events;
	};
	const auto Close = LoopbackServer::Ending::Close;
	// Refusals that come with the header leave the disk as it was: no partial file appears, and
	// one that exists keeps its bytes. Failures in the body come after the file was opened, so
	// they leave what was decoded until then, "ab" for the cut chunk and an empty file for the
	// broken one. In the case with "01" the range starts at 4 but the file has 2 bytes, so
	// appending would lose bytes 2 and 3.
	const Case cases[] = {
	    {"not found", {nullptr, false, 0}, {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"}, Close,
	     nullptr, "no response"},
	    {"server error", {nullptr, false, 0}, {"HTTP/1.1 500 Oops\r\nContent-Length: 4\r\n\r\nfail"}, Close, nullptr,
	     "no response"},
	    {"partial answer to a whole request", {nullptr, false, 0},
	     {"HTTP/1.1 206 Partial Content\r\nContent-Length: 3\r\n\r\nabc"}, Close, nullptr, "no response"},
	    {"error page kept out of a resumed file", {"0123", true, 4},
	     {"HTTP/1.1 416 Range Not Satisfiable\r\nContent-Length: 5\r\n\r\nerror"}, Close, "0123", "no response"},
	    {"partial file not where the range starts", {"01", true, 4},
	     {"HTTP/1.1 206 Partial Content\r\nContent-Length: 6\r\n\r\n456789"}, Close, "01", "no response"},
	    {"no status line", {nullptr, false, 0}, {"Content-Length: 3\r\n\r\nabc"}, Close, nullptr, "no response"},
	    {"short body", {nullptr, false, 0}, {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"}, Close, "abc",
	     "no response"},
	    {"cut chunked body", {nullptr, false, 0}, {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab"},
	     Close, "ab", "no response"},
	    {"broken chunked body", {nullptr, false, 0},
	     {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n0\r\n\r\n"}, Close, "", "no response"},
	    {"bad length", {nullptr, false, 0}, {"HTTP/1.1 200 OK\r\nContent-Length: ten\r\n\r\nabc"}, Close, nullptr,
	     "no response"},
	    {"closed before the header ended", {nullptr, false, 0}, {"HTTP/1.1 200 OK\r\nContent-"}, Close, nullptr,
	     "no response"},
	    {"idle peer", {nullptr, false, 0}, {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"},
	     LoopbackServer::Ending::Silent, "abc", "timeout, no response"},
	};
	for (const Case& c : cases)
	{
		LoopbackServer server(c.answer, c.ending);
		// The silent peer does not close, so the request has to end by its own timeout. The other
		// cases end when the server closes its side.
		float idleTimeout = c.ending == LoopbackServer::Ending::Silent ? 0.25f : 0.0f;
		EXPECT_EQ(Download(c.start, server, idleTimeout), c.events) << c.name;
		EXPECT_EQ(ReadBytes(Target()), OldContents) << c.name;
		// Existence is checked apart from the contents, since an empty partial file and a missing
		// one are different results.
		EXPECT_EQ(FileExists(Partial().c_str()), c.partial != nullptr) << c.name;
		if (c.partial)
		{
			EXPECT_EQ(ReadBytes(Partial()), c.partial) << c.name;
		}
	}
}

TEST_F(NHTTPDownloadTest, UnreachableServerLeavesTheTarget)
{
	WriteBytes(Target(), OldContents);
	NHTTPMsg msg;
	// No server answers here, so the request fails while connecting, before there is a header or a
	// body.
	Prepare(msg, ClosedPortHost());
	recorded.Attach(msg);
	ASSERT_TRUE(recorded.Run(msg));
	EXPECT_EQ(recorded.Summary(), "no response");
	EXPECT_EQ(ReadBytes(Target()), OldContents);
}

TEST_F(NHTTPDownloadTest, ChecksumDecidesTheRename)
{
	const std::string body = "checked body";
	struct Case
	{
		const char* name;
		const char* target;
		bool goodChecksum;
		bool withStatus;
		const char* events;
		bool renamed;
	};
	// Status 3 comes first in each case that reports statuses. Then 6 follows for a new or changed
	// file, 5 when the target already has the same bytes, and 4 on a mismatch, after which neither
	// a response nor the finishing status 2 is reported. The last case has no status callback and
	// shows that the checksum is still enforced without one.
	const Case cases[] = {
	    {"new file", nullptr, true, true,
	     "no response, status 3 12/12, status 6 12/12, response (null)|12, status 2 12/12", true},
	    {"changed file", OldContents, true, true,
	     "no response, status 3 12/12, status 6 12/12, response (null)|12, status 2 12/12", true},
	    {"same file", "checked body", true, true,
	     "no response, status 3 12/12, status 5 12/12, response (null)|12, status 2 12/12", true},
	    {"mismatch", OldContents, false, true, "no response, status 3 12/12, status 4 12/12", false},
	    {"mismatch, nobody told", OldContents, false, false, "no response", false},
	};
	const std::string good = ChecksumOf(body);
	for (const Case& c : cases)
	{
		// Only the target is cleared. The last case therefore starts with the partial file that
		// the mismatch before it left behind.
		remove(Target().c_str());
		if (c.target)
		{
			WriteBytes(Target(), c.target);
		}
		RecordedRequest fresh;
		LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n" + body});
		NHTTPMsg msg;
		Prepare(msg, server.Host());
		NHTTPMsg::SetText(msg.expectedChecksum, c.goodChecksum ? good.c_str() : "00000000");
		fresh.Attach(msg, c.withStatus);
		ASSERT_TRUE(fresh.Run(msg));
		EXPECT_EQ(fresh.Summary(), c.events) << c.name;
		// The target exists afterwards if the download was renamed onto it or if it was there from
		// the start.
		EXPECT_EQ(FileExists(Target().c_str()), c.renamed || c.target) << c.name;
		EXPECT_EQ(ReadBytes(Target()), c.renamed ? body : c.target ? c.target : "") << c.name;
		// A mismatching download keeps its name, for a look or a retry.
		EXPECT_EQ(ReadBytes(Partial()), c.renamed ? "" : body) << c.name;
	}
}

TEST_F(NHTTPDownloadTest, RenameCallbackTakesOverTheFiles)
{
	WriteBytes(Target(), OldContents);
	LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nnew"});
	NHTTPMsg msg;
	Prepare(msg, server.Host());
	recorded.Attach(msg);
	// With this callback set, the request hands over both paths and moves nothing itself. The
	// target keeps its old contents, the new bytes stay in the partial file, and the download
	// still counts as finished.
	recorded.TakeOverRename(msg);
	ASSERT_TRUE(recorded.Run(msg));
	EXPECT_EQ(recorded.Summary(),
	          "no response, rename " + Target() + "|" + Partial() + ", response (null)|3, status 2 3/3");
	EXPECT_EQ(ReadBytes(Target()), OldContents);
	EXPECT_EQ(ReadBytes(Partial()), "new");
}

// A real web server: python3's http.server answers with the whole file, and with 200 (the whole
// file again) to a range request.
TEST_F(NHTTPDownloadTest, WholeFileFromARealServer)
{
	// The served files have a folder of their own, so the download cannot write over its source.
	TempFolder served;
	std::string contents;
	for (int i = 0; i < 100000; ++i)
	{
		// A fixed pattern of arbitrary byte values, the same in each run. The largest product is
		// about 792 million, which fits an int.
		contents += (char)((i * 7919) >> 3);
	}
	WriteBytes(served.File("asset.bin"), contents);
	PythonFileServer server(served.Path());
	ASSERT_TRUE(server.IsServing());
	const std::string checksum = ChecksumOf(contents);
	const std::string total = std::to_string(contents.size());

	struct Case
	{
		const char* partial;
		int rangeStart;
	};
	// The leftover text is 22 bytes long, equal to its range start, so the resume itself is valid.
	// The server answers 200 with the whole file, so these bytes must be gone from the result and
	// the count must equal the full size.
	for (const Case& c : {Case{nullptr, 0}, Case{"left from an older run", 22}})
	{
		remove(Target().c_str());
		if (c.partial)
		{
			WriteBytes(Partial(), c.partial);
		}
		RecordedRequest fresh;
		NHTTPMsg msg;
		Aim(msg, server.Host(), "/asset.bin");
		NHTTPMsg::SetText(msg.downloadPath, Target().c_str());
		NHTTPMsg::SetText(msg.expectedChecksum, checksum.c_str());
		msg.resume = c.partial != nullptr;
		msg.rangeStart = c.rangeStart;
		msg.idleTimeout = 30.0f;
		fresh.Attach(msg);
		ASSERT_TRUE(fresh.Run(msg));
		EXPECT_EQ(fresh.Summary(), "no response, status 3 " + total + "/" + total + ", status 6 " + total + "/" +
		                               total + ", response (null)|" + total + ", status 2 " + total + "/" + total);
		// Comparing inside EXPECT_TRUE keeps a failure from printing 100000 bytes of binary data.
		EXPECT_TRUE(ReadBytes(Target()) == contents) << "range start " << c.rangeStart;
		EXPECT_FALSE(FileExists(Partial().c_str()));
	}
}
} // namespace
