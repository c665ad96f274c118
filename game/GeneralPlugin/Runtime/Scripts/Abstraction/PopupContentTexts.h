/*
 * Holds the four strings of a popup: header, message and two button texts. They can be given at
 * construction, replaced one by one, replaced together or set in a chain. Values are taken by
 * value and moved into the fields, so a caller can hand over a temporary without an extra copy.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// The texts of one system popup; the With* setters change this object and return it for chaining.
class PopupContentTexts {
public:
    // Leaves all four strings empty, ready for the setters.
    PopupContentTexts() = default;
    // The order is header, message, first button, second button; all are strings, so a mix-up
    // compiles unnoticed.
    PopupContentTexts(std::string headerText, std::string messageText, std::string firstButton,
                      std::string secondButton)
        : header(std::move(headerText)),
          message(std::move(messageText)),
          firstButtonText(std::move(firstButton)),
          secondButtonText(std::move(secondButton)) {}

    // The reference points into this object: it shows later changes and must not outlive the
    // object.
    const std::string& Header() const noexcept { return header; }
    void SetHeader(std::string value) { header = std::move(value); }
    const std::string& Message() const noexcept { return message; }
    void SetMessage(std::string value) { message = std::move(value); }
    const std::string& FirstButtonText() const noexcept { return firstButtonText; }
    void SetFirstButtonText(std::string value) { firstButtonText = std::move(value); }
    const std::string& SecondButtonText() const noexcept { return secondButtonText; }
    void SetSecondButtonText(std::string value) { secondButtonText = std::move(value); }

    // Overwrites every field, so an empty argument clears its text instead of keeping the old one.
    void UpdateAll(std::string headerText, std::string messageText, std::string firstButton,
                   std::string secondButton) {
        header = std::move(headerText);
        message = std::move(messageText);
        firstButtonText = std::move(firstButton);
        secondButtonText = std::move(secondButton);
    }
    // Returning a reference allows texts.WithHeader("A").WithMessage("B"), which sets both fields
    // on the same object. When the chain starts on a temporary, store the result by value, because
    // a reference to it would dangle after the statement.
    PopupContentTexts& WithHeader(std::string value) {
        header = std::move(value);
        return *this;
    }
    PopupContentTexts& WithMessage(std::string value) {
        message = std::move(value);
        return *this;
    }
    PopupContentTexts& WithFirstButtonText(std::string value) {
        firstButtonText = std::move(value);
        return *this;
    }
    PopupContentTexts& WithSecondButtonText(std::string value) {
        secondButtonText = std::move(value);
        return *this;
    }

private:
    std::string header;
    std::string message;
    std::string firstButtonText;
    std::string secondButtonText;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::PopupContentTexts, "Modules.General.Abstraction",
                     "PopupContentTexts");
