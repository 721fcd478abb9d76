#pragma once
#include <functional>
namespace Platform { class GameObject; }

// The first-run tutorial's pages under `parent` (design pixels), hidden until the pond shows them;
// the eighth page names the dog. Returns the tutorial's object.
// `onStart`, when given, is what the last page's start button does: the scene ends the tutorial there.
Platform::GameObject* BuildFirstRunTutorial(Platform::GameObject* parent, std::function<void()> onStart = {});
