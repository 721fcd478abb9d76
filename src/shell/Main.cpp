/*
 * Loads the title directly on the first frame, without a fade.
 */
#include "shell/Main.h"

#include "platform/Engine.h"
#include "shell/GameScene.h"

void Main::OnFirstFrame() { Platform::Engine::Current().LoadScene(GameScene::Title); }
