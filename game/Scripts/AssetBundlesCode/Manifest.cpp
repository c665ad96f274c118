/*
 * Answers lookups on a bundle manifest and converts it to and from a binary object graph.
 * Serialize fills a GraphBuilder, which appends objects and links them by index, then passes the
 * graph to og::Write. Deserialize starts from og::Read and lets ManifestReader check layouts,
 * names, hashes, sizes and dependencies before a manifest is handed out. Both directions must
 * agree on the member order of each class, because the reader compares by position. Lookups use
 * only the details map; keys and values are its parallel list form, converted by OnBeforeSerialize
 * and OnAfterDeserialize.
 */
#include "game/Scripts/AssetBundlesCode/Manifest.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/bundles/BundleName.h"
#include "engine/storage/ObjectGraph.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/Scripts/AssetBundlesCode/ManifestWireNames.h"

namespace AssetBundlesCode {
namespace {

namespace og = engine::objectgraph;
namespace wire = ManifestWireNames;
using Modules::General::CustomDebug;

og::MemberType ClassType(const char* name) {
    return og::MemberType::Class(name, wire::Library);
}

// ---------------------------------------------------------------------------------------------
// Writing

class GraphBuilder {
public:
    // Hands back an index rather than a reference, since a later push_back may move the objects.
    // Objects are only appended, so an index stays valid while the graph is built.
    std::size_t Add(og::Object object) {
        _graph.objects.push_back(std::move(object));
        return _graph.objects.size() - 1;
    }
    static og::Object Class(const char* name) {
        og::Object object;
        object.kind = og::Object::Kind::Class;
        object.className = name;
        object.library = wire::Library;
        return object;
    }
    // Writes an absent object as an explicit null, which keeps a missing list distinct from an
    // empty one; the latter gets its own object without elements.
    static og::Value ObjectOrNull(std::optional<std::size_t> index) {
        return index ? og::Value::Object(*index) : og::Value::Null();
    }

    // Records that point at the same list share one array object. The lookup goes by the address
    // of the list, not its content, so two equal lists in separate allocations become two arrays.
    std::optional<std::size_t> Dependencies(const DependencyList& list) {
        if (!list) {
            return std::nullopt;
        }
        if (const auto it = _arrays.find(list.get()); it != _arrays.end()) {
            return it->second;
        }
        og::Object array;
        array.kind = og::Object::Kind::StringArray;
        for (const std::string& name : *list) {
            array.elements.push_back(og::Value::String(name));
        }
        const std::size_t index = Add(std::move(array));
        // The key is a bare address, so the list must stay alive as long as the builder; a new
        // list at a reused address would otherwise be given the old array.
        _arrays.emplace(list.get(), index);
        return index;
    }

    // The member order must match the layout in ManifestReader::Record. Every call adds a new
    // object, so a bundle found in both details and values is written twice, though a dependency
    // list they share is written once.
    std::size_t Details(const CustomBundleDetails& record) {
        og::Object object = Class(wire::CustomBundleDetails);
        object.members = {
            {wire::FileName, og::MemberType::String(), og::Value::String(record.m_FileName)},
            {wire::Crc, og::MemberType::Primitive(og::PrimitiveType::UInt32),
             og::Value::UInt32(record.m_Crc)},
            {wire::Hash, og::MemberType::String(), og::Value::String(record.m_Hash)},
            {wire::Dependencies, og::MemberType::StringArray(),
             ObjectOrNull(Dependencies(record.m_Dependencies))},
            {wire::Size, og::MemberType::Primitive(og::PrimitiveType::Int64),
             og::Value::Int64(record.m_Size)},
        };
        return Add(std::move(object));
    }

