#pragma once

// What copying the string tables out did: the files written, and whether any table that was found
// could not be written (a name that leaves the folder, no folder, a failed write).
struct StringTableDump
{
	int filesWritten = 0;
	bool anyFailed = false;
};
