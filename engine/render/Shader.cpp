/*
 * Holds the process-wide table of shaders by name and the numbering of property names. Register
 * turns each declared name into an id through PropertyToID, and Find adds the built-ins before its
 * first lookup. Registering a name again replaces the table entry, while holders of the earlier
 * pointer keep the older shader.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

struct Registry {
    // The transparent comparator lets Find search with a string_view without building a string.
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::unordered_map<std::string, int> ids;
    // Slot 0 is taken from the start, so ids begin at 1 and slot 0 answers for unknown ids.
    std::vector<std::string> names{""};
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

void RegisterBuiltIns() {
    // The static's initialiser runs on the first call. Register must not call back into this
    // function, because re-entering a static's initialiser is undefined.
    static const bool once = [] {
        using T = ShaderPropertyType;
        Shader::Register(std::string(Shader::SpritesDefault),
                         {{"_MainTex", T::Texture}, {"_Color", T::Color}});
        Shader::Register(std::string(Shader::BlitCopy), {{"_MainTex", T::Texture}});
        Shader::Register(std::string(Shader::PostTint),
                         {{"_MainTex", T::Texture}, {"_Color", T::Color}, {"_Intensity", T::Float}});
        return true;
    }();
    (void)once;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    RegisterBuiltIns();
    auto found = Reg().shaders.find(name);
    return found == Reg().shaders.end() ? nullptr : found->second;
}

std::shared_ptr<Shader> Shader::Register(std::string name,
                                         std::vector<std::pair<std::string, ShaderPropertyType>> properties,
                                         int renderQueue) {
    auto shader = std::make_shared<Shader>();
    shader->_name = name;
    shader->_renderQueue = renderQueue;
    for (auto& [propertyName, type] : properties) {
        // Braces evaluate left to right, so the id is taken before the name is moved away.
        shader->_properties.push_back({PropertyToID(propertyName), std::move(propertyName), type});
    }
    Reg().shaders[std::move(name)] = shader;
    return shader;
}

std::shared_ptr<Shader> Shader::Register(std::string name,
                                         std::vector<std::pair<std::string, ShaderPropertyType>> properties,
                                         ShaderProgram program, int renderQueue) {
    auto shader = Register(std::move(name), std::move(properties), renderQueue);
    // The table already holds this same object, so Find sees the program too.
    shader->_program = std::make_shared<const ShaderProgram>(std::move(program));
    return shader;
}

int Shader::PropertyToID(std::string_view name) {
    Registry& reg = Reg();
    // The next free index becomes the id, and a known name keeps its old one. Both containers must
    // grow together, or ids would stop matching their slots in names.
    auto [it, added] = reg.ids.try_emplace(std::string(name), static_cast<int>(reg.names.size()));
    if (added) {
        reg.names.emplace_back(name);
    }
    return it->second;
}

const std::string& Shader::IDToName(int id) {
    const Registry& reg = Reg();
    return id > 0 && id < static_cast<int>(reg.names.size()) ? reg.names[id] : reg.names[0];
}

bool Shader::HasProperty(int id) const noexcept {
    return FindProperty(id) != nullptr;
}

const ShaderProperty* Shader::FindProperty(int id) const noexcept {
    auto found = std::find_if(_properties.begin(), _properties.end(),
                              [id](const ShaderProperty& p) { return p.id == id; });
    return found == _properties.end() ? nullptr : &*found;
}

}  // namespace engine
