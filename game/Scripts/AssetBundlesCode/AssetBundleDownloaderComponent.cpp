/*
 * Keeps one component instance behind a single stored pointer. Instance() creates the holder
 * object, Awake records the component in the pointer, and OnDestroy or ResetInstance clears it.
 */
#include "game/Scripts/AssetBundlesCode/AssetBundleDownloaderComponent.h"

#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace AssetBundlesCode {
namespace {

AssetBundleDownloaderComponent*& Stored() {
    static AssetBundleDownloaderComponent* instance = nullptr;
    return instance;
}

}  // namespace

AssetBundleDownloaderComponent* AssetBundleDownloaderComponent::Instance() {
    if (Stored() == nullptr) {
        engine::GameObject* holder = engine::GameObject::Create(ObjectName);
        engine::Object::DontDestroyOnLoad(holder);
        // The new component is not stored here: Awake does that, and the return below reads it
        // back.
        holder->AddComponent<AssetBundleDownloaderComponent>();
    }
    return Stored();
}

AssetBundleDownloaderComponent* AssetBundleDownloaderComponent::InstanceIfExist() {
    return Stored();
}

// Only forgets the pointer; the object itself is not destroyed.
void AssetBundleDownloaderComponent::ResetInstance() {
    Stored() = nullptr;
}

void AssetBundleDownloaderComponent::Awake() {
    if (Stored() != nullptr && Stored() != this) {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Stored() = this;
    engine::Application::SetRunInBackground(true);
}

void AssetBundleDownloaderComponent::OnDestroy() {
    // A rejected duplicate is destroyed as well, and must not clear the pointer to the surviving
    // instance.
    if (Stored() == this) {
        Stored() = nullptr;
    }
}

}  // namespace AssetBundlesCode

namespace {

// Constructed during static initialization, which registers the reset under the Services stage.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &AssetBundlesCode::AssetBundleDownloaderComponent::ResetInstance);

}  // namespace
