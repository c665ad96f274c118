#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace engine::testing {

// What the check of copies reported for one template path.
struct TemplateCopyReport {
    std::string path;
    std::vector<std::string> errors;
};

// Instantiates every path registered with Templates right now, once each, into the active scene,
// and destroys the copy again. Returns the paths whose copy the check of copies complained about
// (or that failed to load), with the lines it logged. Suites of the game call it after registering
// their content.
inline std::vector<TemplateCopyReport> InstantiateEveryTemplate() {
    std::vector<TemplateCopyReport> reports;
    for (const std::string& path : Templates::RegisteredPaths()) {
        ScopedLogCapture capture;
        GameObject* original = Templates::Load(path);
        GameObject* copy = original != nullptr ? Object::Instantiate(original) : nullptr;
        TemplateCopyReport report{path, {}};
        if (copy == nullptr) {
            report.errors.push_back("the template did not load");
        } else {
            Object::DestroyImmediate(copy);
        }
        for (const LogEntry& entry : capture.Sink().Entries()) {
            if (entry.level == LogLevel::Error &&
                entry.message.find("still points into the original") != std::string::npos) {
                report.errors.push_back(entry.message);
            }
        }
        if (!report.errors.empty()) {
            reports.push_back(std::move(report));
        }
    }
    return reports;
}

}  // namespace engine::testing
