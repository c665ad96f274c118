/*
 * Keeps the registered sources in a vector and finds them by a linear search on their identifier.
 * Lookup, adding and removing all go through Find, which can stop at the first match because Add
 * refuses a second source with the same identifier. The bulk operations share ForEach, which
 * finishes its walk before it reports failures.
 */
#include "game/CairnetPlugin/Runtime/Storage/DataSourceHub.h"

#include <algorithm>

namespace Modules::Cairnet::Storage {

std::vector<DataSourcePtr>::const_iterator DataSourceHub::Find(const std::string& identifier) const {
    return std::find_if(dataSources.begin(), dataSources.end(),
                        [&](const DataSourcePtr& source) { return source->Identifier() == identifier; });
}

bool DataSourceHub::Remove(const std::string& identifier) {
    const auto found = Find(identifier);
    if (found == dataSources.end()) {
        return false;
    }
    dataSources.erase(found);
    return true;
}

DataSourcePtr DataSourceHub::GetDataSource(const std::string& identifier) const {
    const auto found = Find(identifier);
    return found == dataSources.end() ? nullptr : *found;
}

DataSourcePtr DataSourceHub::operator[](const std::string& identifier) const {
    const auto found = Find(identifier);
    if (found == dataSources.end()) {
        throw engine::KeyNotFoundException::ForKey(identifier);
    }
    return *found;
}

void DataSourceHub::Add(DataSourcePtr source) {
    if (!source) {
        throw engine::ArgumentNullException("item");
    }
    if (Contains(source->Identifier())) {
        throw engine::DuplicateKeyException::ForKey(source->Identifier());
    }
    dataSources.push_back(std::move(source));
}

bool DataSourceHub::Contains(const DataSourcePtr& source) const {
    if (!source) {
        return false;
    }
    const auto found = Find(source->Identifier());
    return found != dataSources.end() && *found == source;
}

bool DataSourceHub::Remove(const DataSourcePtr& source) {
    // The identity check comes first: removal by name alone would drop a different source that
    // holds the same identifier.
    if (!Contains(source)) {
        return false;
    }
    return Remove(source->Identifier());
}

void DataSourceHub::CopyTo(std::vector<DataSourcePtr>& array, int index) const {
    // The sign is tested before the cast, which would turn a negative index into a huge one. The
    // copy overwrites and does not grow the array: with 3 sources and 5 slots, index 2 fits and
    // index 3 throws.
    if (index < 0 || static_cast<std::size_t>(index) + dataSources.size() > array.size()) {
        throw engine::ArgumentOutOfRangeException("index");
    }
    std::copy(dataSources.begin(), dataSources.end(), array.begin() + index);
}

template <class F>
void DataSourceHub::ForEach(const char* operation, F call) {
    std::vector<std::exception_ptr> errors;
    // Walks a copy, so a call that adds or removes sources cannot invalidate the loop, and the
    // copied pointers keep each source alive until the walk ends.
    for (const auto& source : std::vector<DataSourcePtr>(dataSources)) {
        try {
            call(*source);
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    if (!errors.empty()) {
        throw engine::AggregateException(
            std::move(errors), std::string("One or more exceptions occurred in method '") + operation + "'.");
    }
}

void DataSourceHub::SaveAll() {
    ForEach("SaveAll", [](IDataSource& source) { source.Save(); });
}

void DataSourceHub::CloseAll(bool save) {
    // Closed sources stay registered, so they can be loaded again.
    ForEach("CloseAll", [save](IDataSource& source) { source.Close(save); });
}

void DataSourceHub::DeleteAll() {
    ForEach("DeleteAll", [](IDataSource& source) { source.Delete(); });
}

}  // namespace Modules::Cairnet::Storage
