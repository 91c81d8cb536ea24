#pragma once

#include "NGameMenu.h"

class NDefaultTitleScreenMaterial;
class NMesh;

// The engine's title screen: NewGame, and outside demo mode Options and Exit, under the
// application's logo (or its name as text). Over its first 1.5 seconds of drawing it raises the
// scene from black; a confirmed Exit quits once the question has closed. The cancel input leaves it
// as it is.
class NDefaultTitleScreenMenu : public NGameMenu
{
public:
	// The flag is the game's to give a meaning to.
	explicit NDefaultTitleScreenMenu(bool flag);
	~NDefaultTitleScreenMenu() override;

	// The logo quad when the application draws a textured title, the buttons and their panel.
	void SetUpMenu();
	void Handle(EMenuMessage const& message, void* payload) override;
	bool IsTitleScreenMenu() const override;
	bool CanFadeBackgroundIn() const override;
	bool CanFadeBackgroundOut() const override;
	// In place while it fades in, opened afresh and forward; sliding when returned to.
	bool FilterScroll(MenuNavigation navigation, MenuState state) const override;

	// The Exit question's Yes: the quit waits for the title to be on top again.
	static void OnConfirmedQuit(NGameMenu* menu);

	// The scene's fade level for the fade-in time still to run.
	static float SceneFadeLevel(float remaining);
	static constexpr float FADE_IN_SECONDS = 1.5f;

	// Owned with its buffers and material; null without a textured title.
	NMesh* LogoMesh = nullptr;
	bool QuitPending = false;
	// Seconds of the scene's fade-in still to run; below 0 once it is over, never started again.
	float FadeInTimer = FADE_IN_SECONDS;

private:
	void BuildLogo();
	void ShowLogo(bool shown);
	void AcceptSelected();
	// The scene's fade level for this draw.
	void FadeScene();
	// The application's name as text across the top, when it draws one.
	void DrawTextualTitle();
	NDefaultTitleScreenMaterial* LogoMaterial() const;
};
