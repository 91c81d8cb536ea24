#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuWindowFixture.h"
#include "NGameMenu.h"
#include "NInputHandler.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "TestFiles.h"
#include "VirtualJoystick.h"

// The controls pages in the window of an application the test gives, with SDL virtual devices
// plugged in before or between openings; the pages' widget texts as the menu font queued them.
class ControlsMenuFixture : public MenuWindowFixture
{
protected:
	void Start(StartupGame* application, const std::string& preferences = "")
	{
		StartMenus(1024, 768, application, false, "DoLogging: true\r\n" + preferences);
	}
	NGameMenu* Top() const { return menus->TopMenu(); }
	// The widgets' texts in order, each as the last frame queued it in the menu font.
	std::vector<std::string> Rows() const
	{
		std::vector<std::string> rows;
		for (const NMenuButton* widget : Top()->buttons)
			rows.push_back(QueuedText(widget->text));
		return rows;
	}
	// All its bytes: a glyph's marker holds zero bytes.
	static std::string Bytes(const NString& text) { return std::string(text.GetText(), (size_t)text.byteLength); }
	std::string QueuedText(const NString& text) const
	{
		const std::string bytes = Bytes(text);
		return Queued(bytes) ? bytes : "(not queued: " + bytes + ")";
	}
	// Devices go before the application shuts SDL down.
	void TearDown() override
	{
		devices.clear();
		MenuWindowFixture::TearDown();
	}
	// SDL's joysticks are started for a device plugged in before the application starts.
	VirtualJoystick& Plug(VirtualJoystick* (*make)(const char*), const char* name)
	{
		if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
		{
			EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
		}
		devices.emplace_back(make(name));
		return *devices.back();
	}
	static VirtualJoystick* Stick(const char* name) { return VirtualJoystick::Joystick(name, 2, 4, 1); }
	static constexpr auto Pad = &VirtualJoystick::Controller;
	static const NInputHandler& Handler() { return *NInputHandler::GetInstance(); }
	// The file the application saved as it shut down, from its per-user "Config" folder.
	std::string SavedAtShutDown(const char* name)
	{
		game->deinit();
		delete game;
		game = nullptr;
		return ReadBytes(UserFolder() + "Config/" + name);
	}

	std::vector<std::unique_ptr<VirtualJoystick>> devices;
};
