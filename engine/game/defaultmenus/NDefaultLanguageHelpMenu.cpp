/*
 * Draws a help text over a page with Export and Back, and runs the export. Handle passes every
 * message to the base first, then draws the text on Draw and acts on an accepted button by its
 * name. Export dumps the string files and opens a message box over the page; closing that box
 * calls OnClosedMsgBox, which closes this page as well.
 */
#include "NDefaultLanguageHelpMenu.h"

#include "DefaultMenuWidgets.h"
#include "NBaseGame.h"
#include "NDefaultFont.h"
#include "NDefaultMessageBoxMenu.h"
#include "NFileHelpers.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"

namespace
{
const char* const SECTION = "LanguageMenu";
constexpr float BUTTON_SCALE = 0.65f;
// Every scale is relative to a font of this size; the help text is drawn at half of it.
constexpr float REFERENCE_FONT_SIZE = 56.0f;

// The folder the export writes to, as the user finds it: the per-user "Localization/English/".
NString ExportFolder(NBaseGame& game)
{
	char path[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(path, game.GetLocalAppDataPathName(), game.GetLocalizationFolderName(), true);
	return NString(path) + "English" + "/";
}
} // namespace

NDefaultLanguageHelpMenu::NDefaultLanguageHelpMenu()
{
	AddCentred(*this, new NMenuButton(), MenuString(SECTION, "Export"), 320.0f, 640.0f, BUTTON_SCALE,
	           NHashedString("Export"));
	AddCentred(*this, new NMenuButton(), MenuString(SECTION, "Back"), 704.0f, 640.0f, BUTTON_SCALE,
	           NHashedString("Back"));
	NMenuUnderlay* panel = AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
	// The help text is no widget, so the panel fitted around the two buttons would not cover it;
	// the panel is set to 1024 by 768 around the centre instead.
	panel->SetDimensions(1024.0f, 768.0f);
	panel->SetLocation(Pin_Center, 512.0f, 384.0f);
	HelpText = NString::ResolveEscapeChars(MenuString(SECTION, "ExportHelp"));
}

void NDefaultLanguageHelpMenu::Handle(EMenuMessage const& message, void* payload)
{
	static const NHashedString back("Back"), exportName("Export");
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::Draw)
		DrawHelpText();
	// Any message but an accept gives the null name, which matches neither button.
	const NHashedString accepted = AcceptedName(*this, message);
	if (accepted == back)
		NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back);
	else if (accepted == exportName)
		Export();
}

void NDefaultLanguageHelpMenu::OnClosedMsgBox(NGameMenu*)
{
	// The box queues its own close before it calls back, so this second close falls on the page
	// beneath.
	NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back);
}

void NDefaultLanguageHelpMenu::DrawHelpText() const
{
	NFont* font = NBaseGame::RunningMenuFont();
	// The line height is a divisor below, so a font without one draws nothing.
	if (!font || font->lineHeight <= 0)
		return;
	// A line height of 56 gives a scale of 0.5 and one of 112 gives 0.25, so the text keeps its
	// size on screen whichever font is loaded.
	const float scale = 0.5f * REFERENCE_FONT_SIZE / (float)font->lineHeight;
	const NColor8 white(255, 255, 255, 255);
	font->DrawShadowedText(HelpText.GetText(), HelpText.byteLength, 64.0f, 64.0f, scale, scale, white, white,
	                       false, 896.0f, 2000.0f, 1.0f, 1.0f);
}

// The box tells where the copies went, or that some could not be written.
void NDefaultLanguageHelpMenu::Export()
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game)
		return;
	const StringTableDump dump = game->DumpStringTable();
	const NString folder = ExportFolder(*game);
	// Escapes are resolved before the folder goes in, so that a backslash in the path is not taken
	// for one.
	const NString text = NString::ResolveEscapeChars(MenuString(SECTION, dump.anyFailed ? "ExportFailed" : "Exported"))
	                         .Replace("%s", folder);
	NDefaultMessageBoxMenu* box = new NDefaultMessageBoxMenu();
	box->SetConfirmationText(text);
	box->OnClosed = OnClosedMsgBox;
	box->CallbackMenu = this;
	NMenuMgr::GetInstance()->OpenMenu(box, MenuNavigation_Forward);
}
