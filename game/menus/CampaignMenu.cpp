/*
 * Lists the campaign files by page and starts a new game in the one chosen. The constructor
 * gathers files and names once; after that each page turn or return to the page rebuilds the
 * widgets from those lists. Selection works by position in the widget list, so the order in which
 * widgets are added is part of the logic. A chosen entry is turned back into a campaign index, the
 * old progress is cleared, and the loading page takes over.
 */
#include "CampaignMenu.h"

#include <cstring>

#include "CampaignLoadingMenu.h"
#include "DefaultMenuWidgets.h"
#include "HalcyraGame.h"
#include "HalcyraMenuText.h"
#include "NDefFile.h"
#include "NFont.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"
#include "NewGameProgress.h"

namespace
{
const char* const SECTION = "CampaignMenu";
constexpr float LEFT = 48.0f;
constexpr float PAGING_Y = 640.0f;
// The paging widgets' drop with one page: off screen.
constexpr float OFF_SCREEN = 10000.0f;
constexpr float FIXED_SCALE = 0.6f;
constexpr float NAME_LIMIT = 768.0f;
} // namespace

CampaignMenu::CampaignMenu()
{
	NStreamMgr::GetInstance()->ListFiles(CampaignFiles, "*.vdd", false);
	// Names are pushed in the order of the files, so one index serves both lists.
	for (const NString& file : CampaignFiles)
		CampaignNames.push(ReadName(file));
	SetUpButtons(true);
}

NString CampaignMenu::ReadName(NString const& file)
{
	NDefFile campaign;
	campaign.LoadCooked(file.GetText());
	return campaign.Root.GetChildByName(NHashedString("Campaign")).GetKeyValue(NHashedString("Name"));
}

int CampaignMenu::GetNumPages() const
{
	const int count = (int)CampaignFiles.count;
	// Rounds up: 12 files give 2 pages, 13 give 2 + 1 = 3, and none give 0.
	return count / PER_PAGE + (count % PER_PAGE > 0 ? 1 : 0);
}

void CampaignMenu::SetUpButtons(bool keepBackgrounds)
{
	ClearButtons();
	AddFixedWidgets();
	const int count = (int)CampaignFiles.count;
	// The last page may be short: with 8 files, page 1 adds campaigns 6 and 7 and stops.
	for (int i = PER_PAGE * Page; i < count && i < PER_PAGE * Page + PER_PAGE; ++i)
		AddCampaign(i);
	if (!keepBackgrounds)
		SetButtonBackgroundVisibility(true);
}

void CampaignMenu::AddFixedWidgets()
{
	const bool paging = CampaignFiles.count > (unsigned int)PER_PAGE;
	const float pagingY = PAGING_Y + (paging ? 0.0f : OFF_SCREEN);
	// With one page a label stands in for each paging button, so the widgets after it keep their
	// indices.
	auto pagingWidget = [paging]() -> NMenuButton* { return paging ? new NMenuButton() : new NMenuLabel(); };
	// The order of these five calls sets the indices that Handle and UpdatePageNumberLabel rely
	// on: Back 0, PrevPage 1, NextPage 2, the page number 3, the heading 4. Adding a widget here
	// means changing FIRST_ENTRY too.
	AddWidget(*this, new NMenuButton(), HalcyraMenuText(SECTION, "Back"), Pin_BottomLeft, LEFT, 720.0f, FIXED_SCALE,
	          NHashedString("Back"));
	AddWidget(*this, pagingWidget(), HalcyraMenuText(SECTION, "PrevPage"), Pin_MiddleLeft, LEFT, pagingY,
	          FIXED_SCALE, NHashedString("PrevPage"));
	AddWidget(*this, pagingWidget(), HalcyraMenuText(SECTION, "NextPage"), Pin_MiddleRight, 976.0f, pagingY,
	          FIXED_SCALE, NHashedString("NextPage"));
	AddWidget(*this, new NMenuLabel(), NString("1 / 1"), Pin_Center, 512.0f, pagingY, FIXED_SCALE);
	AddWidget(*this, new NMenuLabel(), HalcyraMenuText(SECTION, "Select"), Pin_TopCenter, 512.0f, 32.0f, 1.2f);
}

