/*
 * KeepCopy lists its allocations, and Reset and the destructor free the whole list, after which
 * the pointers it handed out are dead.
 */
#include "NM3DFileInfo.h"

#include <cstring>

NM3DFileInfo::~NM3DFileInfo()
{
	FreeCopies();
}

void NM3DFileInfo::Reset()
{
	FreeCopies();
	header = NM3DHeader();
	tangentFlag = 0;
	indexInfo = NM3DIndexInfo();
	streams.clear();
}

void* NM3DFileInfo::KeepCopy(const void* data, size_t bytes)
{
	if (!data || bytes == 0)
		return nullptr;
	unsigned char* copy = new unsigned char[bytes];
	memcpy(copy, data, bytes);
	copies.push(copy);
	return copy;
}

void NM3DFileInfo::FreeCopies()
{
	for (unsigned char* copy : copies)
		delete[] copy;
	copies.clear();
}
