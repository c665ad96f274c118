/*
 * Forwards the URL unchanged to the engine and reports no result back.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationWebViewController.h"

#include "engine/scene/Application.h"

void ZkApplicationWebViewController::ShowUrlInApplication(const std::string& url, const std::string&) {
    engine::Application::OpenURL(url);
}
