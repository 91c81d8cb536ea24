#pragma once

#include <functional>
#include <string>
#include <vector>

#include "NGameMenu.h"

// A menu that writes every message it is sent into a shared log as "<tag> <kind>" (draws only when
// asked), and "<tag> deleted" when it goes; a reaction runs after the base's handling.
class RecordingMenu : public NGameMenu
{
public:
	RecordingMenu(std::string menuTag, std::vector<std::string>& sharedLog) : tag(std::move(menuTag)), log(sharedLog) {}
	~RecordingMenu() override { log.push_back(tag + " deleted"); }

	void Handle(EMenuMessage const& message, void* payload) override
	{
		if (message.kind != EMenuMessage::Draw || logDraws)
			log.push_back(tag + " " + std::to_string(message.kind));
		NGameMenu::Handle(message, payload);
		if (reaction)
			reaction(message.kind);
	}
	bool CanFadeBackgroundIn() const override { return fadesBackground; }
	bool CanFadeBackgroundOut() const override { return fadesBackground; }

	std::string tag;
	std::vector<std::string>& log;
	bool logDraws = false;
	bool fadesBackground = true;
	std::function<void(int32_t)> reaction;
};
