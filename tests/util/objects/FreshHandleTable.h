#pragma once

#include <gtest/gtest.h>

#include "NHandleTable.h"

// Gives a test its own empty handle table with keys from 1, and puts the process's
// table back afterwards.
class FreshHandleTable : public testing::Test
{
protected:
	void SetUp() override
	{
		savedTable = NHandleTable::Instance;
		savedNextKey = NHandleTable::NextKey;
		NHandleTable::Instance = new NHandleTable();
		NHandleTable::NextKey = 1;
	}

	void TearDown() override
	{
		delete NHandleTable::Instance;
		NHandleTable::Instance = savedTable;
		NHandleTable::NextKey = savedNextKey;
	}

private:
	NHandleTable* savedTable = nullptr;
	unsigned int savedNextKey = 1;
};
