/*
 * Supplies the default colour converters and the whole-stream read and write that the serializers
 * build on. Both stream helpers hand their work to ThenClose as a step, so closing is handled in
 * one place. A caller must not use the stream again after either of them.
 */
#include "game/CairnetPlugin/Runtime/Serialization/JsonDataSerializerBase.h"

#include <exception>

#include "game/CairnetPlugin/Runtime/Serialization/ColorConverter.h"

namespace Modules::Cairnet::Serialization {

namespace {

// After a successful step an error from Close reaches the caller; after a failed one a
// std::exception from Close is dropped and the step's own error is rethrown.
template <class F>
void ThenClose(engine::Stream& stream, F&& step) {
    try {
        step();
    } catch (...) {
        try {
            stream.Close();
        } catch (const std::exception&) {
            // The first error is the one to report.
        }
        throw;
    }
    stream.Close();
}

}  // namespace

std::shared_ptr<SerializerSettings> JsonDataSerializerBase::CreateDefaultSettings() {
    auto settings = std::make_shared<SerializerSettings>();
    settings->writeConverters.emplace_back([](engine::ContentWriter& writer) {
        writer.AddConverter<engine::Color>(
            [](const engine::Color& c) { return ColorConverter::WriteJson(c); });
        writer.AddConverter<engine::Color32>(
            [](const engine::Color32& c) { return ColorConverter::WriteJson(c); });
    });
    settings->readConverters.emplace_back([](engine::ContentReader& reader) {
        reader.AddConverter<engine::Color>(&ColorConverter::ReadColor);
        reader.AddConverter<engine::Color32>(&ColorConverter::ReadColor32);
    });
    return settings;
}

std::vector<std::uint8_t> JsonDataSerializerBase::ReadAllAndClose(engine::Stream& stream) {
    std::vector<std::uint8_t> bytes;
    ThenClose(stream, [&] {
        std::uint8_t chunk[4096];
        // A read of 0 bytes ends the loop. Short reads are fine, since only the part of the chunk
        // that was filled is appended.
        for (std::size_t read = stream.Read(chunk, sizeof chunk); read > 0;
             read = stream.Read(chunk, sizeof chunk)) {
            bytes.insert(bytes.end(), chunk, chunk + read);
        }
    });
    return bytes;
}

void JsonDataSerializerBase::WriteAllAndClose(engine::Stream& stream, const void* bytes, std::size_t count) {
    ThenClose(stream, [&] {
        stream.Write(bytes, count);
        // Flushing inside the step means that a failed flush still closes the stream.
        stream.Flush();
    });
}

}  // namespace Modules::Cairnet::Serialization
