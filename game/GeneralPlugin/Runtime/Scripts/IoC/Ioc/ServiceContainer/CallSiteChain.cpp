/*
 * Tracks the types under construction with a running number each, so that a repeated type can be
 * reported with the path that led to it.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/CallSiteChain.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"

namespace Modules::General::Ioc {

void CallSiteChain::Add(Type type) {
    if (services.contains(type)) {
        std::vector<std::pair<int, Type>> path;
        path.reserve(services.size());
        for (const auto& [member, sequence] : services) {
            path.emplace_back(sequence, member);
        }
        // The map has no useful order, so the numbers restore the order of entry: A, then B, then
        // A again prints A -> B -> A, one per line.
        std::sort(path.begin(), path.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string message = engine::Format(
            "A circular dependency was detected for the service of type '{0}'.", type.FullName());
        message += '\n';
        for (const auto& entry : path) {
            message += entry.second.FullName();
            message += " ->\n";
        }
        message += type.FullName();
        throw engine::InvalidOperationException(std::move(message));
    }
    // The counter is not lowered by Remove, so numbers stay unique and still sort correctly with
    // gaps.
    services.emplace(type, order++);
}

bool CallSiteChain::Remove(Type type) {
    return services.erase(type) > 0;
}

}  // namespace Modules::General::Ioc
