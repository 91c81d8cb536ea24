#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "NHTTPMgr.h"
#include "NHTTPMsg.h"
#include "RecordedRequest.h"

// Requests against servers the test starts on 127.0.0.1; every case must leave no request
// thread behind.
class HTTPTest : public testing::Test
{
protected:
	void TearDown() override
	{
		EXPECT_FALSE(NHTTPMgr::ThreadsAreActive());
		EXPECT_EQ(NHTTPMgr::GetThreadCount(), 0);
	}

	static void Aim(NHTTPMsg& msg, const std::string& host, const char* target)
	{
		NHTTPMsg::SetText(msg.host, host.c_str());
		NHTTPMsg::SetText(msg.target, target);
	}

	// A loopback port nothing listens on: taken from the system, then let go.
	static std::string ClosedPortHost()
	{
		int probe = socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in address = {};
		address.sin_family = AF_INET;
		address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		socklen_t size = sizeof(address);
		bind(probe, (sockaddr*)&address, size);
		getsockname(probe, (sockaddr*)&address, &size);
		close(probe);
		return "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
	}

	RecordedRequest recorded;
};