    // The comparer is written as a class object without members and has to stay that way, because
    // the reader checks it against an empty layout.
    std::size_t Dictionary(const Manifest::DetailsMap& map) {
        og::Object comparer = Class(wire::Comparer);
        const std::size_t comparerIndex = Add(std::move(comparer));
        og::Object pairs;
        pairs.kind = og::Object::Kind::ClassArray;
        pairs.className = wire::Pair;
        pairs.library = wire::Library;
        // Details adds its objects before the pair joins the graph. With the root at 0 and the
        // comparer at 1, a first bundle that has a dependency list puts its array at 2, its
        // details at 3 and its pair at 4.
        for (const auto& [name, record] : map) {
            og::Object pair = Class(wire::Pair);
            pair.members = {
                {wire::PairKey, og::MemberType::String(), og::Value::String(name)},
                {wire::PairValue, ClassType(wire::CustomBundleDetails), og::Value::Object(Details(record))},
            };
            pairs.elements.push_back(og::Value::Object(Add(std::move(pair))));
        }
        const std::size_t pairsIndex = Add(std::move(pairs));
        // One count fills both Version and HashSize, so three bundles write 3 twice. The reader
        // checks the declared types of these members but does not use their values.
        const auto count = static_cast<std::int32_t>(map.Count());
        og::Object dictionary = Class(wire::Dictionary);
        dictionary.members = {
            {wire::DictionaryVersion, og::MemberType::Primitive(og::PrimitiveType::Int32),
             og::Value::Int32(count)},
            {wire::DictionaryComparer, ClassType(wire::Comparer), og::Value::Object(comparerIndex)},
            {wire::DictionaryHashSize, og::MemberType::Primitive(og::PrimitiveType::Int32),
             og::Value::Int32(count)},
            {wire::DictionaryPairs, ClassType(wire::PairArray), og::Value::Object(pairsIndex)},
        };
        return Add(std::move(dictionary));
    }

    // Writes a list as an object that wraps an array, with the item count as its size. The element
    // callback may itself add objects to the graph, which works because the array is still a local
    // and is added only after the loop. String arrays pass a null elementClass and carry neither
    // class name nor library.
    template <class T, class Element>
    std::size_t List(const char* listName, og::Object::Kind arrayKind, const char* elementClass,
                     const std::vector<T>& items, og::MemberType itemsType, Element element) {
        og::Object array;
        array.kind = arrayKind;
        if (elementClass != nullptr) {
            array.className = elementClass;
            array.library = wire::Library;
        }
        for (const T& item : items) {
            array.elements.push_back(element(item));
        }
        const std::size_t arrayIndex = Add(std::move(array));
        og::Object list = Class(listName);
        list.members = {
            {wire::ListItems, std::move(itemsType), og::Value::Object(arrayIndex)},
            {wire::ListSize, og::MemberType::Primitive(og::PrimitiveType::Int32),
             og::Value::Int32(static_cast<std::int32_t>(items.size()))},
            {wire::ListVersion, og::MemberType::Primitive(og::PrimitiveType::Int32), og::Value::Int32(0)},
        };
        return Add(std::move(list));
    }

    og::Graph& Graph() { return _graph; }

private:
    og::Graph _graph;
    std::unordered_map<const void*, std::size_t> _arrays;
};

// ---------------------------------------------------------------------------------------------
// Reading

[[noreturn]] void Refuse(const std::string& problem) {
    // Deserialize catches this exception, logs its text and returns null, so callers of the
    // manifest never see it.
    throw engine::SerializationException("Not a valid bundle manifest: " + problem);
}

// The class object a value refers to, checked against the wire layout (member names and types in
// order); nothing for a null.
const og::Object* ClassOf(const og::Graph& graph, const og::Value& value,
                          std::initializer_list<std::pair<const char*, og::MemberType>> layout) {
    if (value.kind == og::Value::Kind::Null) {
        return nullptr;
    }
    const og::Object& object = graph.objects[value.object];
    // Comparing the counts first keeps the index in the loop below within bounds. Once the layout
    // has passed, callers may address members by fixed position.
    if (object.members.size() != layout.size()) {
        Refuse("unexpected layout of " + object.className);
    }
    std::size_t i = 0;
    for (const auto& [name, type] : layout) {
        if (object.members[i].name != name || object.members[i].type != type) {
            Refuse("unexpected layout of " + object.className);
        }
        ++i;
    }
    return &object;
}

// A null value is refused as well, since it is not a string. The result is a copy and so does not
// depend on the graph.
std::string CheckedName(const og::Value& value, const char* what) {
    if (value.kind != og::Value::Kind::String || !engine::IsValidBundleName(value.text)) {
        Refuse(std::string("a ") + what + " is not a valid bundle name");
    }
    return value.text;
}

// Turns graph objects into manifest records and throws through Refuse at the first broken rule. It
// holds only a reference, so the graph must outlive the reader; the dependency lists are shared
// with the records and live on after both are gone.
class ManifestReader {
public:
    explicit ManifestReader(const og::Graph& graph) : _graph(graph) {}

