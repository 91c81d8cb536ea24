/*
 * Pairs the anaglyph font shader with the game font's texture.
 */
#include "GameFontMaterial.h"

GameFontMaterial::GameFontMaterial()
{
	SetSources("anag_font.fxo", "Anaglyph Font Shader", "PressStart2P_6.dds", "Game Font Texture");
}
