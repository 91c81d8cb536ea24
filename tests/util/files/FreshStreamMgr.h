#pragma once

#include <gtest/gtest.h>

#include "NStreamMgr.h"

// Gives a test its own stream manager, made on first use, and puts the process's manager back
// afterwards.
class FreshStreamMgr : public testing::Test
{
protected:
	void SetUp() override
	{
		savedMgr = NStreamMgr::Instance;
		NStreamMgr::Instance = nullptr;
	}

	void TearDown() override
	{
		delete NStreamMgr::Instance;
		NStreamMgr::Instance = savedMgr;
	}

private:
	NStreamMgr* savedMgr = nullptr;
};
