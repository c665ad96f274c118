/*
 * Turns the addresses held by an AssertionException into text. Each one is resolved to a symbol,
 * demangled and then filtered by the resulting line, so a frame can be hidden only if its symbol
 * or module name was found.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Assertions/ExceptionExtensions.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Assertions/AssertionException.h"

namespace Assertions {

namespace {

std::string FrameText(void* address) {
    Dl_info info{};
    // dladdr returns 0 when no loaded module contains the address, and leaves dli_sname null when
    // no symbol matches it. The line then shows the address in decimal.
    if (dladdr(address, &info) == 0 || info.dli_sname == nullptr) {
        return "at " + std::to_string(reinterpret_cast<std::uintptr_t>(address));
    }
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
    std::string text = "at ";
    // A plain C symbol such as main does not demangle, so its raw name is used.
    text += status == 0 && name ? name.get() : info.dli_sname;
    if (info.dli_fname != nullptr) {
        text += " in ";
        text += info.dli_fname;
    }
    return text;
}

// Matches on the demangled text, so renaming the Assertions namespace means changing this string
// as well.
bool IsHidden(const std::string& frame) {
    return frame.find("Assertions::") != std::string::npos || frame.find("backtrace") != std::string::npos;
}

}  // namespace

std::string ExceptionExtensions::GetStackTraceWithoutHiddenMethods(const AssertionException& exception) {
    std::string text;
    for (void* address : exception.Frames()) {
        std::string frame = FrameText(address);
        if (!IsHidden(frame)) {
            text += frame;
            text += '\n';
        }
    }
    return text;
}

}  // namespace Assertions
