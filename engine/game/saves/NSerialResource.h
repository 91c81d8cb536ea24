#pragma once

#include <cstdio>

#include "NDefFileNode.h"
#include "NString.h"
#include "NUtilMap.h"

// The save store: one saved node per entity, keyed by the entity's identifier, and the save file
// that holds them between runs.
class NSerialResource
{
public:
	NSerialResource() = default;
	virtual ~NSerialResource();
	NSerialResource(const NSerialResource&) = delete;
	NSerialResource& operator=(const NSerialResource&) = delete;

	// Empties the store, then reads the file into it. A missing file leaves it empty; so does a
	// damaged one, which is logged and set aside beside itself with ".bad" added, so that the
	// next save cannot overwrite it.
	virtual void LoadFromDisk(const char* path);
	// Writes every node that holds anything, in ascending identifier order, as a new file that
	// replaces the old one whole; false, logged, with the old file untouched, when it fails.
	virtual bool SaveToDisk(const char* path);
	virtual void Clear();

	// True for a stored node, an empty one too.
	bool HasSerialData(unsigned int guid);
	// The stored node, or the empty dummy node; valid until the store changes.
	NDefFileNode& GetSerialData(unsigned int guid);
	// Stores a copy, replacing whatever was stored under the identifier.
	void SetSerialData(unsigned int guid, const NDefFileNode& node);

	// Empties the store and deletes the file at path when there is one; false when the file is
	// still there afterwards.
	bool ClearAndDelete(const char* path);
	// The same for the save file in the per-user folder; without that folder only the store is
	// emptied, and no file of that name anywhere else is deleted.
	bool ClearAndDeleteSaveFile();

	// The per-user subfolder of the save file, which the game also reads content from.
	static constexpr const char* SAVES_FOLDER = "Saves/";
	// The save file in the per-user "Saves/" folder (made when missing), at any length; false,
	// logged, with an empty path, when that folder cannot be had.
	static bool GetSaveFilePath(NString& path);

	// The store, made empty on first use.
	static NSerialResource* GetInstance();
	static NSerialResource* Instance;

private:
	NUtilMap<NDefFileNode, unsigned int> nodes;

	// Why the bytes were refused, or null when they read whole into the store.
	const char* ReadEntries(const char* bytes, long size);
	bool WriteEntries(FILE* file);
};
