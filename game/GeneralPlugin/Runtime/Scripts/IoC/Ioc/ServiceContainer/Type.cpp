/*
 * Keeps one process-wide table from C++ type_info to type records and answers the questions a Type
 * can be asked. Records arrive in two ways: Remember stores a full one, and RecordFor makes a bare
 * one when only a type_info is known. A full record replaces a bare one in the table, but Type
 * values made earlier still point to the bare one, so the queries go through Full() to find the
 * better record. The registry mutex guards the table.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

#include <cctype>
#include <list>
#include <mutex>
#include <unordered_map>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"

namespace Modules::General::Ioc {

namespace detail {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, const TypeRecord*> records;
    // A list, because Type values and the table keep pointers to these records and its elements
    // never move as it grows.
    std::list<TypeRecord> bare;  // records of run-time classes never named through TypeOf
};

Registry& TheRegistry() {
    // Created on first use, so it is ready even when called during the static initialisation of
    // another source file.
    static Registry registry;
    return registry;
}

}  // namespace

void Remember(const TypeRecord* record) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto [entry, added] = registry.records.try_emplace(std::type_index(*record->info), record);
    // Only a bare record is replaced. If a full one is already there it stays, and the table keeps
    // giving out the same pointer.
    if (!added && entry->second->bare) {
        entry->second = record;
    }
}

const TypeRecord* RecordFor(const std::type_info& info) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.records.find(std::type_index(info));
    if (found != registry.records.end()) {
        return found->second;
    }
    auto& record = registry.bare.emplace_back();
    record.info = &info;
    // Equality and hashing use this value, so a Type holding the bare record still finds map
    // entries keyed by the full one.
    record.hash = info.hash_code();
    record.bare = true;
    registry.records.emplace(std::type_index(info), &record);
    return &record;
}

// Keeps the last segment of every dotted name: "Game.Pool<Game.Coin>" reads "Pool<Coin>".
std::string WithoutNamespaces(const std::string& fullName) {
    std::string result;
    std::size_t segmentStart = 0;
    for (char c : fullName) {
        if (c == '.' || c == '+') {
            // Drops the segment just read, back to where it began. In "Game.Pool<Game.Coin>" the
            // first dot cuts the result to length 0; "Pool<" then moves the segment start to 5, so
            // the second dot cuts "Pool<Game" back to "Pool<" before "Coin>" is added.
            result.resize(segmentStart);
        } else {
            result += c;
            if (!(std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_')) {
                segmentStart = result.size();
            }
        }
    }
    return result;
}

}  // namespace detail

Type Type::FromTypeInfo(const std::type_info& info) {
    return Type(detail::RecordFor(info));
}

const std::type_info& Type::Info() const {
    // An empty Type reports void, so callers get a valid reference without checking first.
    return _record != nullptr ? *_record->info : typeid(void);
}

std::string Type::FullName() const {
    if (_record == nullptr) {
        return {};
    }
    if (Full()->list != nullptr) {
        // Lists are named through their element type, so the message shows the element's display
        // name instead of the vector and shared_ptr that make up the C++ type.
        return "System.Collections.Generic.IReadOnlyList<" + ListElementType().FullName() + ">";
    }
    return engine::DisplayNameOf(*_record->info, true);
}

std::string Type::Name() const {
    if (_record == nullptr) {
        return {};
    }
    if (Full()->list != nullptr) {
        return "IReadOnlyList<" + ListElementType().Name() + ">";
    }
    if (engine::TypeRegistry::Find(*_record->info) != nullptr) {
        return engine::DisplayNameOf(*_record->info, false);
    }
    // A type nobody registered is named by the compiler, with its namespaces.
    return detail::WithoutNamespaces(engine::DisplayNameOf(*_record->info, true));
}

const detail::TypeRecord* Type::Full() const {
    // Only a bare record costs a locked lookup. If no full record has arrived, the lookup returns
    // the same bare one, whose missing list and constructor data the callers treat as "none".
    return _record != nullptr && _record->bare ? detail::RecordFor(*_record->info) : _record;
}

bool Type::IsAbstract() const {
    const auto* record = Full();
    return record != nullptr && record->isAbstract;
}

Type Type::ListElementType() const {
    const auto* record = Full();
    return record != nullptr && record->list != nullptr ? Type(record->list->element()) : Type();
}

Type Type::ListType() const {
    const auto* record = Full();
    return record != nullptr && record->listType != nullptr ? Type(record->listType()) : Type();
}

AnyPtr Type::MakeList(std::vector<AnyPtr>&& items) const {
    const auto* record = Full();
    // For a type that is not a list the result is empty and `items` is left unmoved.
    return record != nullptr && record->list != nullptr ? record->list->make(std::move(items)) : AnyPtr();
}

std::span<const ConstructorInfo> Type::Constructors() const {
    const auto* record = Full();
    return record != nullptr && record->constructors != nullptr ? record->constructors()
                                                                : std::span<const ConstructorInfo>();
}

}  // namespace Modules::General::Ioc