// Fitted on the widget's own measure, so that the entry drawn is never wider than ENTRY_WIDTH
// whatever the menu font's pixel size.
void CampaignMenu::AddCampaign(int i)
{
	const NString text(Text("%d. %s", i + 1, ReadName(CampaignFiles[i]).GetText()));
	NFont* font = NBaseGame::RunningMenuFont();
	const float size = font ? (float)font->lineHeight : 0.0f;
	// The entry's row on this page, taken before the entry itself is added: with the five fixed
	// widgets in the list the first entry gets row 0.
	const int k = (int)buttons.count - FIRST_ENTRY;
	NMenuButton* entry = new NMenuButton();
	SetUpWidget(*entry, text, Pin_MiddleLeft, LEFT, 128.0f + (float)k * size * ENTRY_SCALE * 0.85f, ENTRY_SCALE);
	// An entry measuring 1160 units at scale 0.8 is set to 0.8 * 928 / 1160 = 0.64.
	if (entry->width > ENTRY_WIDTH)
		entry->SetScale(ENTRY_SCALE * ENTRY_WIDTH / entry->width);
	AddButton(entry);
	// Reached only when there is an entry, so an empty list keeps its "1 / 1" and does not show "1
	// / 0".
	UpdatePageNumberLabel();
}

void CampaignMenu::UpdatePageNumberLabel()
{
	if (NMenuButton* number = ButtonAt(3))
		number->SetText(NString(Text("%d / %d", Page + 1, GetNumPages())));
}

void CampaignMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	switch (message.kind)
	{
	// On page 1, selected index 7 means campaign 6 * 1 + 7 - 5 = 8, shown as number 9.
	case EMenuMessage::Accept:
		if (selectedIndex == 0)
			RequestClose(MenuNavigation_Back);
		else if (selectedIndex == 1 || selectedIndex == 2)
			TurnPage(selectedIndex == 1 ? -1 : 1);
		else if (selectedIndex >= FIRST_ENTRY)
			StartCampaign(PER_PAGE * Page + selectedIndex - FIRST_ENTRY);
		break;
	case EMenuMessage::Opened: Select(FIRST_ENTRY); break;
	case EMenuMessage::TopAgain: SetUpButtons(false); break;
	case EMenuMessage::Draw: DrawSelectedName(); break;
	default: break;
	}
}

void CampaignMenu::TurnPage(int step)
{
	// An empty list has no page to wrap to: it stays on the first.
	const int pages = GetNumPages();
	// With 3 pages, going back from page 0 gives -1 and lands on 2; going on from page 2 gives 3
	// and lands on 0.
	Page += step;
	if (Page < 0)
		Page = pages > 0 ? pages - 1 : 0;
	else if (Page >= pages)
		Page = 0;
	SetUpButtons(false);
}

// The randomizer is left as the title screen left it: off.
void CampaignMenu::StartCampaign(int i)
{
	if (i < 0 || i >= (int)CampaignFiles.count)
		return;
	// The old progress must be cleared before a campaign is loaded; if that fails, the list closes
	// and no game starts.
	if (!ClearProgressForNewGame("The campaign list"))
	{
		RequestClose(MenuNavigation_Back);
		return;
	}
	CampaignLoadingMenu* loading = new CampaignLoadingMenu();
	// Prepared before it is opened, since the page reads these values once its fade-in ends.
	loading->PrepCampaign(CampaignFiles[i], false, true);
	NMenuMgr::GetInstance()->OpenMenu(loading, MenuNavigation_Forward);
}

void CampaignMenu::DrawSelectedName() const
{
	const int index = PER_PAGE * Page + selectedIndex - FIRST_ENTRY;
	NFont* font = NBaseGame::RunningMenuFont();
	if (selectedIndex < FIRST_ENTRY || index >= (int)CampaignNames.count || !font)
		return;
	const char* name = CampaignNames[index].GetText();
	const int length = (int)strlen(name);
	float width = 0.0f;
	float height = 0.0f;
	font->MeasureText(name, length, width, height, NAME_SCALE, NAME_SCALE, NAME_LIMIT, NAME_LIMIT);
	const NMenuMgr* menus = NMenuMgr::GetInstance();
	// The name is drawn directly and is no widget, so the menus' slide and colour are applied
	// here. Half the measured width centres it: 200 units wide starts at 512 - 100 = 412.
	font->DrawShadowedText(name, length, 512.0f - 0.5f * width + menus->slideOffset, NAME_Y, NAME_SCALE, NAME_SCALE,
	                       menus->color, menus->color, false, NAME_LIMIT, NAME_LIMIT, 1.0f, 1.0f);
}
