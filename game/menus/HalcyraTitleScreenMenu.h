#pragma once

#include <cstdint>

#include "NCachedControlString.h"
#include "NGameMenu.h"
#include "NShaderParamInformant.h"

class NDefaultTitleScreenMaterial;
class NMenuButton;
class NMesh;

// The game's title screen: the press-start screen (the logo large, a prompt naming the input to
// press) and the main menu (the logo smaller over Continue, New Game, Options and Exit). Cancel
// on the main menu goes back to the prompt, accept on the prompt opens the main menu, and on the
// prompt ten presses in the right order play a stinger and mark the player. The title is never
// closed by cancel; it supplies the logo's zoom and fades the scene in at start-up.
class HalcyraTitleScreenMenu : public NGameMenu, public NShaderParamInformant
{
public:
	enum CodeButton : int32_t
	{
		UP = 1,
		DOWN = 2,
		LEFT = 3,
		RIGHT = 4,
		CANCEL = 5,
		ACCEPT = 6,
	};
	static constexpr int CODE_LENGTH = 10;
	// Seconds of the eased change between the two screens, and of the start-up fade.
	static constexpr float TRANSITION_SECONDS = 0.5f;
	static constexpr float FADE_IN_SECONDS = 1.5f;
	// A transition or fade smaller than this is over.
	static constexpr float REST = 0.00001f;

	// True: straight to the main menu; false: the prompt, with the start-up fade.
	explicit HalcyraTitleScreenMenu(bool mainMenu);
	// Unloads the stinger if this title loaded it; the logo quad goes with its material and buffers.
	~HalcyraTitleScreenMenu() override;

	void Handle(EMenuMessage const& message, void* payload) override;
	bool IsTitleScreenMenu() const override;
	bool CanFadeBackgroundIn() const override;
	bool CanFadeBackgroundOut() const override;
	bool FilterScroll(MenuNavigation navigation, MenuState state) const override;
	void OverrideBackdropOpacity(float& opacity) const override;
	void OverrideYOffset(float& offset) const override;
	void OverrideTitleYOffset(float& offset) const override;
	void OverrideMenuOpacity(float& opacity) const override;
	// "ExtraScaleMat" (the logo's zoom), "ExtraTransMat", "BackdropColor" and "TimeIn".
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// The main menu's entries and their panel; animate eases the logo down and shows the panel.
	// The caller clears the buttons and panels first.
	void SetUpMenu(bool animate);
	// The prompt's text from the bound input, when it changed or when forced.
	void SetPressStartText(bool force);
	void AddCodeButton(CodeButton button);
	// The n newest presses equal the sequence's first n; true for n below 1.
	bool TestCode(int n) const;
	// The logo's zoom from 0 (main menu) to 1 (prompt), eased while the screens change.
	float LogoZoom() const;

	// The player has a quick-save to continue (and the demo is not running).
	static bool CanContinue();
	// The choice of original or randomized items, over the menu that asked.
	static void OnConfirmedNewGame(NGameMenu* menu);
	// One campaign listed: a new game in it at once; two or more: the list to choose from.
	static void OnConfirmedRandoSettings(NGameMenu* menu, bool random, NString const& seed);
	// The quit waits for the title to be on top again.
	static void OnConfirmedQuit(NGameMenu* menu);

	// Null when the application draws no textured title.
	NMesh* LogoQuad = nullptr;
	// Owned through the quad.
	NDefaultTitleScreenMaterial* LogoMaterial = nullptr;
	bool QuitRequested = false;
	bool PressStartMode = false;
	// Owned by the widget list; null on the main menu.
	NMenuButton* PressStartButton = nullptr;
	NCachedControlString PressStartControl;
	// 0 at rest; counting from +0.5 down while the main menu comes in, from -0.5 up while the prompt does.
	float MenuTransition = 0.0f;
	float FadeInTimer = 0.0f;
	// Seconds the title was the top menu, counted by its draws.
	float TimeIn = 0.0f;
	int32_t CodeRing[CODE_LENGTH] = {};
	int32_t CodeTarget[CODE_LENGTH] = {};

private:
	void BuildLogo();
	void ShowLogo(bool shown);
	void ResetCode();
	void AddPressStartButton();
	void EnterPressStart();
	void EnterMainMenu();
	void HandleOwn(EMenuMessage const& message);
	void Accept();
	void AcceptPressStart();
	void Continue();
	void AskExit();
	void AskNewGame();
	void PlayStinger();
	void Draw();
	// The end of the start-up fade, when the title closes before its draws finished it.
	void EndSceneFade();

	bool stingerLoaded = false;
};
