#pragma once

namespace engine {

// Implemented by content types that keep a stored form apart from their run-time form (e.g. a
// dictionary stored as a list of pairs). The content reader calls OnAfterLoad on every object it
// fills, after its fields are read and inner objects have had their own call; OnBeforeStore is
// called by whatever writes the object back out.
class ISerializationHooks {
public:
    virtual ~ISerializationHooks() = default;
    virtual void OnBeforeStore() = 0;
    virtual void OnAfterLoad() = 0;
};

}  // namespace engine