    // A null dictionary gives nothing, while a dictionary whose pair array is null gives an empty
    // map. Entries are added in array order, which preserves the listing order.
    std::optional<Manifest::DetailsMap> Details(const og::Value& value) {
        const og::Object* dictionary =
            ClassOf(_graph, value,
                    {{wire::DictionaryVersion, og::MemberType::Primitive(og::PrimitiveType::Int32)},
                     {wire::DictionaryComparer, ClassType(wire::Comparer)},
                     {wire::DictionaryHashSize, og::MemberType::Primitive(og::PrimitiveType::Int32)},
                     {wire::DictionaryPairs, ClassType(wire::PairArray)}});
        if (dictionary == nullptr) {
            return std::nullopt;
        }
        // Called only for its check: the comparer must have no members, and a null comparer
        // passes.
        ClassOf(_graph, dictionary->members[1].value, {});
        Manifest::DetailsMap map;
        const og::Value& pairs = dictionary->members[3].value;
        if (pairs.kind == og::Value::Kind::Null) {
            return map;
        }
        for (const og::Value& element : _graph.objects[pairs.object].elements) {
            // ClassOf answers a null value with a null pointer, and the pair is dereferenced
            // straight away, so null entries have to be stopped here.
            if (element.kind == og::Value::Kind::Null) {
                Refuse("an empty entry");
            }
            const og::Object* pair = ClassOf(_graph, element,
                                             {{wire::PairKey, og::MemberType::String()},
                                              {wire::PairValue, ClassType(wire::CustomBundleDetails)}});
            std::string name = CheckedName(pair->members[0].value, "bundle name");
            if (!map.TryAdd(name, Record(pair->members[1].value))) {
                Refuse("bundle " + name + " is listed twice");
            }
        }
        // Has to wait until the map is complete, because a bundle may depend on one that is listed
        // after it.
        CheckDependencies(map);
        return map;
    }

private:
    // The positions 0 to 4 used below follow the order of this layout. Changing it means changing
    // GraphBuilder::Details in the same way.
    CustomBundleDetails Record(const og::Value& value) {
        const og::Object* object =
            ClassOf(_graph, value,
                    {{wire::FileName, og::MemberType::String()},
                     {wire::Crc, og::MemberType::Primitive(og::PrimitiveType::UInt32)},
                     {wire::Hash, og::MemberType::String()},
                     {wire::Dependencies, og::MemberType::StringArray()},
                     {wire::Size, og::MemberType::Primitive(og::PrimitiveType::Int64)}});
        if (object == nullptr) {
            Refuse("a bundle without details");
        }
        CustomBundleDetails record;
        record.m_FileName = CheckedName(object->members[0].value, "file name");
        record.m_Crc = static_cast<std::uint32_t>(object->members[1].value.number);
        // An empty hash text is accepted and stored as it is; any other text has to parse as a
        // bundle hash.
        const og::Value& hash = object->members[2].value;
        if (hash.kind != og::Value::Kind::String ||
            (!hash.text.empty() && !engine::BundleHash::TryParse(hash.text))) {
            Refuse("a hash text is neither empty nor 32 hexadecimal digits");
        }
        record.m_Hash = hash.text;
        record.m_Dependencies = Dependencies(object->members[3].value);
        record.m_Size = object->members[4].value.number;
        // Zero is accepted as a size; only values below it are refused.
        if (record.m_Size < 0) {
            Refuse("a negative size");
        }
        return record;
    }

