#pragma once

#include <SDL_scancode.h>

#include "ConsoleCommandMatch.h"
#include "NUtilVector.h"
#include "QELTTextInput.h"

class NConsoleBackdrop;
class NFont;
class NInputHandler;

// The developer console: 24 lines of output, one input line with a caret, a history of the last
// 24 lines entered (kept in "ConsoleMemory.txt"), and autocomplete of the first word against the
// application's command table, with a grey hint and Tab cycling through the matches. The
// application toggles it, feeds it typed text through its text-input stack and draws it each
// frame while it is open; keys are read straight from the input handler's snapshots.
//
// Every line holds whole UTF-8 characters only: a character that does not fit is dropped whole
// (with what follows it), and the caret and the deleting keys step over whole characters.
class NGameConsole : public QELTTextInput
{
public:
	static const int OUTPUT_LINES = 24;
	static const int OUTPUT_LINE_SIZE = 257;
	static const int MEMORY_LINES = 24;
	// 64 bytes of text and the NUL: the input line, history lines and completion texts.
	static const int LINE_SIZE = 65;
	static const int INPUT_LIMIT = LINE_SIZE - 1;
	static const int INPUT_LINE_SIZE = 257;
	static const int DRAW_TEXT_SIZE = 6427;

	NGameConsole();

	// The banner in the last four output lines: project, engine, copyright and author, a blank.
	void Init();
	// Empties the output, then writes the banner again.
	void ClearMemory();
	// Opens a closed console (pausing the game and showing the backdrop) or closes an open one.
	void Toggle();
	// Take and leave the text-input stack (opening resets as Toggle does), without the pause and
	// the backdrop.
	void Open();
	void Close();

	void EditText(const SDL_TextEditingEvent& event) override;
	// The first text after every opening is the key that opened the console, and is dropped.
	void InputText(const SDL_TextInputEvent& event) override;
	// Appends each line of the text (split at line feeds, empty ones too), cut to 256 bytes.
	void ConsoleLog(const char* text);

	// The frame's keys: editing, the history, running a line, completion.
	void ReadInput();
	// ReadInput, then the output, input, caret, hint and matches in the console font.
	void Draw();

	// There is no system clipboard here: copy composes the output's text and drops it, paste
	// finds nothing to insert.
	void CopyConsoleOutputToClipboard();
	void PasteConsoleInputFromClipboard();

	// The history, as "MemoryLine%02d" keys of an INI file without sections. Missing keys leave
	// their lines empty; values are cut to 64 bytes between characters. The file is replaced whole;
	// false, logged, when it could not be written.
	void LoadMemory(const char* path);
	bool SaveMemory(const char* path);

	// Orders matches by their last use as the first word of a history line, the most recent
	// first, then the unused ones, shorter names first.
	static int SortPotentialMatches(const ConsoleCommandMatch* a, const ConsoleCommandMatch* b,
	                                void* console);

	bool skipNextText = true;
	bool isOpen = false;
	// The newest at the last index.
	char outputLines[OUTPUT_LINES][OUTPUT_LINE_SIZE] = {};
	// The newest at the last index.
	char memoryLines[MEMORY_LINES][LINE_SIZE] = {};
	// At most INPUT_LIMIT bytes.
	char inputLine[INPUT_LINE_SIZE] = {};
	// In bytes, on a character boundary.
	int cursor = 0;
	int inputLength = 0;
	NUtilVector<ConsoleCommandMatch> matches;
	// The input before the first Tab of a completion; empty while none is going on.
	char completionBase[LINE_SIZE] = {};
	// The rest of the best match's name, drawn in grey after the caret.
	char completionHint[LINE_SIZE] = {};
	// What the next Tab inserts.
	char completionInsert[LINE_SIZE] = {};
	int matchIndex = 0;
	// Bytes of the input's first word when the matches were found: completions continue after it.
	int matchWordLength = 0;
	char memoryFirstWords[MEMORY_LINES][LINE_SIZE] = {};
	// The engine clock's absolute time of the last edit or caret move; the caret blinks from it.
	float lastEditTime = 0.0f;
	// The history line being browsed, -1 when none.
	int memoryIndex = -1;
	// Text was typed since the last ReadInput.
	bool changed = false;
	// The history was loaded, so saving it keeps what the player had.
	bool memoryLoaded = false;
	// Not owned: the application's, while its engine assets are loaded.
	NConsoleBackdrop* backdrop = nullptr;

private:
	// Inserts the whole characters of the text at the position while the line holds at most
	// INPUT_LIMIT bytes; bytes that start no character are dropped, and so is everything after a
	// character that does not fit. Answers whether anything was inserted.
	bool Insert(const char* text);
	void SetInput(const char* text);
	void Backspace();
	void Delete();
	void Enter();
	void Remember(const char* line);
	// Steps through the history towards older (-1) or newer (+1) lines; false when it is empty.
	bool Browse(int step);
	void Complete();
	void PrepareNextCompletion();
	void RebuildMatches();
	void ReadMemoryFirstWords();
	void AppendLine(const char* text, int length);
	void DrawMatches(NFont& font, float lineHeight, int rows);
};
