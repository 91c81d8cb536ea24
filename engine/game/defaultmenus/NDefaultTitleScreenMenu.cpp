/*
 * Runs the title screen from the messages that reach Handle. SetUpMenu builds the logo, the
 * buttons and their panel; opening or returning to the top shows the logo, while covering or
 * closing hides it. Each draw advances the scene's fade and then draws the textual title. Exit
 * takes a detour: the question's callback only sets QuitPending, and the quit itself happens when
 * the title is next told that it is on top.
 */
#include "NDefaultTitleScreenMenu.h"

#include <cstring>

#include "AssetLifetime.h"
#include "DefaultMenuWidgets.h"
#include "MenuPictureQuad.h"
#include "NBaseGame.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultTitleScreenMaterial.h"
#include "NFont.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NMesh.h"

namespace
{
const char* const SECTION = "TitleMenu";
constexpr float FIRST_ROW_Y = 520.0f;
constexpr float ROW_SPACING = 56.0f;
// The textual title spans this much of the menu area's width from its left.
constexpr float TITLE_LEFT = 128.0f;
constexpr float TITLE_WIDTH = 768.0f;
constexpr float TITLE_MIDDLE_Y = 192.0f;
constexpr float TITLE_SHADOW = 4.0f;
constexpr float REFERENCE_FONT_SIZE = 56.0f;

NBaseGame* Game()
{
	return NBaseGame::GetRunningInstance();
}
} // namespace

NDefaultTitleScreenMenu::NDefaultTitleScreenMenu(bool)
{
	SetUpMenu();
	// Has to follow SetUpMenu, which leaves the timer at 0 and so would show the scene at full
	// level from the first draw.
	FadeInTimer = FADE_IN_SECONDS;
}

NDefaultTitleScreenMenu::~NDefaultTitleScreenMenu()
{
	DeleteMenuPictureQuad(LogoMesh);
}

void NDefaultTitleScreenMenu::SetUpMenu()
{
	FadeInTimer = 0.0f;
	NBaseGame* game = Game();
	// DrawTexturalTitle and DrawTextualTitle are two different questions to the game: this one
	// asks for the logo picture, the other for the name drawn as text.
	if (game && game->DrawTexturalTitle())
		BuildLogo();
	QuitPending = false;
	cancelHandled = true;
	AddNamedButton(*this, SECTION, "NewGame", 512.0f, FIRST_ROW_Y);
	// Without a running game all three buttons are built, as they are outside demo mode.
	if (!game || !game->DemoMode)
	{
		AddNamedButton(*this, SECTION, "Options", 512.0f, FIRST_ROW_Y + ROW_SPACING);
		AddNamedButton(*this, SECTION, "Exit", 512.0f, FIRST_ROW_Y + 2.0f * ROW_SPACING);
	}
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void NDefaultTitleScreenMenu::BuildLogo()
{
	// LogoMesh then stays null, which ShowLogo and LogoMaterial both accept.
	if (!RendererReady())
		return;
	LogoMesh = NewMenuPictureQuad(new NDefaultTitleScreenMaterial(), Game()->GetDefaultTitleScreenGroupName());
}

NDefaultTitleScreenMaterial* NDefaultTitleScreenMenu::LogoMaterial() const
{
	// The cast is unchecked and holds because BuildLogo gives the mesh this type of material.
	return LogoMesh ? static_cast<NDefaultTitleScreenMaterial*>(LogoMesh->material) : nullptr;
}

// A logo that did not load is never shown.
void NDefaultTitleScreenMenu::ShowLogo(bool shown)
{
	if (LogoMesh)
		LogoMesh->visible = shown && LogoMaterial()->HasLogo();
}

void NDefaultTitleScreenMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	NBaseGame* game = Game();
	switch (message.kind)
	{
	case EMenuMessage::Accept: AcceptSelected(); break;
	case EMenuMessage::Opened:
		if (game)
			game->OnTitleScreenOpened(this);
		ShowLogo(true);
		break;
	case EMenuMessage::Closing:
		ShowLogo(false);
		// A new game begun before the fade-in was over leaves the scene at full brightness, since
		// no draw will come to finish it.
		if (FadeInTimer >= 0.0f)
		{
			FadeInTimer = -1.0f;
			if (game)
				game->preHUDFade = 1.0f;
		}
		break;
	case EMenuMessage::Covered: ShowLogo(false); break;
	case EMenuMessage::TopAgain:
		ShowLogo(true);
		if (QuitPending && game)
		{
			// Cleared before quitting, so that a later return to the top does not ask for the quit
			// again.
			QuitPending = false;
			game->QuitGame();
		}
		break;
	case EMenuMessage::Draw:
		FadeScene();
		DrawTextualTitle();
		break;
	default: break;
	}
}

