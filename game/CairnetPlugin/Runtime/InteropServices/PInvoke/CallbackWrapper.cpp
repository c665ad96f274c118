/*
 * Issues and frees the context values by which native code refers to a callback object. Wrappers
 * of every kind share one table, and each also remembers its own value so that it can be reused or
 * disposed.
 */
#include "game/CairnetPlugin/Runtime/InteropServices/PInvoke/CallbackWrapper.h"

#include "engine/base/Log.h"

namespace Modules::Cairnet::InteropServices::PInvoke {

engine::NativeHandleTable<CallbackWrapper>& CallbackWrapper::Handles() {
    static engine::NativeHandleTable<CallbackWrapper> table;
    return table;
}

std::uintptr_t CallbackWrapper::ToIntPtr() {
    // A remembered value that the table has since freed is replaced, so a wrapper can be handed
    // out again after its value was released.
    if (handle == 0 || !Handles().IsAllocated(handle)) {
        handle = Handles().Allocate(shared_from_this());
    }
    return handle;
}

bool CallbackWrapper::IsAllocated() const {
    return handle != 0 && Handles().IsAllocated(handle);
}

void CallbackWrapper::Dispose() {
    if (handle != 0) {
        Release(handle);
    }
}

void CallbackWrapper::Release(std::uintptr_t value) {
    // Cleared before Free, which may drop the last reference and destroy this object.
    if (handle == value) {
        handle = 0;
    }
    Handles().Free(value);
}

void LogEscapedCallbackError(const std::exception_ptr& error) {
    engine::Log::Exception(error, "CallbackWrapper");
}

}  // namespace Modules::Cairnet::InteropServices::PInvoke
