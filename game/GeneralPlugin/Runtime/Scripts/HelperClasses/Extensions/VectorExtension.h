/*
 * Adds, moves, mirrors, compares and clamps vectors component by component, and converts between
 * 2D and 3D. The functions hold no state and return new values, leaving their arguments unchanged,
 * so a caller must use the result. In the mixed overloads of Add and Sub the first argument
 * decides the result's type.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Component operations on 2D and 3D vectors (weapons, characters, the slot-machine screen).
class VectorExtension {
public:
    static engine::Vector2 ToVector2(const engine::Vector3& v) { return {v.x, v.y}; }
    static engine::Vector3 ToVector3(const engine::Vector2& v) { return {v.x, v.y, 0.0f}; }
    // A 2D operand has no say over z: (1,2,3) plus (4,5) gives (5,7,3).
    static engine::Vector3 Add(const engine::Vector3& a, const engine::Vector2& b) {
        return {a.x + b.x, a.y + b.y, a.z};
    }
    static engine::Vector3 Sub(const engine::Vector3& a, const engine::Vector2& b) {
        return {a.x - b.x, a.y - b.y, a.z};
    }
    // The z of the 3D operand is ignored.
    static engine::Vector2 Add(const engine::Vector2& a, const engine::Vector3& b) {
        return {a.x + b.x, a.y + b.y};
    }
    static engine::Vector2 Sub(const engine::Vector2& a, const engine::Vector3& b) {
        return {a.x - b.x, a.y - b.y};
    }
    static engine::Vector3 Translate(const engine::Vector3& v, float dx, float dy, float dz) {
        return {v.x + dx, v.y + dy, v.z + dz};
    }
    static engine::Vector3 Translate(const engine::Vector3& v, const engine::Vector3& d) { return v + d; }
    static engine::Vector3 Translate(const engine::Vector3& v, const engine::Vector2& d) {
        return {v.x + d.x, v.y + d.y, v.z};
    }
    static engine::Vector2 Translate(const engine::Vector2& v, float dx, float dy) {
        return {v.x + dx, v.y + dy};
    }
    static engine::Vector2 Translate(const engine::Vector2& v, const engine::Vector2& d) { return v + d; }
    // The 2D start counts as z 0, so `dz` becomes the result's z: (1,2) moved by 3, 4, 5 gives
    // (4,6,5).
    static engine::Vector3 Translate(const engine::Vector2& v, float dx, float dy, float dz) {
        return {v.x + dx, v.y + dy, dz};
    }
    static engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static engine::Vector2 SetX(engine::Vector2 v, float x) { return {x, v.y}; }
    static engine::Vector2 SetY(engine::Vector2 v, float y) { return {v.x, y}; }
    static engine::Vector3 FlipX(const engine::Vector3& v) { return {-v.x, v.y, v.z}; }
    static engine::Vector3 FlipY(const engine::Vector3& v) { return {v.x, -v.y, v.z}; }
    static engine::Vector3 FlipZ(const engine::Vector3& v) { return {v.x, v.y, -v.z}; }
    static engine::Vector2 FlipX(const engine::Vector2& v) { return {-v.x, v.y}; }
    static engine::Vector2 FlipY(const engine::Vector2& v) { return {v.x, -v.y}; }
    // Every component differs by strictly less than epsilon.
    static bool CompareTo(const engine::Vector3& a, const engine::Vector3& b, float epsilon) {
        // The test is per axis, not by distance: with epsilon 1, (0,0,0) and (0.9,0.9,0.9) match
        // although they lie about 1.56 apart. An epsilon of 0 rejects even identical vectors, and
        // a NaN component makes the result false.
        return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon &&
               std::fabs(a.z - b.z) < epsilon;
    }
    static bool CompareTo(const engine::Vector2& a, const engine::Vector2& b, float epsilon) {
        return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon;
    }
    // One range serves all components: (-2,0.5,3) clamped to 0 and 1 gives (0,0.5,1).
    static engine::Vector3 Clamp(const engine::Vector3& v, float a, float b) {
        return {ClampOne(v.x, a, b), ClampOne(v.y, a, b), ClampOne(v.z, a, b)};
    }
    static engine::Vector2 Clamp(const engine::Vector2& v, float a, float b) {
        return {ClampOne(v.x, a, b), ClampOne(v.y, a, b)};
    }

private:
    // Expects a <= b. The lower bound is tested first, so with swapped bounds a value below `a`
    // gives `a` and other numbers give `b`. NaN fails both tests and is returned as it is.
    static float ClampOne(float c, float a, float b) { return c < a ? a : (c > b ? b : c); }
};

// The framework's own vector conversions.
class VectorUtil {
public:
    static engine::Vector3 ToV3(const engine::Vector2& v, float newZ) { return {v.x, v.y, newZ}; }
    // Replaces the incoming z instead of adding to it: (1,2,9) with `newZ` 4 gives (1,2,4).
    static engine::Vector3 ToV3(const engine::Vector3& v, float newZ) { return {v.x, v.y, newZ}; }
    static engine::Vector2 ToV2(const engine::Vector3& v) { return {v.x, v.y}; }
};
