/*
 * Sets the done flag before raising Completed, so handlers already see IsDone true and a repeated
 * call does nothing.
 */
#include "engine/base/AsyncOperation.h"

namespace engine {

void AsyncOperation::Complete() {
    if (_done) {
        return;
    }
    _done = true;
    Completed.Invoke();
}

}  // namespace engine
