#pragma once
namespace Platform { class GameObject; }

// The first-run tutorial's pages under `parent` (design pixels), hidden until the pond shows them;
// the eighth page names the dog. Returns the tutorial's object.
Platform::GameObject* BuildFirstRunTutorial(Platform::GameObject* parent);
