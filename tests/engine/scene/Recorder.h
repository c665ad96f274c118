#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "tests/support/CallJournal.h"

namespace engine::testing {

// Every hook it sees, as "<object>.<Hook>", in one journal shared by all recorders of a test.
inline TobbleTestSupport::CallJournal& Journal() {
    static TobbleTestSupport::CallJournal journal;
    return journal;
}

// Writes its life-cycle hooks to the journal; per-frame hooks only when `frames` is set.
class Recorder : public ComponentT<Recorder> {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (frames) {
            Note("FixedUpdate");
        }
    }
    void Update() override {
        if (frames) {
            Note("Update");
        }
    }
    void LateUpdate() override {
        if (frames) {
            Note("LateUpdate");
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    bool frames = false;

private:
    void Note(const char* hook) { Journal().Note(Name() + "." + hook); }
};

}  // namespace engine::testing