    // The counterpart of GraphBuilder::Dependencies: records that refer to the same array object
    // receive the same shared list, and its names are checked only the first time. A null array
    // stays a null list instead of becoming an empty one.
    DependencyList Dependencies(const og::Value& value) {
        if (value.kind == og::Value::Kind::Null) {
            return nullptr;
        }
        if (const auto it = _lists.find(value.object); it != _lists.end()) {
            return it->second;
        }
        auto list = std::make_shared<std::vector<std::string>>();
        for (const og::Value& element : _graph.objects[value.object].elements) {
            std::string name = CheckedName(element, "dependency");
            // Compares with the names kept so far, so in a, b, a the third element is refused.
            if (std::find(list->begin(), list->end(), name) != list->end()) {
                Refuse("dependency " + name + " is listed twice");
            }
            list->push_back(std::move(name));
        }
        _lists.emplace(value.object, list);
        return list;
    }

    // Every chain of dependencies among the listed bundles ends, within MaxDependencyDepth steps.
    // An explicit stack: a hostile manifest cannot make the check recurse.
    static void CheckDependencies(const Manifest::DetailsMap& map) {
        // Unseen must stay first: marks[...] inserts a zero value for a new name, and that has to
        // mean not visited yet.
        enum class Mark : std::uint8_t { Unseen, Open, Done };
        // The keys are views into the names and dependency lists held by the map, which must not
        // change while the check runs.
        std::unordered_map<std::string_view, Mark> marks;
        // The longest chain of listed bundles below each name. If A needs B and B needs C, then C
        // gets 0, B gets 1 and A gets 2.
        std::unordered_map<std::string_view, std::size_t> depth;
        struct Frame {
            std::string_view name;
            // Index of the first dependency not yet followed, so the walk resumes there when the
            // bundle is on top of the stack again.
            std::size_t next = 0;
        };
        const auto depsOf = [&](std::string_view name) -> const std::vector<std::string>* {
            const CustomBundleDetails* record = map.Find(std::string(name));
            return record != nullptr && record->m_Dependencies ? record->m_Dependencies.get() : nullptr;
        };
        for (const auto& [start, unused] : map) {
            if (marks[start] == Mark::Done) {
                continue;
            }
            std::vector<Frame> stack{{start}};
            marks[start] = Mark::Open;
            while (!stack.empty()) {
                // Pushing onto the stack below may invalidate this reference, which is why the
                // loop starts over right after a push.
                Frame& frame = stack.back();
                const std::vector<std::string>* deps = depsOf(frame.name);
                if (deps != nullptr && frame.next < deps->size()) {
                    const std::string_view dep = (*deps)[frame.next++];
                    if (!map.ContainsKey(std::string(dep))) {
                        continue;  // not listed: nothing to follow
                    }
                    Mark& mark = marks[dep];
                    // An Open bundle is still on the stack, so reaching it again closes a cycle. A
                    // bundle that lists itself is caught here too. A Done bundle is neither an
                    // error nor walked again, so several bundles may share a dependency.
                    if (mark == Mark::Open) {
                        Refuse("the dependencies of " + std::string(dep) + " form a cycle");
                    }
                    if (mark == Mark::Unseen) {
                        mark = Mark::Open;
                        stack.push_back({dep});
                    }
                    continue;
                }
                // Reached once every dependency has been followed, so the listed ones already have
                // a depth. Unlisted ones have no entry and add nothing.
                std::size_t own = 0;
                if (deps != nullptr) {
                    for (const std::string& dep : *deps) {
                        if (const auto it = depth.find(dep); it != depth.end()) {
                            own = std::max(own, it->second + 1);
                        }
                    }
                }
                // With the limit at 64, a chain of 65 bundles gives its head a depth of 64 and
                // passes; one more bundle makes 65 and is refused.
                if (own > Manifest::MaxDependencyDepth) {
                    Refuse("the dependencies of " + std::string(frame.name) + " are nested too deeply");
                }
                depth[frame.name] = own;
                marks[frame.name] = Mark::Done;
                stack.pop_back();
            }
        }
    }