void NDefaultTitleScreenMenu::AcceptSelected()
{
	static const NHashedString newGame("NewGame");
	static const NHashedString options("Options");
	static const NHashedString exit("Exit");
	const NMenuButton* selected = ButtonAt(selectedIndex);
	NBaseGame* game = Game();
	if (!selected || !game)
		return;
	NMenuMgr* menus = NMenuMgr::GetInstance();
	if (selected->name == newGame)
	{
		// A false answer from the game keeps the title open and resets nothing.
		if (game->OnNewGameStart())
		{
			menus->CloseAll(MenuNavigation_Forward);
			game->ResetGame(false);
		}
	}
	else if (selected->name == options)
		menus->OpenMenu(game->GetOptionsMenu(), MenuNavigation_Forward);
	else if (selected->name == exit)
	{
		NDefaultConfirmationMenu* question = game->GetConfirmationMenu(false);
		question->SetConfirmationText(MenuString(SECTION, "ConfirmExit"));
		question->OnConfirmed = OnConfirmedQuit;
		// OnConfirmedQuit is static, so it can reach this title only through the menu stored here.
		question->CallbackMenu = this;
		menus->OpenMenu(question, MenuNavigation_Forward);
	}
}

void NDefaultTitleScreenMenu::OnConfirmedQuit(NGameMenu* menu)
{
	// A null or a menu of another type sets no pending quit, but the menus are closed all the
	// same.
	if (NDefaultTitleScreenMenu* title = dynamic_cast<NDefaultTitleScreenMenu*>(menu))
		title->QuitPending = true;
	NMenuMgr::GetInstance()->CloseAll(MenuNavigation_Back);
}

float NDefaultTitleScreenMenu::SceneFadeLevel(float remaining)
{
	// Written as a negated test so that a time that is not a number also gives full brightness.
	if (!(remaining > 0.0f))
		return 1.0f;
	const float g = remaining / FADE_IN_SECONDS;
	// A smooth curve, flat at both ends: 1.5 seconds left gives 0, 0.75 gives 0.5, 0.375 gives
	// about 0.9 and 0 gives 1.
	return 1.0f - g * g * g * (g * (6.0f * g - 15.0f) + 10.0f);
}

void NDefaultTitleScreenMenu::FadeScene()
{
	NBaseGame* game = Game();
	if (!game)
		return;
	// Exactly 0 still counts as running. The draw that takes the timer below 0 already yields
	// level 1, and later draws keep writing 1.
	if (FadeInTimer >= 0.0f)
	{
		FadeInTimer -= game->engineDelta;
		game->preHUDFade = SceneFadeLevel(FadeInTimer);
	}
	else
		game->preHUDFade = 1.0f;
}

// A name that measures no width draws nothing.
void NDefaultTitleScreenMenu::DrawTextualTitle()
{
	NBaseGame* game = Game();
	NFont* font = game && game->DrawTextualTitle() ? game->GetDefaultMenuFont() : nullptr;
	if (!font || font->lineHeight <= 0)
		return;
	const char* name = game->GetProjectName();
	const int length = name ? (int)strlen(name) : 0;
	// Brings fonts of different sizes to the same line height: a font with lines of 28 is measured
	// at scale 2.
	const float unit = REFERENCE_FONT_SIZE / (float)font->lineHeight;
	float width = 0.0f;
	float height = 0.0f;
	font->MeasureText(name, length, width, height, unit, unit, 0.0f, 0.0f);
	if (!(width > 0.0f))
		return;
	// The width was measured at unit, so the stretch multiplies it: a name 384 wide at unit 2 is
	// drawn at scale 4 and spans 768.
	const float scale = TITLE_WIDTH / width * unit;
	const NColor8 color = NMenuMgr::GetInstance()->color;
	font->DrawShadowedText(name, length, TITLE_LEFT, TITLE_MIDDLE_Y - 0.5f * height, scale, scale, color, color,
	                       false, 0.0f, 0.0f, TITLE_SHADOW, TITLE_SHADOW);
}

bool NDefaultTitleScreenMenu::IsTitleScreenMenu() const
{
	return true;
}

bool NDefaultTitleScreenMenu::CanFadeBackgroundIn() const
{
	return !continuityBackground;
}

bool NDefaultTitleScreenMenu::CanFadeBackgroundOut() const
{
	return true;
}

bool NDefaultTitleScreenMenu::FilterScroll(MenuNavigation navigation, MenuState state) const
{
	return state == MenuState_FadingIn && navigation == MenuNavigation_Forward && !continuityScroll;
}
