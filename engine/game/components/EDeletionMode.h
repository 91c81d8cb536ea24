#pragma once

// What a deletion request asks for, and what the save remembers of it.
enum EDeletionMode
{
	// No request; a request with it is ignored.
	EDeletionMode_None = 0,
	// Deleted, nothing remembered.
	EDeletionMode_Delete = 1,
	// Deleted for the present run, remembered with a node the requester gives.
	EDeletionMode_HalfDead = 2,
	// Deleted for good.
	EDeletionMode_Dead = 3,
};