    const og::Graph& _graph;
    std::unordered_map<std::size_t, DependencyList> _lists;
};

}  // namespace

// A missing map and an unlisted name both give null. The pointer leads into the map, so it must
// not be kept across a change of details.
const CustomBundleDetails* Manifest::Find(std::string_view name) const {
    return details ? details->Find(std::string(name)) : nullptr;
}

std::vector<std::string> Manifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    if (details) {
        for (const auto& [name, unused] : *details) {
            names.push_back(name);
        }
    }
    // Sorting makes the result independent of the order in which the bundles were listed.
    std::sort(names.begin(), names.end());
    return names;
}

bool Manifest::ContainsBundle(std::string_view name) const {
    return Find(name) != nullptr;
}

// An unlisted bundle gets a default-constructed hash instead of an error.
engine::BundleHash Manifest::GetAssetBundleHash(std::string_view name) const {
    const CustomBundleDetails* record = Find(name);
    return record != nullptr ? record->Hash() : engine::BundleHash();
}

// Zero is returned for an unlisted bundle but may also be a recorded value; ContainsBundle tells
// the two apart. The same holds for GetAssetBundleSize.
std::uint32_t Manifest::GetAssetBundleCrc(std::string_view name) const {
    const CustomBundleDetails* record = Find(name);
    return record != nullptr ? record->m_Crc : 0U;
}

std::int64_t Manifest::GetAssetBundleSize(std::string_view name) const {
    const CustomBundleDetails* record = Find(name);
    return record != nullptr ? record->m_Size : 0;
}

// Returns a copy of the recorded list without following the dependencies of dependencies. An
// unlisted bundle and a null list both give an empty result.
std::vector<std::string> Manifest::GetAllDependencies(std::string_view name) const {
    const CustomBundleDetails* record = Find(name);
    if (record == nullptr || !record->m_Dependencies) {
        return {};
    }
    return *record->m_Dependencies;
}

// A zero hash counts as not found: the bare name is returned after a warning, with no exception.
// Otherwise name and hash are joined by the underscore at which RemoveHash splits.
std::string Manifest::AppendHash(std::string_view name) const {
    const engine::BundleHash hash = GetAssetBundleHash(name);
    if (hash.IsZero()) {
        CustomDebug::LogWarning("Unable to find hash for bundle [" + std::string(name) +
                                "], this request is likely to fail");
        return std::string(name);
    }
    return engine::Format("{0}_{1}", name, hash.ToString());
}

std::string Manifest::RemoveHash(std::string_view hashedName) {
    // Searching from the end keeps underscores that belong to the name: ui_common_ab12 becomes
    // ui_common. Without an underscore, or with the only one in front, the text comes back
    // unchanged.
    const std::size_t underscore = hashedName.rfind('_');
    if (underscore == std::string_view::npos || underscore == 0) {
        return std::string(hashedName);
    }
    return std::string(hashedName.substr(0, underscore));
}

// Builds a readable text in listing order, numbering bundles and their dependencies from 0. A
// missing map and an empty one produce the same output.
std::string Manifest::ToString() const {
    std::string out = "ManifestFileVersion: 0\nManifest:\n";
    if (!details || details->IsEmpty()) {
        out += "  AssetBundleInfos: {}\n";
        return out;
    }
    out += "  AssetBundleInfos:\n";
    std::size_t counter = 0;
    for (const auto& [name, record] : *details) {
        out += engine::Format("    Info_{0}:\n", counter++);
        out += engine::Format("      Name: {0}\n", name);
        out += engine::Format("      Hash: {0}\n", record.Hash().ToString());
        out += engine::Format("      CRC: {0}\n", record.m_Crc);
        out += engine::Format("      Size: {0}\n", record.m_Size);
        out += "      Dependencies: {}\n";
        if (record.m_Dependencies) {
            std::size_t index = 0;
            for (const std::string& dependency : *record.m_Dependencies) {
                out += engine::Format("        Dependency_{0}: {1}\n", index++, dependency);
            }
        }
    }
    return out;
}

