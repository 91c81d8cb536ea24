#include "DefaultMenuWidgets.h"

#include "NBaseGame.h"
#include "NDefaultFont.h"
#include "NGameMenu.h"
#include "NLocMgr.h"
#include "NMenuLabel.h"

NString MenuString(const char* section, const char* key)
{
	static const NHashedString menus("Menus");
	return NLocMgr::GetInstance()->GetString(menus, NHashedString(section), NHashedString(key));
}

NMenuButton* AddCentred(NGameMenu& menu, NMenuButton* widget, const NString& text, float x, float y, float scale,
                        NHashedString name)
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	widget->SetText(text);
	widget->SetLocation(Pin_Center, x, y);
	widget->SetFont(game ? game->GetDefaultMenuFont() : nullptr);
	widget->SetScale(scale);
	widget->name = name;
	menu.AddButton(widget);
	return widget;
}

NMenuButton* AddNamedButton(NGameMenu& menu, const char* section, const char* key, float x, float y)
{
	return AddCentred(menu, new NMenuButton(), MenuString(section, key), x, y, 1.0f, NHashedString(key));
}

void RefitPrompt(NGameMenu& menu, NMenuLabel& prompt, const NString& text)
{
	prompt.SetText(text);
	menu.ClearUnderlays();
	menu.AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}
