/*
 * Builds JNI descriptors: a signature joins its parameters' texts without separators, so a Long
 * and a StringArray with a Void result give "(J[Ljava/lang/String;)V".
 */
#include "engine/platform/java/JavaType.h"

#include <algorithm>

namespace engine {

std::string JavaType::Descriptor() const {
    switch (kind) {
        case JavaKind::Void:
            return "V";
        case JavaKind::Boolean:
            return "Z";
        case JavaKind::Int:
            return "I";
        case JavaKind::Long:
            return "J";
        case JavaKind::String:
            return "Ljava/lang/String;";
        case JavaKind::StringArray:
            return "[Ljava/lang/String;";
        case JavaKind::Object: {
            // A copy, since the dots are replaced in place: "android.app.Activity" gives
            // "Landroid/app/Activity;", and an empty name gives the descriptor of
            // java.lang.Object.
            std::string name = className.empty() ? std::string("java.lang.Object") : className;
            std::replace(name.begin(), name.end(), '.', '/');
            return "L" + name + ";";
        }
    }
    return "?";
}

std::string JavaSignature::Descriptor() const {
    std::string text = "(";
    for (const auto& parameter : parameters) {
        text += parameter.Descriptor();
    }
    return text + ")" + result.Descriptor();
}

}  // namespace engine
