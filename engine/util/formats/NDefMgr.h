#pragma once

#include "NDefFile.h"
#include "NHashedString.h"
#include "NUtilMap.h"

// The post-load delegate: sees every definition file right after it is loaded and may
// rewrite it in place before it is cached.
typedef void (*NDefMgrDelegate)(NDefFile& file, NHashedString name);

// Every cooked definition file asked for, loaded once and shared by interned name
// until Clear().
class NDefMgr
{
public:
	NDefMgrDelegate Delegate;
	NUtilMap<NDefFile, NHashedString> DefMap;

	// Created with new by the first user that finds it null.
	static NDefMgr* Instance;
	// Instance, created when it is null.
	static NDefMgr* GetInstance();

	NDefMgr();
	NDefMgr(const NDefMgr&) = delete;
	NDefMgr& operator=(const NDefMgr&) = delete;

	// Drops every cached file; the delegate stays installed.
	void Clear();
	// The cached file of that name, loading it (and passing it to the delegate) on a miss.
	// A name no source has is cached as an empty tree. The reference lasts until Clear().
	NDefFile& GetDefMapRef(NHashedString name);
};
