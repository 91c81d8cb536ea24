#pragma once

class HalcyraGame;

// A new game's start on the saved progress: the save store emptied, the autosave deleted when there
// is one, the game's drawables shown again and the player's stats as for a new game. Without the
// running game or its player nothing is touched and the page asking is named in the log: false.
bool ClearProgressForNewGame(const char* page);
