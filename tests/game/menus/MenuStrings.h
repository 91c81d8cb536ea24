#pragma once

// The texts of the engine's menus for the tests that show them: the engine's packs hold no string
// file "Menus" of their own.
inline const char* MenuStringsFile()
{
	return "[ConfirmationMenu]\r\nYes=Yes\r\nNo=No\r\nCancel=Cancel\r\nOK=OK\r\n"
	       "[TitleMenu]\r\nNewGame=New Game\r\nOptions=Options\r\nExit=Exit\r\nConfirmExit=Leave the game?\r\n"
	       "[OptionsMenu]\r\nGame=Game\r\nVideo=Video\r\nAudio=Audio\r\nControls=Controls\r\nLanguage=Language\r\n"
	       "About=About\r\nBack=Back\r\n"
	       "[GameOptionsMenu]\r\nBack=Back\r\nConfirmChanges=Keep the changes?\r\n"
	       "[PauseMenu]\r\nResume=Resume\r\nOptions=Options\r\nTitle=Title\r\nConfirmReset=Back to the title?\r\n"
	       "[AboutMenu]\r\nBack=Back\r\nPlaceholderText=Made by the studio\r\n";
}
