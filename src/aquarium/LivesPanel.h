#pragma once
// The lives panel of the aquarium's HUD: the hearts and the time to the next life, and the
// watch-a-video-for-a-life button with today's videos left and its cool-down.
namespace Platform { class GameObject; }

Platform::GameObject* BuildLivesPanel(Platform::GameObject* parent, int depth);
