#pragma once

class NFont;
class NDialogConsumerComponent;
class NDialogProviderComponent;

// One frame of the dialog box on the 256 x 224 screen: the page of the consumer's text that fits
// (measured, which sets the consumer's rest), its revealed part, the choices once the page is the
// last and whole, the accept prompt, the backdrop behind them, and the game-time factor (0 while a
// text shows). H is the line height of the in-game font.
class DialogBox
{
public:
	// Anchor 0 puts the box at the top, 1 at the bottom; any other puts the text at y 0 and the box
	// nowhere.
	static void Render(NDialogConsumerComponent& consumer, int anchor);

private:
	struct Layout
	{
		float lineHeight = 0.0f;
		float boxWidth = 208.0f;
		float left = 24.0f;
		float wrapWidth = 0.0f;
		float maxTextHeight = 0.0f;
		float textX = 0.0f;
		float textY = 0.0f;
		float textHeight = 0.0f;
		float optionsHeight = 0.0f;
		float tileShift = 0.0f;
		int tiles = -1;
	};

	static Layout Measure(NDialogConsumerComponent& consumer, NDialogProviderComponent* provider,
	                      NFont& font, int anchor);
	static void DrawText(NDialogConsumerComponent& consumer, NFont& font, const Layout& layout);
	static void DrawChoices(NDialogConsumerComponent& consumer, NDialogProviderComponent* provider,
	                        NFont& font, const Layout& layout);
	static void DrawPrompt(NDialogConsumerComponent& consumer, NFont& font, const Layout& layout);
	static void PlaceBackdrop(bool shown, const Layout& layout, int anchor);
};