// Writes details, keys and values as they currently stand; keys and values are not refreshed from
// the map here. Each one that is absent is written as null.
std::vector<std::uint8_t> Manifest::Serialize() const {
    GraphBuilder builder;
    // The root is added first and takes index 0. Its members are filled in at the end, when the
    // indices of its children are known.
    const std::size_t root = builder.Add(GraphBuilder::Class(wire::Manifest));
    std::optional<std::size_t> map;
    if (details) {
        map = builder.Dictionary(*details);
    }
    std::optional<std::size_t> keyList;
    if (keys) {
        keyList = builder.List(wire::NameList, og::Object::Kind::StringArray, nullptr, *keys,
                               og::MemberType::StringArray(),
                               [](const std::string& k) { return og::Value::String(k); });
    }
    std::optional<std::size_t> valueList;
    if (values) {
        valueList =
            builder.List(wire::DetailsList, og::Object::Kind::ClassArray, wire::CustomBundleDetails, *values,
                         ClassType(wire::CustomBundleDetailsArray),
                         [&](const CustomBundleDetails& v) { return og::Value::Object(builder.Details(v)); });
    }
    // Fetched by index because the additions since then may have moved the root object.
    builder.Graph().objects[root].members = {
        {wire::Details, ClassType(wire::Dictionary), GraphBuilder::ObjectOrNull(map)},
        {wire::Keys, ClassType(wire::NameList), GraphBuilder::ObjectOrNull(keyList)},
        {wire::Values, ClassType(wire::DetailsList), GraphBuilder::ObjectOrNull(valueList)},
    };
    builder.Graph().root = og::Value::Object(root);
    return og::Write(builder.Graph());
}

std::shared_ptr<Manifest> Manifest::Deserialize(std::span<const std::uint8_t> data) {
    // Thrown outside the try block, so this error reaches the caller, while failures during
    // reading end as a log entry and null.
    if (data.empty()) {
        throw engine::ArgumentException("Data is null or empty");
    }
    try {
        const og::Graph graph = og::Read(data);
        if (graph.root.kind != og::Value::Kind::Object) {
            return nullptr;
        }
        const og::Object& root = graph.objects[graph.root.object];
        if (root.kind != og::Object::Kind::Class || root.className != wire::Manifest ||
            root.library != wire::Library) {
            return nullptr;
        }
        // Guarantees the three members, so position 0 below is the details map. The contents of
        // keys and values are not read, and both stay absent in the new manifest.
        ClassOf(graph, graph.root,
                {{wire::Details, ClassType(wire::Dictionary)},
                 {wire::Keys, ClassType(wire::NameList)},
                 {wire::Values, ClassType(wire::DetailsList)}});
        auto manifest = std::make_shared<Manifest>();
        manifest->details = ManifestReader(graph).Details(root.members[0].value);
        return manifest;
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Manifest could not be read: ") + error.what());
        return nullptr;
    }
}

// Rebuilds both lists from the map so that equal indices describe the same bundle. Without a map,
// existing keys and values are left untouched.
void Manifest::OnBeforeSerialize() {
    if (!details) {
        return;
    }
    keys.emplace();
    values.emplace();
    for (const auto& [name, record] : *details) {
        keys->push_back(name);
        values->push_back(record);
    }
}

// Replaces any existing map, and leaves an empty one when keys or values are absent. Pairing stops
// at the shorter list: three keys and two values give two entries.
void Manifest::OnAfterDeserialize() {
    details.emplace();
    const std::size_t count = std::min(keys ? keys->size() : 0U, values ? values->size() : 0U);
    for (std::size_t i = 0; i < count; ++i) {
        details->Add((*keys)[i], (*values)[i]);
    }
}

}  // namespace AssetBundlesCode
