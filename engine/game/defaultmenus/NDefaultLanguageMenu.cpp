/*
 * Lists the languages in a column, previews the splash text of the selected one and switches the
 * application to the accepted one. The constructor builds the buttons together with a map from
 * button name to language, and both the preview and the choice look the selection up in that map.
 * Handle lets the base act first, then refreshes the preview on Draw, and on an accept closes the
 * page, opens Help or calls Choose.
 */
#include "NDefaultLanguageMenu.h"

#include "DefaultMenuWidgets.h"
#include "NBaseGame.h"
#include "NDefaultLanguageHelpMenu.h"
#include "NLangMgr.h"
#include "NLocKey.h"
#include "NLocMgr.h"
#include "NLogger.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "NStringMgr.h"

namespace
{
const char* const SECTION = "LanguageMenu";
const char* const ENGLISH = "English";
constexpr float SCALE = 0.65f;
const NVec2 MARGIN(60.0f, 48.0f);

// The one text of the language's start-up file under the key (the default file's when it lacks it).
NString StartupText(const NString& language, const char* key)
{
	NUtilVector<NLocKey> keys;
	keys.push(NLocKey{NHashedString("Startup"), NHashedString(), NHashedString(key)});
	// One key is asked for, so at most the first text matters; an empty answer becomes an empty
	// string.
	const NUtilVector<NString> texts = NLocMgr::GetInstance()->RequestLocalizedStrings(language, keys);
	return texts.count > 0 ? texts[0] : NString();
}

NHashedString ButtonName(const NString& language)
{
	return NHashedString(Text("LANG_%s", language.GetText()));
}

// The preferences file keeps whole lines: a name with a control byte could not be read back.
bool StorableName(const NString& language)
{
	// The bytes are compared as unsigned: where char is signed, a byte from 0x80 up, as in an
	// accented letter, would be negative and count as a control byte.
	for (int i = 0; i < language.byteLength; ++i)
		if ((unsigned char)language.GetText()[i] < 0x20)
			return false;
	return true;
}
} // namespace

// The rows are one running sum of the row step, so their places are those of the float steps.
NDefaultLanguageMenu::NDefaultLanguageMenu()
{
	NUtilVector<NString> languages;
	NLocMgr::GetInstance()->EnumerateAvailableLanguages(languages);
	const float count = (float)languages.count;
	// The column runs over count + 5 row steps and two gaps of 64, and half of that is taken off
	// 384 to centre it. With three languages English is at 384 - 8 * 18.2 - 64 = 174.4 and Back at
	// 593.6, equally far from 384. A step added or removed below must be matched here.
	float y = 384.0f - (count + 5.0f) * RowStep * 0.5f - 64.0f;

	AddRow(NString(ENGLISH), y, ButtonName(NString(ENGLISH)));
	LanguageByButton.insert(NString(), ButtonName(NString(ENGLISH)));
	y += RowStep;
	for (const NString& language : languages)
	{
		AddRow(StartupText(language, "Autoglottonym"), y, ButtonName(language));
		LanguageByButton.insert(language, ButtonName(language));
		y += RowStep;
	}
	y += RowStep;
	y += 64.0f;
	SplashLabel = static_cast<NMenuLabel*>(AddCentred(*this, new NMenuLabel(), NString(), 512.0f, y, SCALE));
	y += 64.0f;
	y += RowStep;
	y += RowStep;
	NMenuButton* help = AddRow(MenuString(SECTION, "Help"), y, NHashedString("Help"));
	y += RowStep;
	NMenuButton* back = AddRow(MenuString(SECTION, "Back"), y, NHashedString("Back"));

	NUtilVector<NMenuButton*> rows;
	// What remains without the label, Help and Back is English and the languages, which get a
	// panel of their own.
	for (NMenuButton* button : buttons)
		if (button != SplashLabel && button != help && button != back)
			rows.push(button);
	AddEncompassingUnderlay(rows, MARGIN);
	NUtilVector<NMenuButton*> preview;
	preview.push(SplashLabel);
	SplashUnderlay = AddEncompassingUnderlay(preview, MARGIN);
	// The label is still empty, so the fitted width says nothing of the texts to come; a fixed 960
	// replaces it and the fitted height stays.
	SplashUnderlay->SetDimensions(960.0f, SplashUnderlay->height);
	NUtilVector<NMenuButton*> leaving;
	leaving.push(back);
	leaving.push(help);
	AddEncompassingUnderlay(leaving, MARGIN);
	Select(0);
}

NMenuButton* NDefaultLanguageMenu::AddRow(const NString& text, float y, NHashedString name)
{
	return AddCentred(*this, new NMenuButton(), text, 512.0f, y, SCALE, name);
}

void NDefaultLanguageMenu::Handle(EMenuMessage const& message, void* payload)
{
	static const NHashedString back("Back"), help("Help");
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::TopAgain)
	{
		// Forgetting the index makes the next draw set the preview again, even if the selection
		// was on the first row already.
		PreviewedIndex = NoPreview;
		Select(0);
	}
	else if (message.kind == EMenuMessage::Draw)
		RefreshPreview();
	// Messages other than an accept give the null name, which is neither Back nor Help nor a name
	// put into the map.
	const NHashedString accepted = AcceptedName(*this, message);
	if (accepted == back)
		NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back);
	else if (accepted == help)
		NMenuMgr::GetInstance()->OpenMenu(new NDefaultLanguageHelpMenu(), MenuNavigation_Forward);
	else if (const auto* language = LanguageByButton.find(accepted))
		Choose(language->entry.value);
}

// Read again only when the selection moved: each read loads the language's start-up file.
void NDefaultLanguageMenu::RefreshPreview()
{
	if (selectedIndex == PreviewedIndex)
		return;
	PreviewedIndex = selectedIndex;
	const NMenuButton* selected = ButtonAt(selectedIndex);
	const auto* found = selected ? LanguageByButton.find(selected->name) : nullptr;
	const NString language = found ? NString(NHashedString(found->entry.value.GetText()).getString()) : NString();
	// Help and Back are not in the map and leave the language empty, as English does with its
	// empty entry; for all three the label is cleared and its panel hidden.
	const bool previewed = language.byteLength > 0 && !(language ^ ENGLISH);
	SplashLabel->SetText(previewed ? NString::ResolveEscapeChars(StartupText(language, "SplashText")) : NString());
	SplashUnderlay->SetVisible(previewed);
}

// Every text follows the new language before the menus close, so the new title is built in it.
void NDefaultLanguageMenu::Choose(const NString& language)
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (game && StorableName(language))
		game->Language = NHashedString(language.GetText());
	else if (game)
		NLogger::Log("The chosen language's name holds a control character: it is used but not kept");
	NLocMgr* loc = NLocMgr::GetInstance();
	loc->SetLocalizedPath(language.GetText(), false);
	loc->XOutTest = false;
	if (NLangMgr::Instance)
		NLangMgr::Instance->InvalidateAll();
	NMenuMgr* menus = NMenuMgr::GetInstance();
	// Read before CloseAll, which would take the title screen away with the other menus.
	const bool wasTitle = menus->IsTitleScreenOpen();
	menus->CloseAll(MenuNavigation_Back);
	// When the title was not open, as over a running game, no menu is opened again.
	if (wasTitle && game)
	{
		menus->OpenMenu(game->GetTitleScreenMenu(true), MenuNavigation_Forward);
		menus->FakeContinuity(true, true);
	}
}
