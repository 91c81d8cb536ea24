#pragma once

#include <cstdint>

#include "NGameMenu.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilMap.h"

class NMenuLabel;
class NMenuUnderlay;

// The page that picks the language of every text: English, then each language the localisation
// finds, each labelled in its own words, a preview of the selected language's splash text, Help
// and Back. Choosing a language switches to it at once and closes every menu, so that they are
// built again in it.
class NDefaultLanguageMenu : public NGameMenu
{
public:
	NDefaultLanguageMenu();

	void Handle(EMenuMessage const& message, void* payload) override;

	// Owned by the widget and panel lists.
	NMenuLabel* SplashLabel = nullptr;
	NMenuUnderlay* SplashUnderlay = nullptr;
	// The selected index whose preview shows; anything else makes the next draw read one.
	int32_t PreviewedIndex = NoPreview;
	// Button name to language; English's is the empty name.
	NUtilMap<NString, NHashedString> LanguageByButton;

	static constexpr int32_t NoPreview = -10000;
	static constexpr float RowStep = 36.4f;

private:
	NMenuButton* AddRow(const NString& text, float y, NHashedString name);
	void RefreshPreview();
	void Choose(const NString& language);
};
