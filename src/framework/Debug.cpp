/*
 * Appends the object's name in brackets, or nothing for a null context.
 */
#include "framework/Debug.h"

#include "platform/Object.h"

std::string Debug::WithContext(const std::string& text, const Platform::GameObject* context) {
    if (!context) return text;
    return text + " (" + context->Name() + ")";
}
