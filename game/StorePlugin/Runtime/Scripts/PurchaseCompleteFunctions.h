#pragma once

#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPurchaseItemResult.h"

namespace Modules::Store {

// Functions told of every completed purchase, each answering whether it granted it. All are called,
// in the order they were added, and the answers are or'ed. Main thread only; adding or removing
// during a call takes effect from the next one.
class PurchaseCompleteFunctions {
public:
    using Function =
        engine::Delegate<bool(const std::shared_ptr<General::Abstraction::IPurchaseItemResult>&)>;

    void Add(Function function) {
        if (function) {
            auto next =
                std::make_shared<std::vector<Function>>(functions ? *functions : std::vector<Function>{});
            next->push_back(std::move(function));
            functions = std::move(next);
        }
    }
    bool Remove(const Function& function) {
        if (!functions) {
            return false;
        }
        auto next = std::make_shared<std::vector<Function>>(*functions);
        for (auto it = next->rbegin(); it != next->rend(); ++it) {
            if (*it == function) {
                next->erase(std::next(it).base());
                functions = std::move(next);
                return true;
            }
        }
        return false;
    }
    std::size_t Count() const { return functions ? functions->size() : 0; }
    std::shared_ptr<const std::vector<Function>> Snapshot() const { return functions; }

private:
    std::shared_ptr<std::vector<Function>> functions;
};

}  // namespace Modules::Store
