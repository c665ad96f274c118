#pragma once

#include <span>

#include "content/generator/SoundRecipe.h"

namespace Content {

// Every generated clip: the game's sound names and the interface clips, one recipe each.
std::span<const SoundRecipe> SoundRecipes();

}  // namespace Content
